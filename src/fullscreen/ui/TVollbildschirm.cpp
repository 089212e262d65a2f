/*
 * Shows the mode-1 test screen in a stay-on-top window that delegates its logic to a
 * WirbeloScreenMachine and draws the machine's state and values. Besides Timer1, a second 50 ms
 * timer repaints between the measurement ticks, but only while the machine reports a live state
 * and the window is visible. followLiveState re-checks this at every redraw request, and hideEvent
 * stops the timer. Measurement slots are ignored while the window is hidden, except stopped.
 */
#include "fullscreen/ui/TVollbildschirm.h"

#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/ui/PaintBox.h"

#include <QGuiApplication>
#include <QScreen>

TVollbildschirm::TVollbildschirm(VollbildDrawing &drawing, const AppSettings &settings, QWidget *parent)
    : FullScreenWindowBase(DesignSize, Qt::WindowStaysOnTopHint, parent), m_drawing(drawing), m_machine(settings)
{
    setObjectName(QStringLiteral("Vollbildschirm"));
    setWindowTitle(QStringLiteral("Vollbild"));
    PaintBox1->onPaint = [this](QPaintDevice &device) { PaintBox1Paint(device); };
    // 50 ms gives about 20 repaints per second of the running times.
    m_liveRefresh.setInterval(50);

    connect(&Timer1, &QTimer::timeout, this, [this] { m_machine.Timer1Timer(); });
    connect(&m_liveRefresh, &QTimer::timeout, PaintBox1, qOverload<>(&QWidget::update));
    connect(&m_machine, &WirbeloScreenMachine::timerActiveChanged, this, &TVollbildschirm::followTimer);
    // Each redraw request first decides whether live refresh should run, then repaints once at
    // once.
    connect(&m_machine, &WirbeloScreenMachine::redrawRequested, this, [this] {
        followLiveState();
        PaintBox1->update();
    });
    connect(&m_machine, &WirbeloScreenMachine::startStopRequested, this, &TVollbildschirm::startStopRequested);
    connect(&m_machine, &WirbeloScreenMachine::closeRequested, this, &TVollbildschirm::closeToNormal);
}

void TVollbildschirm::activate()
{
    Maximize();
    // Mode 0 puts the machine on its idle screen before the window appears.
    UpdateVisuals(0);
    show();
    raise();
    activateWindow();
    setFocus();
}

void TVollbildschirm::UpdateVisuals(int Modus)
{
    m_machine.UpdateVisuals(Modus);
}

void TVollbildschirm::StartTimer(int Modus)
{
    m_machine.StartTimer(Modus);
}

void TVollbildschirm::StopTimer(int Modus)
{
    m_machine.StopTimer(Modus);
}

void TVollbildschirm::Maximize()
{
    // The window keeps its design size, centred on the screen it is on.
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), DesignSize);
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(frame);
    }
}

void TVollbildschirm::PaintBox1Paint(QPaintDevice &device)
{
    m_drawing.DrawVollbildToPaintBox(device, m_machine.state(), m_machine.values());
}

void TVollbildschirm::followLiveState()
{
    // The refresh timer runs only while the machine is live and the window is visible; in any
    // other case it is stopped.
    if (m_machine.isLive() && isVisible())
        m_liveRefresh.start();
    else
        m_liveRefresh.stop();
}

void TVollbildschirm::hideEvent(QHideEvent *event)
{
    // Once stopped here, the timer starts again only at the next redraw request after the window
    // is shown.
    m_liveRefresh.stop();
    FullScreenWindowBase::hideEvent(event);
}

bool TVollbildschirm::handleKey(int key)
{
    return m_machine.FormKeyDown(key);
}

void TVollbildschirm::started(int mode)
{
    if (isVisible())
        m_machine.started(mode);
}

void TVollbildschirm::ticked(int elapsedSeconds, int countdownSeconds)
{
    if (isVisible())
        m_machine.ticked(elapsedSeconds, countdownSeconds);
}

void TVollbildschirm::contactCountChanged(int count)
{
    if (isVisible())
        m_machine.contactCountChanged(count);
}

void TVollbildschirm::stopped()
{
    // Unlike the other measurement slots, stopped reaches the machine whether the window is
    // visible or not.
    m_machine.stopped();
}

void TVollbildschirm::exerciseEnded()
{
    if (isVisible())
        m_machine.exerciseEnded();
}
