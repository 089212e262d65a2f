/*
 * Sets up a borderless black window with a paint box filling it and a one-second Timer1. Key
 * presses go to the subclass's handleKey first. followTimer starts or stops the timer as the state
 * machine reports.
 */
#include "fullscreen/ui/FullScreenWindowBase.h"

#include "fullscreen/ui/PaintBox.h"

#include <QKeyEvent>
#include <QVBoxLayout>

FullScreenWindowBase::FullScreenWindowBase(QSize designSize, Qt::WindowFlags extraFlags, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | extraFlags)
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Fills the window black before the paint box first draws.
    setAutoFillBackground(true);
    resize(designSize);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new PaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    layout->addWidget(PaintBox1);

    // The interval is set here, but the timer runs only after followTimer(true).
    Timer1.setInterval(1000);
}

void FullScreenWindowBase::keyPressEvent(QKeyEvent *event)
{
    // Keys handleKey does not use get Qt's default handling.
    if (!handleKey(event->key()))
        QWidget::keyPressEvent(event);
}

void FullScreenWindowBase::followTimer(bool active)
{
    if (active)
        Timer1.start();
    else
        Timer1.stop();
}

void FullScreenWindowBase::closeToNormal()
{
    // The window returns to its normal state before it closes.
    showNormal();
    close();
}
