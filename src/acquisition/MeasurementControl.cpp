/*
 * Drives one measurement from the start button to storage. SpeedButton1Click opens the port when
 * polling is idle, then runs the start or stop sequence picked by the mode's run kind. While
 * running, Timer2 polls every 100 ms: each pass updates the contact counter, reads the waiting
 * frames, and sends ticks to the time and end rules and events to the decoder and jump list.
 * Automatic ends throw Abort inside the pass, and abortPass turns that into an ordinary stop.
 * Timer1 ends the jump modes after a quiet time. m_running, m_tickCount and m_elapsedTenths are
 * shared by all these paths.
 */
#include "acquisition/MeasurementControl.h"

#include "acquisition/Decoder.h"
#include "acquisition/SingleJumpRule.h"

#include <QDateTime>
#include <algorithm>

MeasurementControl::MeasurementControl(AppSettings &settings, MeasurementControlLink &link,
                                       MeasurementControlDecoder &decoder,
                                       MeasurementControlView &view, QObject *parent)
    : QObject(parent), m_settings(settings), m_link(link), m_decoder(decoder), m_view(view)
{
    // Timer1 keeps this 4000 ms until applyAbbruchT sets the interval from the settings. Timer2
    // drives the polling pass.
    m_timer1.setInterval(4000);
    m_timer2.setInterval(100);
    connect(&m_timer2, &QTimer::timeout, this, &MeasurementControl::Timer2_HiTimer);
    connect(&m_timer1, &QTimer::timeout, this, &MeasurementControl::Timer1Timer);
}

const QString &MeasurementControl::startCaption()
{
    // The text is translated once, on the first call, and the same object is returned after that.
    static const QString text = tr("Messung starten");
    return text;
}

const QString &MeasurementControl::stopCaption()
{
    static const QString text = tr("Messung stoppen");
    return text;
}

QString MeasurementControl::portErrorText()
{
    return tr("Ein Fehler in der Kommunikation ist aufgetreten!") + QStringLiteral("\n\r")
        + tr("Bitte Kabel und Treiber überprüfen.");
}

QString MeasurementControl::startConditionsText()
{
    return tr("Startbedingungen sind nicht erfüllt !");
}

void MeasurementControl::applyAbbruchT()
{
    // In 64 bits, so no stored value can overflow the milliseconds.
    m_timer1.setInterval(static_cast<int>(std::clamp(m_settings.AbbruchT * 1000LL, 0LL, 2147483647LL)));
}

bool MeasurementControl::openPort()
{
    return m_link.open(m_settings.ComPort);
}

void MeasurementControl::SpeedButton1Click()
{
    // The tick counter restarts on every start and every stop, so the next run counts its seconds
    // from zero.
    m_tickCount = 0;
    // The port is opened only while no polling pass runs, that is, before a start. A stop, even
    // one raised from inside the pass, reuses the open port. Cancelling the retry box returns
    // without starting or stopping.
    if (!m_timer2.isActive()) {
        while (!openPort()) {
            if (!m_view.askRetryPort(portErrorText()))
                return;
        }
    }
    if (!m_running)
        startMeasurement();
    else
        stopMeasurement();
}

void MeasurementControl::startMeasurement()
{
    // Every measurement counts its own time, so "Reserve1" never carries the
    // passes of the measurement before it.
    m_elapsedTenths = 0;
    // The mode in force at the time of the call chooses the sequence, both here and in
    // stopMeasurement.
    switch (modeRules(CurrentMode()).run) {
    case RunKind::Wirbelo: startWirbelo(); break;
    case RunKind::Sideways: startSideways(); break;
    case RunKind::Cmj: startCmj(); break;
    case RunKind::Jumps: startJumps(); break;
    }
}

void MeasurementControl::stopMeasurement()
{
    switch (modeRules(CurrentMode()).run) {
    case RunKind::Wirbelo: stopWirbelo(); break;
    case RunKind::Sideways: stopSideways(); break;
    case RunKind::Cmj: stopCmj(); break;
    case RunKind::Jumps: stopJumps(); break;
    }
}

void MeasurementControl::startWirbelo()
{
    m_view.ClearQuery2();
    // The countdown is copied from the settings into the decoder, where replay reads the same
    // value.
    m_decoder.setCountdown(m_settings.CountDown);
    m_countdownBeepDone = false;
    m_view.setTimeRed(true);
    m_view.setTimeText(ConvertTime(m_decoder.countdown()));
    // The queue is flushed and the decoder cleared before the start command, so the first frames
    // read belong to this run.
    m_link.rxFlush();
    m_link.txFlush();
    m_running = true;
    m_view.setStartButtonRunning(true);
    m_elapsedTenths = 0;
    m_decoder.makeAllClear();
    m_timer2.start(100);
    m_startTimeMs = QDateTime::currentMSecsSinceEpoch();
    m_link.sendStart();
}

