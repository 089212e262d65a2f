// The measurement control's sequences, driven pass by pass with the real
// decoder, a link that hands over queued records and a view that records
// what it is told.
#include "acquisition/Decoder.h"
#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementControlLiveDecoder.h"
#include "RecordScript.h"

#include <QtTest>

#include <limits>

namespace {

class QueueLink : public MeasurementControlLink {
public:
    bool openResult = true;
    int opens = 0;
    // The port number is ignored, and isOpen reports the result of the latest attempt. With
    // openResult false, isOpen stays false after open.
    bool open(int) override { ++opens; m_open = openResult; return openResult; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void rxFlush() override {}
    void txFlush() override {}
    void sendStart() override { commands << QStringLiteral("S0"); }
    void sendStop() override { commands << QStringLiteral("Q0"); }
    void readFrames(const std::function<bool()> &keepGoing,
                    const std::function<void(const _Timer &)> &onRecord) override
    {
        // keepGoing is asked before each record, so records after the one that stopped the control
        // stay in queued. The hopping case checks this.
        while (!queued.isEmpty() && keepGoing())
            onRecord(queued.takeFirst());
    }
    // Records that readFrames delivers, oldest first. Tests append to it before calling pass().
    QList<_Timer> queued;
    // Every start and stop command in the order sent. One measurement that runs to its end gives
    // {"S0", "Q0"}.
    QStringList commands;

private:
    bool m_open = false;
};

class RecordingView final : public MeasurementControlView {
public:
    // Each text gets the colour in force at that moment, so a setTimeRed call only colours the
    // texts that follow it.
    QStringList times;       // "00:03 red"
    bool red = false;
    int stores = 0;
    int retryQuestions = 0;
    // The value askRetryPort returns. While it is true, the control keeps asking and retrying.
    bool retryAnswer = false;
    QStringList messages;
    int beeps = 0;
    int hBeeps = 0;
    // The count InsertNewDataIntoListView returns. The hopping case raises it from 13 to 14
    // between passes to end the series.
    int jumpRows = 0;
    bool running = false;

    bool askRetryPort(const QString &) override { ++retryQuestions; return retryAnswer; }
    void showMessage(const QString &text) override { messages << text; }
    void setStartButtonRunning(bool r) override { running = r; }
    void setTimeText(const QString &text) override { times << text + (red ? " red" : " green"); }
    void setTimeRed(bool r) override { red = r; }
    void setContactCount(int) override {}
    void selectFirstWirbeloRow() override {}
    void ClearQuery2() override {}
    void ShowMehrMessung() override {}
    int InsertNewDataIntoListView() override { return jumpRows; }
    void InsertDataIntoTable() override { ++stores; }
    void playBeep() override { ++beeps; }
    void playHBeep() override { ++hBeeps; }
};

// One queued tick. In the Wirbelo case, 8 ticks give ElapsedTenths 80, so each tick counted there
// is worth ten tenths.
_Timer tick()
{
    return RecordScript::tick();
}

// An event record as the frame reader hands it on (Port reduced).
_Timer record(double seconds, int channel, uint8_t port)
{
    // Seconds become ticks through ticksOf, and the channel is narrowed to uint8_t.
    return RecordScript::make(RecordScript::ticksOf(seconds), uint8_t(channel), port);
}

// Members are built in the order they are declared. Settings and state exist before the decoder,
// the decoder before live, and link, live and view before control, which takes references to them.
// Reordering them would hand over references to objects not yet built.
struct Bench {
    AppSettings settings;
    MeasurementState state;
    Decoder decoder{state, settings};
    MeasurementControlLiveDecoder live{decoder, settings};
    QueueLink link;
    RecordingView view;
    MeasurementControl control{settings, link, live, view};

