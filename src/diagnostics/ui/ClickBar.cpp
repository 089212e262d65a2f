/*
 * A raised, centred label that emits clicked on a left-button release inside it and doubleClicked
 * on a left double-click.
 */
#include "diagnostics/ui/ClickBar.h"

#include <QMouseEvent>

ClickBar::ClickBar(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(24);
    setCursor(Qt::PointingHandCursor);
}

void ClickBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after dragging off the bar does not count. The base call keeps the label's normal
    // handling.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of a double-click has already emitted clicked.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
