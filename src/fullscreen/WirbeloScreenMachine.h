#pragma once
// The screen states of the mode-1 full-screen window and how keys, its
// one-second timer and the measurement move between them:
//   0 idle, 1 countdown running, 2 exercise running, 3 finished (15 ticks).
// Widget-free: the window feeds keys, timer ticks and measurement signals in
// and follows the signals out (redraw, timer on/off, start/stop, close).

#include "fullscreen/WirbeloScreenTexts.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <functional>

class WirbeloScreenMachine : public QObject {
    Q_OBJECT
public:
    static constexpr int FinishedTicks = 15;

    // `clock` gives milliseconds (the live countdown and exercise time are
    // measured with it); tests pass their own.
    explicit WirbeloScreenMachine(const AppSettings &settings, std::function<qint64()> clock = {},
                                  QObject *parent = nullptr);

    int state() const { return m_state; }
    int tickCounter() const { return m_tickCounter; }
    bool timerActive() const { return m_timerActive; }
    // States 1 and 2 show times that change between ticks.
    bool isLive() const { return m_state == 1 || m_state == 2; }
    // What the screen shows now.
    WirbeloScreenValues values() const;

    void UpdateVisuals(int Modus);
    void StartTimer(int Modus);
    void StopTimer(int Modus);
    void Timer1Timer();
    // Escape and Space; answers whether the key was used.
    bool FormKeyDown(int key);

public slots:
    // The measurement, as the measurement session announces it.
    void started(int mode);
    void ticked(int elapsedSeconds, int countdownSeconds);
    void contactCountChanged(int count);
    void stopped();
    // The exercise time ran out: the finished screen for 15 ticks.
    void exerciseEnded();

signals:
    void redrawRequested();
    void timerActiveChanged(bool active);
    void startStopRequested();
    void closeRequested();

private:
    void setTimerActive(bool active);

    const AppSettings &m_settings;
    std::function<qint64()> m_clock;
    int m_state = 0;
    int m_tickCounter = 0;
    bool m_timerActive = false;
    bool m_running = false;
    int m_contactCount = 0;
    int m_runCountdown = 0;
    int m_runSekunden = 0;
    int m_lastElapsed = 0;
    int m_lastCountdown = 0;
    qint64 m_startMs = 0;
};
