// The screen state machines of both full-screen windows, driven by keys,
// ticks and measurement signals the test gives them (no real timers).
#include "fullscreen/JumpScreenMachine.h"
#include "fullscreen/WirbeloScreenMachine.h"
#include "fullscreen/WirbeloScreenTexts.h"

#include <QSignalSpy>
#include <QTest>

class TestFullScreenMachines : public QObject {
    Q_OBJECT
private slots:
    void spaceInIdleStartsAndStops();
    void liveCountdownAndExercise();
    void exerciseEndShowsResultFor15Ticks();
    void stopAfterTheExerciseTimeShowsResult();
    void earlyStopReturnsToIdle();
    void keysInEveryWirbeloState_data();
    void keysInEveryWirbeloState();

    void jumpCountdownStartsMeasurementAtFourthTick();
    void countdownDoesNotStopARunningMeasurement();
    void jumpResultShowsHeightFor7Ticks();
    void jumpHeightRounding_data();
    void jumpHeightRounding();
    void spaceDuringCountdownOrRunGoesBack();
    void escapeRestoresEinzelMessung_data();
    void escapeRestoresEinzelMessung();
};

// ---------------------------------------------------------------- mode 1

void TestFullScreenMachines::spaceInIdleStartsAndStops()
{
    AppSettings settings;
    WirbeloScreenMachine m(settings);
    QSignalSpy startStop(&m, &WirbeloScreenMachine::startStopRequested);
    // UpdateVisuals(0) puts the machine on the idle screen before any key is pressed.
    m.UpdateVisuals(0);
    QVERIFY(m.FormKeyDown(Qt::Key_Space));
    QCOMPARE(startStop.count(), 1);
    // Space in idle only asks for a start; the state changes only once started() reports one.
    QCOMPARE(m.state(), 0);
    // Another key does nothing.
    QVERIFY(!m.FormKeyDown(Qt::Key_A));
    QCOMPARE(startStop.count(), 1);
    // A measurement started elsewhere but the window still idle: Space stops it.
    m.started(4);
    QCOMPARE(m.state(), 0);
    QVERIFY(m.FormKeyDown(Qt::Key_Space));
    QCOMPARE(startStop.count(), 2);
}

void TestFullScreenMachines::liveCountdownAndExercise()
{
    AppSettings settings; // CountDown 3, Sekunden 5
    qint64 now = 100000;
    // The clock is injected as a lambda that returns now, so the test moves time by hand.
    WirbeloScreenMachine m(settings, [&now] { return now; });
    m.UpdateVisuals(0);
    m.started(1);
    QCOMPARE(m.state(), 1);
    // 1250 ms into the 3 s countdown, 3000 − 1250 = 1750 ms remain, shown as "1:75".
    now += 1250;
    auto rows = WirbeloScreenTexts::rows(m.state(), m.values());
    QCOMPARE(rows[0], QStringLiteral("Start in 1:75 Sek."));
    QCOMPARE(rows[1], QStringLiteral("Zeit: 05:00 Sek."));
    // The state stays 1 until a tick reports that no countdown is left.
    m.ticked(1, 2);
    m.ticked(2, 1);
    QCOMPARE(m.state(), 1);
    m.ticked(3, 0);
    QCOMPARE(m.state(), 2);
    // 4600 ms after the start, minus the 3000 ms countdown, the run is 1600 ms in: 5000 − 1600 =
    // 3400 ms remain, shown as "03:40".
    now = 100000 + 4600;
    m.contactCountChanged(17);
    rows = WirbeloScreenTexts::rows(m.state(), m.values());
    QCOMPARE(rows[0], QString());
    QCOMPARE(rows[1], QStringLiteral("Zeit: 03:40 Sek."));
    QCOMPARE(rows[2], QStringLiteral("17 Wirbs"));
    // No machine timer runs during the countdown or the run; the shown times come from the clock
    // and the ticks.
    QVERIFY(!m.timerActive());
}

