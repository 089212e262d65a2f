#include "fullscreen/ui/PaintBox.h"

PaintBox::PaintBox(QWidget *parent) : QWidget(parent)
{
    // Every frame covers the whole box; nothing needs to be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent *)
{
    if (onPaint)
        onPaint(*this);
}