    // One firing of Timer2, with no tick unless one was queued. In the CMJ case, 7 such passes
    // give ElapsedTenths 7.
    void pass() { control.Timer2_HiTimer(); }
    void tickPass()
    {
        // The tick is queued first so that the same pass reads it.
        link.queued << tick();
        pass();
    }
};

} // namespace

class TestMeasurementControl : public QObject {
    Q_OBJECT
private slots:
    void wirbeloTimeDisplayAndEnd();
    void countdownSignal_data();
    void countdownSignal();
    void wirbeloStoppedDuringCountdownIsNotStored();
    void portErrorRetryAndCancel();
    void sidewaysFalseStartEndsAtNextTick();
    void sidewaysCountsTicksOnlyOnceStarted();
    void cmjEndsWhenFlightFound();
    void jumpQuietTimeAndHoppingTarget();
    void elapsedTenthsStartsAtZeroInEveryMode();
    void extremeSettingsNeitherOverflowNorRunForever_data();
    void extremeSettingsNeitherOverflowNorRunForever();
};

// With countdown 3 and exercise 5, the time counts down in red, turns green at zero, counts up,
// and the measurement ends on tick 8.
void TestMeasurementControl::wirbeloTimeDisplayAndEnd()
{
    Bench b;
    b.settings.Modus = 1;
    b.settings.CountDown = 3;
    b.settings.Sekunden = 5;
    b.control.SpeedButton1Click();
    QVERIFY(b.control.isRunning());
    QCOMPARE(b.view.times.last(), QStringLiteral("00:03 red"));
    QCOMPARE(b.link.commands, QStringList{QStringLiteral("S0")});
    b.view.times.clear();
    for (int i = 0; i < 7; ++i) {
        b.tickPass();
        QVERIFY(b.control.isRunning());
    }
    // Ticks 1 and 2 show 00:02 and 00:01 in red. Tick 3 reaches 00:00 and is already green. Ticks
    // 4 to 7 count the exercise from 1 to 4.
    QCOMPARE(b.view.times, (QStringList{"00:02 red", "00:01 red", "00:00 green", "00:01 green",
                                        "00:02 green", "00:03 green", "00:04 green"}));
    b.tickPass(); // tick 8 = countdown + exercise
    QVERIFY(!b.control.isRunning());
    QVERIFY(!b.control.Timer2().isActive());
    // 8 ticks × 10 = 80 tenths.
    QCOMPARE(b.control.ElapsedTenths(), 80);
    QCOMPARE(b.view.stores, 1);
    QCOMPARE(b.link.commands, (QStringList{"S0", "Q0"}));
    QVERIFY(!b.link.isOpen());
    QVERIFY(b.view.times.contains(QStringLiteral("00:05 green")));
    // After 00:05, the display is reset to 00:00 once the measurement has ended.
    QCOMPARE(b.view.times.last(), QStringLiteral("00:00 green"));
    QCOMPARE(b.view.hBeeps, 1);
}

// The signal comes when 3 s of countdown remain. Countdown 3 leaves 3 at once, and countdown 5
// leaves 3 after two ticks.
void TestMeasurementControl::countdownSignal_data()
{
    QTest::addColumn<int>("countdown");
    QTest::addColumn<int>("ticksBeforeSignal");
    QTest::newRow("countdown 3: first pass") << 3 << 0;
    QTest::newRow("countdown 5: after the second tick") << 5 << 2;
}

void TestMeasurementControl::countdownSignal()
{
    QFETCH(int, countdown);
    QFETCH(int, ticksBeforeSignal);
    Bench b;
    b.settings.Modus = 1;
    b.settings.CountDown = countdown;
    b.settings.Sekunden = 5;
    b.control.SpeedButton1Click();
    for (int i = 0; i < ticksBeforeSignal; ++i) {
        b.tickPass();
        QCOMPARE(b.view.beeps, 0);
    }
    // A pass without a tick is enough to give the signal.
    b.pass();
    QCOMPARE(b.view.beeps, 1);
    // Neither a further pass nor a further tick repeats it.
    b.pass();
    b.tickPass();
    QCOMPARE(b.view.beeps, 1); // once per measurement

    // Sound off: no countdown signal at all.
    Bench quiet;
    // Modus is left at its default here, so the quiet case does not depend on Wirbelo.
    quiet.settings.TonAn = false;
    quiet.settings.CountDown = 3;
    quiet.control.SpeedButton1Click();
    quiet.pass();
    QCOMPARE(quiet.view.beeps, 0);
}

void TestMeasurementControl::wirbeloStoppedDuringCountdownIsNotStored()
{
    Bench b;
    b.settings.Modus = 1;
    b.settings.CountDown = 3;
    b.control.SpeedButton1Click();
    // 25 passes without any tick. If each of these passes added a tenth on top of the ticks, the
    // total would reach 32 and break the bound of 30 below.
    for (int i = 0; i < 25; ++i)
        b.pass();
    b.tickPass();
    b.tickPass(); // 2 s: ElapsedTenths follows the ticks
    b.pass();
    b.pass();
    b.pass();
    b.pass();
    b.pass(); // 2.5 s
    // Stopped before the 3 s countdown is over, so nothing is stored.
    b.control.SpeedButton1Click();
    QVERIFY(!b.control.isRunning());
    QVERIFY(b.control.ElapsedTenths() <= 30);
    QCOMPARE(b.view.stores, 0);
}

void TestMeasurementControl::portErrorRetryAndCancel()
{
    Bench b;
    // Every open fails and the retry question is answered no. The single question ends the start,
    // and neither the timer nor a command is started.
    b.link.openResult = false;
    b.view.retryAnswer = false;
    b.control.SpeedButton1Click();
    QCOMPARE(b.view.retryQuestions, 1);
    QVERIFY(!b.control.isRunning());
    QVERIFY(!b.control.Timer2().isActive());
    QVERIFY(b.link.commands.isEmpty());

    // OK tries again, as often as it is answered; the third attempt opens.
    struct FlakyLink : QueueLink {
        int failures = 2;
        bool open(int n) override { return failures-- > 0 ? false : QueueLink::open(n); }
    };
    Bench retry;
    FlakyLink flaky;
    retry.view.retryAnswer = true;
    // A separate control that uses flaky instead of retry.link. retry.control takes no part in
    // this.
    MeasurementControl control(retry.settings, flaky, retry.live, retry.view);
    control.SpeedButton1Click();
    QCOMPARE(retry.view.retryQuestions, 2);
    QVERIFY(control.isRunning());
    QCOMPARE(flaky.commands, QStringList{QStringLiteral("S0")});
}

void TestMeasurementControl::sidewaysFalseStartEndsAtNextTick()
{
    Bench b;
    b.settings.Modus = 4;
    b.control.SpeedButton1Click();
    // Both records come in the same pass. The control keeps running until the next tick.
    b.link.queued << record(0.2, 1, 0) << record(0.3, 2, 1); // start on both mats
    b.pass();
    QVERIFY(b.control.isRunning());
    b.tickPass();
    // The false start ends with the high beep and the start-conditions message, and nothing is
    // stored.
    QVERIFY(!b.control.isRunning());
    QCOMPARE(b.view.hBeeps, 1);
    QCOMPARE(b.view.messages, QStringList{MeasurementControl::startConditionsText()});
    QCOMPARE(b.view.stores, 0);
}

void TestMeasurementControl::sidewaysCountsTicksOnlyOnceStarted()
{
    Bench b;
    b.settings.Modus = 4;
    // SekundenSeit = 2 is the length of the sideways exercise. The ticks before the start must not
    // count against it.
    b.settings.SekundenSeit = 2;
    b.control.SpeedButton1Click();
    b.link.queued << record(0.2, 1, 2); // on mat 1
    b.pass();
    b.tickPass();
    b.tickPass();
    // Two ticks have passed but none is counted, because the measurement has not started.
    QCOMPARE(b.control.TickCount(), 0);
    QVERIFY(b.control.isRunning());
    // Leaves mat 1, lands on mat 2, leaves it: both free with the fourth record.
    b.link.queued << record(2.1, 1, 3) << record(2.3, 2, 1) << record(2.5, 2, 3);
    b.pass();
    QVERIFY(b.state.Seitliches.Messung_Gestartet);
    b.tickPass();
    // The first tick after the start shows 00:01. The second reaches SekundenSeit and ends the
    // measurement with 20 tenths.
    QCOMPARE(b.view.times.last(), QStringLiteral("00:01 green"));
    b.tickPass();
    QVERIFY(!b.control.isRunning());
    QCOMPARE(b.control.ElapsedTenths(), 20);
    QCOMPARE(b.view.stores, 1);
}

void TestMeasurementControl::cmjEndsWhenFlightFound()
{
    Bench b;
    b.settings.Modus = 5;
    b.control.SpeedButton1Click();
    // On mat 1 at 0.2 s, off at 0.6 s, back at 1.0 s. The landing completes a flight, which sets
    // Done.
    b.link.queued << record(0.2, 1, 2) << record(0.6, 1, 3) << record(1.0, 1, 2);
    b.pass();
    QVERIFY(b.state.Cmj.Done);
    QVERIFY(b.control.isRunning()); // the end comes with the next tick
    b.tickPass();
    QVERIFY(!b.control.isRunning());
    QCOMPARE(b.view.stores, 1);

    Bench airborne;
    airborne.settings.Modus = 5;
    airborne.control.SpeedButton1Click();
    // The first record is the athlete leaving the mat before any landing. The measurement ends at
    // the first tick with one message and nothing stored.
    airborne.link.queued << record(0.2, 1, 3) << record(0.4, 1, 2);
    airborne.tickPass();
    QVERIFY(!airborne.control.isRunning());
    QCOMPARE(airborne.view.messages.size(), 1);
    QCOMPARE(airborne.view.stores, 0);
}

void TestMeasurementControl::jumpQuietTimeAndHoppingTarget()
{
    Bench b;
    b.settings.Modus = 2;
    b.settings.AbbruchT = 4;
    // applyAbbruchT must follow the change to AbbruchT. Timer1's interval is then 4 × 1000 = 4000
    // ms.
    b.control.applyAbbruchT();
    b.control.SpeedButton1Click();
    QVERIFY(!b.control.Timer1().isActive()); // no event, no time-out
    b.link.queued << record(0.3, 1, 2);
    b.pass();
    QVERIFY(b.control.Timer1().isActive());
    QCOMPARE(b.control.Timer1().interval(), 4000);
    // Called directly as if Timer1 had fired. This ends the jump measurement and stores it.
    b.control.Timer1Timer();
    QVERIFY(!b.control.isRunning());
    QCOMPARE(b.view.stores, 1);

    Bench hop;
    hop.settings.Modus = 6;
    // With HoppingCount 10, a view row count of 13 keeps the series running and 14 ends it.
    hop.settings.HoppingOptions = 1;
    hop.settings.HoppingCount = 10;
    hop.control.SpeedButton1Click();
    hop.view.jumpRows = 13;
    hop.link.queued << record(0.3, 1, 2) << record(0.5, 1, 3);
    hop.pass();
    QVERIFY(hop.control.isRunning());
    hop.view.jumpRows = 14;
    hop.link.queued << record(0.8, 1, 2) << record(1.0, 1, 3);
    hop.pass();
    // The stop came at the landing record, so the takeoff record at 1.0 s is still queued.
    QVERIFY(!hop.control.isRunning());
    // The stop ended the frame loop: the record after the stopping one stays unread.
    QCOMPARE(hop.link.queued.size(), 1);
}

void TestMeasurementControl::elapsedTenthsStartsAtZeroInEveryMode()
{
    Bench b;
    b.settings.Modus = 5;
    b.control.SpeedButton1Click();
    for (int i = 0; i < 7; ++i)
        b.pass();
    b.control.SpeedButton1Click();
    // 7 passes without ticks give 7 tenths.
    QCOMPARE(b.control.ElapsedTenths(), 7);
    b.settings.Modus = 4;
    b.control.SpeedButton1Click();
    b.pass();
    b.pass();
    b.control.SpeedButton1Click();
    // 2, not 9, so the second start began again from zero.
    QCOMPARE(b.control.ElapsedTenths(), 2); // its own passes only
}

void TestMeasurementControl::extremeSettingsNeitherOverflowNorRunForever_data()
{
    // Values the settings file never yields (it keeps each value in its
    // range), but the control must survive them all the same; under the
    // sanitizers any signed overflow fails the run.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("endsAtFirstTick");
    // The extremes used for the countdown and the exercise times.
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    QTest::newRow("Wirbelo, both at INT_MAX") << 1 << max << max << false;
    QTest::newRow("Wirbelo, countdown INT_MIN") << 1 << min << 5 << true;
    QTest::newRow("Wirbelo, negative exercise time") << 1 << 0 << -5 << true;
    QTest::newRow("Wirbelo, exercise INT_MIN") << 1 << 3 << min << true;
    QTest::newRow("sideways, negative exercise time") << 4 << 3 << -5 << true;
    QTest::newRow("sideways, exercise INT_MAX") << 4 << 3 << max << false;
}

void TestMeasurementControl::extremeSettingsNeitherOverflowNorRunForever()
{
    QFETCH(int, mode);
    QFETCH(int, countdown);
    QFETCH(int, seconds);
    QFETCH(bool, endsAtFirstTick);
    Bench b;
    b.settings.Modus = mode;
    b.settings.CountDown = countdown;
    // The same value is used for both exercise times, so each row covers both Wirbelo and
    // sideways.
    b.settings.Sekunden = seconds;
    b.settings.SekundenSeit = seconds;
    b.settings.AbbruchT = std::numeric_limits<int>::max();
    b.control.applyAbbruchT();
    // AbbruchT × 1000 would not fit in an int for INT_MAX. All the same, the interval must come
    // out positive.
    QVERIFY(b.control.Timer1().interval() > 0);
    b.control.SpeedButton1Click();
    QVERIFY(b.control.isRunning());
    b.pass();
    // Events arrive between the first pass and the tick, so each mode has input to decode under
    // the extreme settings.
    b.link.queued << record(0.3, 1, 2) << record(0.5, 2, 0) << record(0.8, 1, 1);
    b.pass();
    b.tickPass();
    QCOMPARE(b.control.isRunning(), !endsAtFirstTick);
    // Rows still running are stopped by hand, so every row ends with the control stopped.
    if (b.control.isRunning())
        b.control.SpeedButton1Click();
    QVERIFY(!b.control.isRunning());
}

QTEST_GUILESS_MAIN(TestMeasurementControl)
#include "tst_measurementcontrol.moc"
