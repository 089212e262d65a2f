/*
 * Builds a raised, centred label that shows whether one mat is pressed, using its caption and
 * background colour. Only setPressed changes that state, and the constructor calls it, so a new
 * indicator starts silver and empty.
 */
#include "app/MatIndicator.h"

#include "app/AppFonts.h"

MatIndicator::MatIndicator(const QString &name, const QString &pressedCaption, QWidget *parent)
    : QLabel(parent), m_pressedCaption(pressedCaption)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFont(AppFonts::tahoma(28, true));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setPressed(false);
}

void MatIndicator::setPressed(bool pressed)
{
    m_pressed = pressed;
    setText(pressed ? m_pressedCaption : QString());
    QPalette p = palette();
    // The colour goes into the Window role because auto-fill paints the background from it.
    // Without setAutoFillBackground in the constructor, the colour would not show.
    p.setColor(QPalette::Window, pressed ? QColor(Qt::red) : QColor(192, 192, 192));
    setPalette(p);
    repaint(); // shown at once, also inside a polling pass
}