void TestFullScreenMachines::exerciseEndShowsResultFor15Ticks()
{
    AppSettings settings;
    WirbeloScreenMachine m(settings);
    m.UpdateVisuals(0);
    m.started(1);
    m.contactCountChanged(42);
    // exerciseEnded followed by stopped leads to the finished state 3, with the machine's timer
    // running.
    m.exerciseEnded();
    m.stopped();
    QCOMPARE(m.state(), 3);
    QVERIFY(m.timerActive());
    QCOMPARE(WirbeloScreenTexts::rows(m.state(), m.values())[2], QStringLiteral("42 Wirbs"));
    // FinishedTicks − 1 timer ticks keep state 3; the last tick returns to idle and stops the
    // timer.
    for (int tick = 1; tick < WirbeloScreenMachine::FinishedTicks; ++tick)
        m.Timer1Timer();
    QCOMPARE(m.state(), 3);
    m.Timer1Timer();
    QCOMPARE(m.state(), 0);
    QVERIFY(!m.timerActive());
}

void TestFullScreenMachines::stopAfterTheExerciseTimeShowsResult()
{
    // As the measurement session reports it (seconds since the end of the
    // countdown, and the countdown left): the last tick, then the stop.
    AppSettings settings;
    settings.CountDown = 2;
    settings.Sekunden = 3;
    WirbeloScreenMachine m(settings);
    m.started(1);
    // k = 0 to 4 gives (0,1), (0,0), (1,0), (2,0), (3,0). The countdown left goes from 1 to 0,
    // then the seconds go from 1 to 3 of the 3 s exercise.
    for (int k = 0; k < 5; ++k)
        m.ticked(std::max(0, k - 1), std::max(0, 1 - k));
    // A stop after the exercise time has run out leads to state 3 with the tick counter at 0,
    // although exerciseEnded was never called.
    m.stopped();
    QCOMPARE(m.state(), 3);
    QVERIFY(m.timerActive());
    QCOMPARE(m.tickCounter(), 0);
}

void TestFullScreenMachines::earlyStopReturnsToIdle()
{
    AppSettings settings;
    WirbeloScreenMachine m(settings);
    m.started(1);
    m.ticked(1, 2);
    // A stop during the countdown goes straight back to idle, with no finished screen and no
    // timer.
    m.stopped(); // by the operator at the main window
    QCOMPARE(m.state(), 0);
    QVERIFY(!m.timerActive());
}

void TestFullScreenMachines::keysInEveryWirbeloState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedState");
    QTest::addColumn<bool>("startStop");
    QTest::addColumn<bool>("close");
    QTest::newRow("Escape idle") << 0 << int(Qt::Key_Escape) << 0 << false << true;
    QTest::newRow("Escape finished") << 3 << int(Qt::Key_Escape) << 3 << false << true;
    QTest::newRow("Space finished") << 3 << int(Qt::Key_Space) << 0 << false << false;
    QTest::newRow("Escape countdown") << 1 << int(Qt::Key_Escape) << 0 << true << false;
    QTest::newRow("Space countdown") << 1 << int(Qt::Key_Space) << 0 << true << false;
    QTest::newRow("Escape running") << 2 << int(Qt::Key_Escape) << 0 << true << false;
    QTest::newRow("Space running") << 2 << int(Qt::Key_Space) << 0 << true << false;
}

void TestFullScreenMachines::keysInEveryWirbeloState()
{
    QFETCH(int, state);
    QFETCH(int, key);
    QFETCH(int, expectedState);
    QFETCH(bool, startStop);
    QFETCH(bool, close);
    AppSettings settings;
    WirbeloScreenMachine m(settings);
    // Each starting state is reached with the same calls a live session makes. State 1 comes from
    // started, state 2 from a further tick with no countdown left, and state 3 from exerciseEnded
    // while idle.
    if (state == 1 || state == 2) {
        m.started(1);
        if (state == 2)
            m.ticked(3, 0);
    } else if (state == 3) {
        m.exerciseEnded();
    }
    QCOMPARE(m.state(), state);
    QSignalSpy startStopSpy(&m, &WirbeloScreenMachine::startStopRequested);
    QSignalSpy closeSpy(&m, &WirbeloScreenMachine::closeRequested);
    // In every row the key must be consumed, so FormKeyDown returns true.
    QVERIFY(m.FormKeyDown(key));
    QCOMPARE(m.state(), expectedState);
    QCOMPARE(startStopSpy.count(), startStop ? 1 : 0);
    QCOMPARE(closeSpy.count(), close ? 1 : 0);
    // No row leaves the timer running, not even the finished state after Escape.
    QVERIFY(!m.timerActive());
    // The stop that follows leaves the idle screen alone.
    m.stopped();
    QCOMPARE(m.state(), expectedState);
}

