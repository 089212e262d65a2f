/*
 * A tree widget that paints an optional warning text over its rows, centred, in red, on one line.
 * Setting the text repaints the viewport.
 */
#include "app/AveragesListView.h"

#include <QPainter>

AveragesListView::AveragesListView(QWidget *parent) : QTreeWidget(parent) {}

void AveragesListView::setWarningText(const QString &text)
{
    m_warning = text;
    viewport()->update();
}

void AveragesListView::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    const QString warning = m_warning;
    if (warning.isEmpty())
        return;
    // The text is painted on the viewport after the base class has drawn, so it lies above the
    // rows.
    QPainter painter(viewport());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(18);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, warning);
}
