#pragma once
// The screen states of the jump full-screen window:
//   0 start screen, 1 countdown 3-2-1 that starts the measurement by itself
//   (and stays, empty, while the athlete jumps), 2 result for 7 ticks.
// While the window is open "EinzelMessung" is forced on; closing it gives the
// operator's own setting back. Widget-free: the window feeds keys, ticks and
// measurement signals in and draws the screen this machine says is shown.

#include "settings/AppSettings.h"

#include <QObject>

class JumpScreenMachine : public QObject {
    Q_OBJECT
public:
    static constexpr int CountdownTicks = 4;
    static constexpr int ResultTicks = 7;

    enum class Screen { Start, Countdown, Result };
    // The screen on display and its number (countdown digit, or centimetres).
    struct Shown {
        Screen screen = Screen::Start;
        int number = 0;
        bool operator==(const Shown &) const = default;
    };

    explicit JumpScreenMachine(AppSettings &settings, QObject *parent = nullptr);

    int state() const { return m_state; }
    int tickCounter() const { return m_tickCounter; }
    bool timerActive() const { return m_timerActive; }
    Shown shown() const { return m_shown; }
    bool isOpen() const { return m_open; }
    bool savedEinzelMessung() const { return m_savedEinzelMessung; }

    // Activation from the menu: remember the operator's "EinzelMessung" (only
    // when the window is not open already), force it on, show the start screen.
    void Activate();
    // The window closes (Escape or otherwise): timer off, setting given back.
    void Close();

    void UpdateVisuals(int Modus, double Info);
    void Timer1Timer();
    // Escape and Space; answers whether the key was used.
    bool FormKeyDown(int key);

public slots:
    void started(int mode);
    void stopped();
    // A single jump was measured: the result screen with its height.
    void singleJumpCompleted(double flightTimeSeconds, double jumpHeightMetres);

signals:
    void redrawRequested();
    void timerActiveChanged(bool active);
    void startStopRequested();
    void closeRequested();
    // "HBeep.wav", whatever the sound setting.
    void signalRequested();

private:
    void setTimerActive(bool active);
    void show(Screen screen, int number);

    AppSettings &m_settings;
    int m_state = 0;
    int m_tickCounter = 0;
    bool m_timerActive = false;
    bool m_running = false;
    bool m_open = false;
    bool m_savedEinzelMessung = false;
    Shown m_shown;
};