// ---------------------------------------------------------------- jump window

void TestFullScreenMachines::jumpCountdownStartsMeasurementAtFourthTick()
{
    AppSettings settings;
    JumpScreenMachine m(settings);
    QSignalSpy startStop(&m, &JumpScreenMachine::startStopRequested);
    QSignalSpy beep(&m, &JumpScreenMachine::signalRequested);
    m.Activate();
    QVERIFY(m.FormKeyDown(Qt::Key_Space));
    // Space switches to state 1 and starts the timer at once, before any tick.
    QCOMPARE(m.state(), 1);
    QVERIFY(m.timerActive());
    // The screen changes only at the first tick.
    QCOMPARE(m.shown().screen, JumpScreenMachine::Screen::Start);
    QList<int> digits;
    for (int tick = 1; tick <= 3; ++tick) {
        m.Timer1Timer();
        QCOMPARE(m.shown().screen, JumpScreenMachine::Screen::Countdown);
        digits << m.shown().number;
        QCOMPARE(startStop.count(), 0);
    }
    // The first three ticks show 3, 2 and 1, with no start request and no signal yet.
    QCOMPARE(digits, (QList<int>{3, 2, 1}));
    QCOMPARE(beep.count(), 0);
    // The fourth tick shows 0, requests the start, emits the signal once and stops the timer. The
    // state stays 1 until started() arrives.
    m.Timer1Timer();
    QCOMPARE(m.shown(), (JumpScreenMachine::Shown{JumpScreenMachine::Screen::Countdown, 0}));
    QCOMPARE(startStop.count(), 1);
    QCOMPARE(beep.count(), 1);
    QVERIFY(!m.timerActive());
    QCOMPARE(m.state(), 1);
}

void TestFullScreenMachines::countdownDoesNotStopARunningMeasurement()
{
    AppSettings settings;
    JumpScreenMachine m(settings);
    QSignalSpy startStop(&m, &JumpScreenMachine::startStopRequested);
    m.Activate();
    // The measurement is already running before Space is pressed, so the fourth tick must not emit
    // startStopRequested, since that would stop it.
    m.started(2); // the operator started it at the main window
    m.FormKeyDown(Qt::Key_Space);
    for (int tick = 1; tick <= 4; ++tick)
        m.Timer1Timer();
    QCOMPARE(startStop.count(), 0);
}

void TestFullScreenMachines::jumpResultShowsHeightFor7Ticks()
{
    AppSettings settings;
    JumpScreenMachine m(settings);
    QSignalSpy beep(&m, &JumpScreenMachine::signalRequested);
    m.Activate();
    m.FormKeyDown(Qt::Key_Space);
    for (int tick = 1; tick <= 4; ++tick)
        m.Timer1Timer();
    m.started(2);
    m.stopped();
    // The second argument, 0.2505 m, is shown as 25 cm.
    m.singleJumpCompleted(0.452, 0.2505);
    QCOMPARE(m.state(), 2);
    QCOMPARE(m.shown(), (JumpScreenMachine::Shown{JumpScreenMachine::Screen::Result, 25}));
    QCOMPARE(beep.count(), 2); // start of the measurement, result
    QVERIFY(m.timerActive());
    // Space does nothing on the result screen.
    m.FormKeyDown(Qt::Key_Space);
    QCOMPARE(m.state(), 2);
    // ResultTicks − 1 ticks keep the result shown; the last tick goes back to the start screen and
    // stops the timer.
    for (int tick = 1; tick < JumpScreenMachine::ResultTicks; ++tick)
        m.Timer1Timer();
    QCOMPARE(m.state(), 2);
    m.Timer1Timer();
    QCOMPARE(m.state(), 0);
    QCOMPARE(m.shown().screen, JumpScreenMachine::Screen::Start);
    QVERIFY(!m.timerActive());
}