void MeasurementControl::stopWirbelo()
{
    m_timer2.stop();
    m_view.playHBeep();
    m_link.sendStop();
    m_link.close();
    m_running = false;
    m_view.setStartButtonRunning(false);
    m_view.setTimeText(QStringLiteral("00:00"));
    // A measurement stopped during the countdown is not stored.
    if (10LL * m_decoder.countdown() < m_elapsedTenths)
        store();
    m_view.setTimeRed(false);
    m_view.selectFirstWirbeloRow();
}

void MeasurementControl::startJumps()
{
    m_view.trace(QStringLiteral("Messung An"));
    m_view.ClearQuery2();
    // Marking the countdown beep as done keeps Timer2_HiTimer from ever beeping in the jump modes.
    m_countdownBeepDone = true;
    m_running = true;
    m_decoder.makeAllClear();
    m_view.trace(QStringLiteral("Messung All Clear"));
    m_view.setStartButtonRunning(true);
    m_link.rxFlush();
    m_link.sendStart();
    m_view.trace(QStringLiteral("Messung Starten"));
    m_timer2.start(100);
    m_view.trace(QStringLiteral("Messung An Fertsch"));
    m_view.ShowMehrMessung();
    m_view.trace(QStringLiteral("ShowMehrMessung fertsch"));
}

void MeasurementControl::stopJumps()
{
    endRun();
    // Jump measurements are always stored, whatever they contain.
    store();
    m_view.setTimeText(ConvertTime(0));
}

void MeasurementControl::startSideways()
{
    m_decoder.setFalscherStart(false);
    m_view.trace(QStringLiteral("Messung An Seitlich"));
    m_link.rxFlush();
    m_link.txFlush();
    m_running = true;
    m_view.setStartButtonRunning(true);
    m_view.ClearQuery2();
    m_decoder.makeAllClear();
    m_link.sendStart();
    m_view.trace(QStringLiteral("Messung Starten"));
    m_timer2.start(100);
    m_view.trace(QStringLiteral("Messung An Fertsch"));
}

void MeasurementControl::stopSideways()
{
    endRun();
    // A false start is reported and not stored.
    if (m_decoder.falscherStart())
        m_view.showMessage(startConditionsText());
    else
        store();
    m_view.setTimeText(QStringLiteral("00:00"));
}

void MeasurementControl::startCmj()
{
    m_view.trace(QStringLiteral("Messung An"));
    m_view.ClearQuery2();
    m_running = true;
    m_view.setStartButtonRunning(true);
    m_decoder.makeAllClear();
    m_link.rxFlush();
    m_link.txFlush();
    m_view.trace(QStringLiteral("Messung All Clear"));
    m_link.sendStart();
    m_view.trace(QStringLiteral("Messung Starten"));
    m_timer2.start(100);
}

void MeasurementControl::stopCmj()
{
    endRun();
    // A violated start is reported. A run that is neither violated nor done is silently dropped.
    if (m_decoder.cmjStartViolated())
        m_view.showMessage(startConditionsText());
    else if (m_decoder.cmjDone())
        store();
    m_view.setTimeText(QStringLiteral("00:00"));
}

void MeasurementControl::endRun()
{
    // Timer1 runs only in the jump modes; switching it off elsewhere changes nothing.
    m_timer1.stop();
    m_timer2.stop();
    m_link.sendStop();
    m_link.close();
    m_view.trace(QStringLiteral("Messung Aus"));
    m_running = false;
    m_view.setStartButtonRunning(false);
}

void MeasurementControl::store()
{
    m_view.InsertDataIntoTable();
}

void MeasurementControl::Timer1Timer()
{
    // Timer1 fires once per quiet time and is restarted only by the next event in handleEvent.
    m_timer1.stop();
    if (m_running)
        SpeedButton1Click();
}

