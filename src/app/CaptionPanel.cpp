#include "app/CaptionPanel.h"

#include <QPainter>

CaptionPanel::CaptionPanel(const QString &caption, QWidget *parent)
    : QFrame(parent), m_caption(caption)
{
}

void CaptionPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // The caption stands for missing contents: with a list inside, any gap
    // between the children would show a cut piece of it.
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            return;
    }
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}