void TestFullScreenMachines::jumpHeightRounding_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<int>("centimetres");
    // The height is converted to whole centimetres: 0.2549 m → 25.49 → 25, and 1.234 m → 123.
    QTest::newRow("0.25") << 0.25 << 25;
    QTest::newRow("0.2549") << 0.2549 << 25;
    // 12.5 cm goes to 12 and 13.5 cm goes to 14: ties go to the even centimetre.
    QTest::newRow("0.125 ties to even") << 0.125 << 12;
    QTest::newRow("0.135 ties to even") << 0.135 << 14;
    QTest::newRow("1.234") << 1.234 << 123;
    QTest::newRow("0") << 0.0 << 0;
}

void TestFullScreenMachines::jumpHeightRounding()
{
    QFETCH(double, metres);
    QFETCH(int, centimetres);
    AppSettings settings;
    JumpScreenMachine m(settings);
    // UpdateVisuals(2, metres) sets the result screen directly, without a countdown.
    m.UpdateVisuals(2, metres);
    QCOMPARE(m.shown().number, centimetres);
}

void TestFullScreenMachines::spaceDuringCountdownOrRunGoesBack()
{
    AppSettings settings;
    JumpScreenMachine m(settings);
    QSignalSpy startStop(&m, &JumpScreenMachine::startStopRequested);
    m.Activate();
    // During the countdown: back to the start screen, nothing to stop.
    m.FormKeyDown(Qt::Key_Space);
    // One tick into the countdown, a second Space cancels it without any request, since nothing
    // has been started.
    m.Timer1Timer();
    m.FormKeyDown(Qt::Key_Space);
    QCOMPARE(m.state(), 0);
    QCOMPARE(m.shown().screen, JumpScreenMachine::Screen::Start);
    QVERIFY(!m.timerActive());
    QCOMPARE(startStop.count(), 0);
    // While the measurement runs: it is stopped.
    m.FormKeyDown(Qt::Key_Space);
    // Space followed by four ticks completes a countdown, whose fourth tick issues the first
    // request.
    for (int tick = 1; tick <= 4; ++tick)
        m.Timer1Timer();
    QCOMPARE(startStop.count(), 1);
    // Once started(2) reports the run, Space issues a second request to stop it and returns to
    // state 0.
    m.started(2);
    m.FormKeyDown(Qt::Key_Space);
    QCOMPARE(startStop.count(), 2);
    QCOMPARE(m.state(), 0);
}

void TestFullScreenMachines::escapeRestoresEinzelMessung_data()
{
    QTest::addColumn<bool>("operatorValue");
    QTest::addColumn<int>("activations");
    QTest::newRow("off, one activation") << false << 1;
    QTest::newRow("off, two activations") << false << 2;
    QTest::newRow("on, two activations") << true << 2;
}

void TestFullScreenMachines::escapeRestoresEinzelMessung()
{
    QFETCH(bool, operatorValue);
    QFETCH(int, activations);
    AppSettings settings;
    settings.EinzelMessung = operatorValue;
    JumpScreenMachine m(settings);
    QSignalSpy closeSpy(&m, &JumpScreenMachine::closeRequested);
    for (int i = 0; i < activations; ++i) {
        // Each Activate sets EinzelMessung to true; the test activates once or twice.
        m.Activate();
        QVERIFY(settings.EinzelMessung);
    }
    m.FormKeyDown(Qt::Key_Space);
    // Escape puts back the value from before the first activation, even after two activations. The
    // second Activate did not replace the saved value with the forced true.
    QVERIFY(m.FormKeyDown(Qt::Key_Escape));
    QCOMPARE(closeSpy.count(), 1);
    QCOMPARE(settings.EinzelMessung, operatorValue);
    QVERIFY(!m.timerActive());
    // The next activation takes a fresh copy.
    settings.EinzelMessung = !operatorValue;
    // The new activation saves !operatorValue, and Close puts that value back.
    m.Activate();
    m.Close();
    QCOMPARE(settings.EinzelMessung, !operatorValue);
}

QTEST_GUILESS_MAIN(TestFullScreenMachines)
#include "tst_fullscreen_machines.moc"