void MeasurementControl::Timer2_HiTimer()
{
    // A pass already queued when the measurement stopped does nothing.
    if (!m_timer2.isActive())
        return;
    try {
        ++m_elapsedTenths;
        const int counted = modeRules(CurrentMode()).countsCorrectContacts ? m_decoder.richtigeKontakte()
                                                                            : m_decoder.kontaktAnzahl();
        m_view.setContactCount(counted);
        // The beep fires once, three ticks before the countdown ends. Example with countdown 10:
        // at tickCount 6 the display reads 00:03 and tickCount becomes 7, and the next pass beeps.
        if (m_settings.TonAn && !m_countdownBeepDone && m_tickCount + 3LL == m_decoder.countdown()) {
            m_countdownBeepDone = true;
            m_view.playBeep();
        }
        // Reading stops as soon as a record handler has stopped the measurement, because that stop
        // deactivates Timer2.
        m_link.readFrames([this] { return m_timer2.isActive(); },
                          [this](const _Timer &r) { handleRecord(r); });
    } catch (const Abort &) {
        // The silent abort of an automatic end.
        abortPass();
    } catch (const std::exception &e) {
        // Any fault of a pass stops the measurement in order; nothing is
        // shown, but the fault is left in the trace.
        m_view.trace(QStringLiteral("Messung abgebrochen: %1").arg(QString::fromLocal8Bit(e.what())));
        abortPass();
    } catch (...) {
        m_view.trace(QStringLiteral("Messung abgebrochen: unbekannter Fehler"));
        abortPass();
    }
}

void MeasurementControl::abortPass()
{
    // The frames left unread in this pass are dropped, so none of them reaches the next
    // measurement.
    m_link.rxFlush();
    if (m_running)
        SpeedButton1Click();
}

void MeasurementControl::handleRecord(const _Timer &record)
{
    if (TimerRecord::isTick(record))
        handleTick();
    else
        handleEvent(record);
}

void MeasurementControl::handleEvent(const _Timer &record)
{
    m_decoder.insertLive(record);
    m_view.liveEventDecoded();
    const ModeRules &rules = modeRules(CurrentMode());
    if (!rules.buildsJumpList)
        return;
    const bool hopping = rules.end == EndRule::QuietTimeOrTarget;
    // In single measurements outside hopping, Timer1 is never started, so only the single-jump
    // rule or the button ends the run.
    if (!m_settings.EinzelMessung || hopping)
        m_timer1.start(); // the full quiet time runs from this event
    const int rows = m_view.InsertNewDataIntoListView();
    if (m_running && singleJumpStops(CurrentMode(), m_settings, std::size_t(m_decoder.supportPhaseCount()))) {
        SpeedButton1Click();
        m_view.singleJumpEnded();
        return;
    }
    // Example with HoppingCount 10: the run stops once the jump list has 14 rows.
    if (hopping && m_settings.hoppingOptionOn() && rows - 4 >= m_settings.HoppingCount)
        SpeedButton1Click();
}

void MeasurementControl::handleTick()
{
    const Mode mode = CurrentMode();
    const int c = m_decoder.countdown();
    int elapsedSeconds = 0;
    int countdownSeconds = 0;
    // k is the tick count before this tick. Example with c = 5: k = 0 shows a red 00:04, k = 4
    // shows 00:00 in normal colour, and k = 6 shows 00:02 of exercise time.
    if (mode == Mode::Wirbelo) {
        const long long k = m_tickCount;
        countdownSeconds = int(std::max(0LL, c - 1LL - k));
        elapsedSeconds = int(std::max(0LL, k - (c - 1LL)));
        if (c - 1LL > k) {
            m_view.setTimeRed(true);
            m_view.setTimeText(ConvertTime(double(c - 1LL - k)));
        } else {
            m_view.setTimeRed(false);
            m_view.setTimeText(ConvertTime(double(k - (c - 1LL))));
        }
    }

    if (mode == Mode::Sideways) {
        // Sideways time starts only once the decoder reports the measurement as started. Until
        // then its ticks are not counted.
        if (m_decoder.messungGestartet())
            ++m_tickCount;
    } else {
        ++m_tickCount;
        // The per-pass tenths are realigned to whole ticks here. The Sideways branch does not
        // realign them.
        m_elapsedTenths = 10 * m_tickCount;
    }
    if (mode != Mode::Wirbelo)
        elapsedSeconds = m_tickCount;
    m_view.tick(elapsedSeconds, countdownSeconds);

    // Reached or passed: an end at or before the first tick ends the run at once.
    if (mode == Mode::Wirbelo && m_tickCount >= static_cast<long long>(c) + m_settings.Sekunden) {
        m_elapsedTenths = 10 * m_tickCount;
        m_view.wirbeloExerciseEnded();
        throw Abort{};
    }
    if (mode == Mode::Sideways && (m_tickCount >= m_settings.SekundenSeit || m_decoder.falscherStart())) {
        m_elapsedTenths = 10 * m_tickCount;
        m_view.playHBeep();
        throw Abort{};
    }
    if (mode == Mode::Cmj && (m_decoder.cmjStartViolated() || m_decoder.cmjDone()))
        throw Abort{};
    // After the end checks, the Sideways display shows the counted seconds.
    if (mode == Mode::Sideways) {
        m_view.setTimeRed(false);
        m_view.setTimeText(ConvertTime(m_tickCount));
    }
}
