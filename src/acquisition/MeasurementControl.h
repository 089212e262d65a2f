#pragma once
// Runs at most one measurement at a time in the selected mode: the start and
// stop sequences of every mode, the 100 ms polling pass with its tick rules
// and automatic ends, and the quiet-time end of the jump modes. Widget-free;
// it talks to the measurement session through MeasurementControlView.

#include "acquisition/MeasurementControlDecoder.h"
#include "acquisition/MeasurementControlLink.h"
#include "acquisition/MeasurementControlView.h"
#include "acquisition/Mode.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <QTimer>

class MeasurementControl : public QObject {
    Q_OBJECT
public:
    MeasurementControl(AppSettings &settings, MeasurementControlLink &link,
                       MeasurementControlDecoder &decoder, MeasurementControlView &view,
                       QObject *parent = nullptr);

    // The mode in force is the settings value "Modus" (CurrentMode).
    Mode CurrentMode() const { return modeOf(m_settings.Modus); }

    // Start or stop; the start button, Enter, Timer1, the polling pass and the
    // full-screen windows all come here.
    void SpeedButton1Click();
    // The 100 ms polling pass.
    void Timer2_HiTimer();
    // Quiet time after the last jump event has passed.
    void Timer1Timer();

    bool isRunning() const { return m_running; }
    int TickCount() const { return m_tickCount; }
    int ElapsedTenths() const { return m_elapsedTenths; }
    // Millisecond counter at the last mode-1 start (read by the full-screen display).
    qint64 startTimeMs() const { return m_startTimeMs; }

    QTimer &Timer1() { return m_timer1; }
    QTimer &Timer2() { return m_timer2; }

    // Timer1's interval from "AbbruchT" (done when the settings are read).
    void applyAbbruchT();

    static const QString &startCaption();
    static const QString &stopCaption();
    static QString portErrorText();
    static QString startConditionsText();

private:
    // Raised inside the polling pass to end the measurement at once.
    struct Abort {};

    bool openPort();
    void startMeasurement();
    void stopMeasurement();
    void startWirbelo();
    void stopWirbelo();
    void startJumps();
    void stopJumps();
    void startSideways();
    void stopSideways();
    void startCmj();
    void stopCmj();
    // The stop common to modes 2 to 6: timers off, stop command, port closed, idle caption.
    void endRun();

    // Ends the pass: the receive queue is dropped and a running measurement stops.
    void abortPass();
    void handleRecord(const _Timer &record);
    void handleEvent(const _Timer &record);
    void handleTick();
    void store();

    AppSettings &m_settings;
    MeasurementControlLink &m_link;
    MeasurementControlDecoder &m_decoder;
    MeasurementControlView &m_view;

    QTimer m_timer1;
    QTimer m_timer2;
    bool m_running = false;
    int m_tickCount = 0;
    int m_elapsedTenths = 0;
    bool m_countdownBeepDone = false;
    qint64 m_startTimeMs = 0;
};
