/*
 * Holds the mode-1 screen state and decides what the screen shows from settings, captured run
 * values and a millisecond clock. started (mode 1) records the start time and the run's countdown
 * and exercise length, then enters state 1 or 2. ticked and contactCountChanged move 1 to 2 and
 * ask for redraws while live. stopped chooses between the finished screen and idle. The timer is
 * started only for the finished screen, which Timer1Timer ends after FinishedTicks ticks.
 */
#include "fullscreen/WirbeloScreenMachine.h"

#include <QDateTime>

WirbeloScreenMachine::WirbeloScreenMachine(const AppSettings &settings, std::function<qint64()> clock,
                                           QObject *parent)
    : QObject(parent), m_settings(settings), m_clock(std::move(clock))
{
    // Without an injected clock, wall-clock milliseconds are used.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

WirbeloScreenValues WirbeloScreenMachine::values() const
{
    WirbeloScreenValues v;
    // The settings are read live here, while the run's countdown comes from the values captured at
    // start.
    v.CountDown = m_settings.CountDown;
    v.Sekunden = m_settings.Sekunden;
    v.contactCount = m_contactCount;
    v.runCountdown = m_runCountdown;
    // Only the countdown and running rows use this difference.
    v.sinceStartMs = m_clock() - m_startMs;
    return v;
}

void WirbeloScreenMachine::UpdateVisuals(int Modus)
{
    m_state = Modus;
    emit redrawRequested();
}

void WirbeloScreenMachine::StartTimer(int)
{
    // The finished screen counts its ticks from zero.
    m_tickCounter = 0;
    setTimerActive(true);
}

void WirbeloScreenMachine::StopTimer(int)
{
    setTimerActive(false);
}

void WirbeloScreenMachine::setTimerActive(bool active)
{
    if (m_timerActive == active)
        return;
    m_timerActive = active;
    emit timerActiveChanged(active);
}

void WirbeloScreenMachine::Timer1Timer()
{
    ++m_tickCounter;
    // Tick 15 returns to idle and turns the timer off.
    if (m_tickCounter >= FinishedTicks) {
        UpdateVisuals(0);
        StopTimer(0);
    }
}

bool WirbeloScreenMachine::FormKeyDown(int key)
{
    // Other keys go back to the window's default handling.
    if (key != Qt::Key_Escape && key != Qt::Key_Space)
        return false;
    switch (m_state) {
    case 0:
    case 3:
        if (key == Qt::Key_Escape) {
            StopTimer(0);
            emit closeRequested();
        } else if (m_state == 0) {
            emit startStopRequested();
        } else {
            StopTimer(0);
            UpdateVisuals(0);
        }
        return true;
    case 1:
    case 2:
        // Either key stops the running test and returns to the idle screen.
        UpdateVisuals(0);
        if (m_running)
            emit startStopRequested();
        return true;
    default:
        // Unknown states still swallow Escape and Space.
        return true;
    }
}

void WirbeloScreenMachine::started(int mode)
{
    m_running = true;
    // Other modes only mark the measurement as running.
    if (mode != 1)
        return;
    // Stops the finished-screen timer when a new run starts during state 3.
    StopTimer(0);
    m_startMs = m_clock();
    // Captured so that changing the settings during a run does not shift its times.
    m_runCountdown = m_settings.CountDown;
    m_runSekunden = m_settings.Sekunden;
    m_contactCount = 0;
    m_lastElapsed = 0;
    m_lastCountdown = m_runCountdown;
    // CountDown 0 skips the countdown screen and goes straight to state 2.
    UpdateVisuals(m_runCountdown > 0 ? 1 : 2);
}

void WirbeloScreenMachine::ticked(int elapsedSeconds, int countdownSeconds)
{
    m_lastElapsed = elapsedSeconds;
    m_lastCountdown = countdownSeconds;
    // The first tick with countdown 0 or less moves the countdown screen to the exercise screen.
    if (m_state == 1 && countdownSeconds <= 0)
        UpdateVisuals(2);
    else if (isLive())
        emit redrawRequested();
}

void WirbeloScreenMachine::contactCountChanged(int count)
{
    m_contactCount = count;
    // In other states the count is only stored and appears at the next redraw.
    if (m_state == 2)
        emit redrawRequested();
}

void WirbeloScreenMachine::stopped()
{
    m_running = false;
    if (!isLive())
        return;
    // The end of the exercise time shows the result; an earlier stop the idle
    // screen. Elapsed seconds count from the end of the countdown.
    if (m_lastCountdown <= 0 && m_lastElapsed >= m_runSekunden)
        exerciseEnded();
    else
        UpdateVisuals(0);
}

void WirbeloScreenMachine::exerciseEnded()
{
    // The timer starts before state 3, so the finished screen lasts FinishedTicks ticks.
    StartTimer(0);
    UpdateVisuals(3);
}
