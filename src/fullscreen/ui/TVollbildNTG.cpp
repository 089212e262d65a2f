/*
 * Shows the jump-test screens in a window that delegates all screen logic to its own
 * JumpScreenMachine. The window passes Timer1 ticks, key presses, measurement events and closing
 * to the machine, and reacts to the machine's signals: it follows the timer state, repaints,
 * forwards start/stop requests, closes back to normal and plays the signal. Each paint asks the
 * machine which screen to show and with which number.
 */
#include "fullscreen/ui/TVollbildNTG.h"

#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/ui/PaintBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

// No extra window flags are passed, unlike the mode-1 window, which stays on top.
TVollbildNTG::TVollbildNTG(VollbildDrawing &drawing, AppSettings &settings, QWidget *parent)
    : FullScreenWindowBase(DesignSize, {}, parent), m_drawing(drawing), m_machine(settings)
{
    setObjectName(QStringLiteral("VollbildNTG"));
    setWindowTitle(QStringLiteral("Vollbild NTG"));
    PaintBox1->onPaint = [this](QPaintDevice &device) { PaintBox1Paint(device); };

    connect(&Timer1, &QTimer::timeout, this, [this] { m_machine.Timer1Timer(); });
    connect(&m_machine, &JumpScreenMachine::timerActiveChanged, this, &TVollbildNTG::followTimer);
    // qOverload selects the argument-less QWidget::update for the redraw signal.
    connect(&m_machine, &JumpScreenMachine::redrawRequested, PaintBox1, qOverload<>(&QWidget::update));
    connect(&m_machine, &JumpScreenMachine::startStopRequested, this, &TVollbildNTG::startStopRequested);
    connect(&m_machine, &JumpScreenMachine::closeRequested, this, &TVollbildNTG::closeToNormal);
    // Without a playSignal function set, the signal request is silent.
    connect(&m_machine, &JumpScreenMachine::signalRequested, this, [this] {
        if (playSignal)
            playSignal();
    });
}

void TVollbildNTG::activate()
{
    // The machine is activated before the window is shown, so the first paint already sees its new
    // state.
    m_machine.Activate();
    Maximize();
    show();
    raise();
    activateWindow();
    setFocus();
}

void TVollbildNTG::UpdateVisuals(int Modus, double Info)
{
    m_machine.UpdateVisuals(Modus, Info);
}

void TVollbildNTG::Maximize()
{
    // The first screen in Qt's list is used; with no screens at all, only the maximised flag is
    // set.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        setScreen(screens.first());
        move(screens.first()->geometry().topLeft());
        // Covered also where no window manager maximises the window.
        setGeometry(screens.first()->availableGeometry());
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    PaintBox1->update();
}

void TVollbildNTG::PaintBox1Paint(QPaintDevice &device)
{
    // The screen on display, also when the system asks for a repaint.
    const JumpScreenMachine::Shown shown = m_machine.shown();
    switch (shown.screen) {
    case JumpScreenMachine::Screen::Start:
        // The start screen always gets the number 0; the other two take the number the machine
        // reports.
        m_drawing.DrawVollbildToPaintBox_NTG_sTARTsCREEN(device, m_machine.state(), 0);
        break;
    case JumpScreenMachine::Screen::Countdown:
        m_drawing.DrawVollBildToPaintBox_NTG_CountDown(device, m_machine.state(), shown.number);
        break;
    case JumpScreenMachine::Screen::Result:
        m_drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(device, m_machine.state(), shown.number);
        break;
    }
}

bool TVollbildNTG::handleKey(int key)
{
    return m_machine.FormKeyDown(key);
}

void TVollbildNTG::closeEvent(QCloseEvent *event)
{
    // However the window closes, the operator's "EinzelMessung" comes back.
    m_machine.Close();
    FullScreenWindowBase::closeEvent(event);
}

void TVollbildNTG::started(int mode)
{
    m_machine.started(mode);
}

void TVollbildNTG::stopped()
{
    m_machine.stopped();
}

void TVollbildNTG::singleJumpCompleted(double flightTimeSeconds, double jumpHeightMetres)
{
    // Jumps reported while the window is hidden are dropped; started and stopped are passed on in
    // every case.
    if (isVisible())
        m_machine.singleJumpCompleted(flightTimeSeconds, jumpHeightMetres);
}
