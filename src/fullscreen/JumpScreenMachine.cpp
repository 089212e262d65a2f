/*
 * Drives the jump full-screen window through three states (0 start, 1 countdown, 2 result), moved
 * by Space and Escape from FormKeyDown, by timer ticks in Timer1Timer and by the measurement
 * slots. Each screen change goes through UpdateVisuals and show, which records the screen and its
 * number and emits redrawRequested. Timer state is reported only when it changes, and
 * started/stopped track whether a measurement runs, so startStopRequested is sent only when it
 * starts or stops one. Activate must come before Close for the saved setting to be given back.
 */
#include "fullscreen/JumpScreenMachine.h"

#include "fullscreen/ScreenGeometry.h"

JumpScreenMachine::JumpScreenMachine(AppSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
}

void JumpScreenMachine::Activate()
{
    // A second activation while open must not take the forced value as the
    // operator's own.
    if (!m_open)
        m_savedEinzelMessung = m_settings.EinzelMessung;
    m_open = true;
    m_settings.EinzelMessung = true;
    // Every activation, even a repeated one, returns to state 0 and the start screen.
    UpdateVisuals(0, 0);
}

void JumpScreenMachine::Close()
{
    setTimerActive(false);
    // Only restored while open, so a Close without Activate, or a second Close, leaves the setting
    // as it is.
    if (m_open)
        m_settings.EinzelMessung = m_savedEinzelMessung;
    m_open = false;
}

void JumpScreenMachine::show(Screen screen, int number)
{
    m_shown = {screen, number};
    emit redrawRequested();
}

void JumpScreenMachine::UpdateVisuals(int Modus, double Info)
{
    m_state = Modus;
    switch (Modus) {
    case 0:
        show(Screen::Start, 0);
        break;
    case 1:
        // Ticks 1, 2, 3 show 3, 2, 1 (CountdownTicks 4); tick 4 shows 0, which the drawing leaves
        // empty.
        show(Screen::Countdown, CountdownTicks - m_tickCounter);
        break;
    case 2:
        // Metres to whole centimetres, halves to even: 0.3125 gives 31.25, shown as 31; 0.125
        // gives 12.5, shown as 12.
        show(Screen::Result, ScreenGeometry::roundHalfEven(Info * 100));
        // The result screen counts its own ticks from zero, so it stays for ResultTicks ticks.
        m_tickCounter = 0;
        setTimerActive(true);
        emit signalRequested();
        break;
    default:
        break;
    }
}

void JumpScreenMachine::setTimerActive(bool active)
{
    // No signal when nothing changes, so the window's timer is not restarted.
    if (m_timerActive == active)
        return;
    m_timerActive = active;
    emit timerActiveChanged(active);
}

void JumpScreenMachine::Timer1Timer()
{
    ++m_tickCounter;
    if (m_state == 0) {
        UpdateVisuals(0, 0);
    } else if (m_state == 1) {
        UpdateVisuals(1, 0);
        // At tick 4 the countdown stops the timer and beeps. It asks for the start button only
        // when no measurement runs yet. State stays 1.
        if (m_tickCounter >= CountdownTicks) {
            setTimerActive(false);
            emit signalRequested();
            // Pressing the start button while a measurement runs would stop it.
            if (!m_running)
                emit startStopRequested();
        }
    } else if (m_state == 2 && m_tickCounter >= ResultTicks) {
        // After 7 result ticks the start screen returns.
        setTimerActive(false);
        UpdateVisuals(0, 0);
    }
}

bool JumpScreenMachine::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        Close();
        emit closeRequested();
        return true;
    }
    if (key != Qt::Key_Space)
        return false;
    // State is set directly, without UpdateVisuals, so the start screen stays up until the first
    // tick.
    if (m_state == 0) {
        // The screen changes at the first tick.
        m_tickCounter = 0;
        m_state = 1;
        setTimerActive(true);
    } else if (m_state == 1) {
        setTimerActive(false);
        UpdateVisuals(0, 0);
        if (m_running)
            emit startStopRequested();
    }
    // Space in state 2 does nothing but still counts as used.
    return true;
}

void JumpScreenMachine::started(int)
{
    m_running = true;
}

void JumpScreenMachine::stopped()
{
    m_running = false;
}

void JumpScreenMachine::singleJumpCompleted(double, double jumpHeightMetres)
{
    // The result is shown whatever the current state.
    UpdateVisuals(2, jumpHeightMetres);
}
