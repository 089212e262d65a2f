#include "app/CaptionPanel.h"

#include <QPainter>

CaptionPanel::CaptionPanel(const QString &caption, QWidget *parent)
    : QFrame(parent), m_caption(caption)
{
}

void CaptionPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}
