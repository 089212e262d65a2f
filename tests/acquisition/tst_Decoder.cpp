/*
 * Checks Decoder against scripted timer records. Each test builds a Fixture of settings,
 * measurement state and a RecordingView, feeds records through InsertNewData and compares the
 * resulting state and view calls. RecordScript produces presses and releases per channel at given
 * seconds or ticks; the tick arithmetic used here implies 57600 ticks per second. Data-driven
 * tests list their cases in a _data slot whose columns the test slot reads with QFETCH.
 */
#include "RecordScript.h"

#include "acquisition/Decoder.h"

#include <QTest>

namespace {

// Records only what the tests inspect: played signals, the last contact label, and chart points
// split by the red flag; the other view calls do nothing.
struct RecordingView : DecoderView {
    int signalCount = 0;
    int lastLabel = -1;
    int redPoints = 0;
    int bluePoints = 0;
    void matIndicator(int, bool) override {}
    void contactLabel(int count) override { lastLabel = count; }
    void playSignal() override { ++signalCount; }
    void contactChartPoint(int, double, bool red) override { red ? ++redPoints : ++bluePoints; }
    void clearCharts() override {}
};

struct Fixture {
    AppSettings settings;
    MeasurementState state;
    RecordingView view;
    // Declared after the members it is given, so state, settings and view are constructed before
    // the decoder that refers to them.
    Decoder decoder{state, settings, &view};

    // The countdown defaults to 3; MakeAllClear runs after mode and countdown are set, and it
    // keeps the countdown, as makeAllClearResetsFreeFlags checks.
    Fixture(int mode, int countdown = 3)
    {
        decoder.setCurrentMode(modeOf(mode));
        decoder.setCountdown(countdown);
        decoder.MakeAllClear();
    }
    void feed(const RecordScript &s)
    {
        for (const auto &r : s.records())
            decoder.InsertNewData(r);
    }
};

} // namespace

class TestDecoder : public QObject {
    Q_OBJECT
private slots:
    void debounceFilter_data();
    void debounceFilter();
    void firstTwoRecordsUntested();
    void contactCountCountdownBoundary_data();
    void contactCountCountdownBoundary();
    void replayTimeLimitFromReserve1();
    void jumpModesUseFixedTimeLimit();
    void pressTimeRoundedToFourDecimals();
    void roundedEventTimeTiesToEven_data();
    void roundedEventTimeTiesToEven();
    void bothFeetFormOneSupportPhase();
    void contactWithoutSupportPhaseGetsNoTag();
    void liftPhasesDependOnMode();
    void sidewaysCorrectContactAndStart();
    void sidewaysFalseStart_data();
    void sidewaysFalseStart();
    void cmjFlightRule_data();
    void cmjFlightRule();
    void cmjSignalsOnlyLive();
    void makeAllClearResetsFreeFlags();
    void convertTime_data();
    void convertTime();
};

void TestDecoder::debounceFilter_data()
{
    QTest::addColumn<int>("debounceMs");
    QTest::addColumn<long long>("releaseAfterTicks");
    QTest::addColumn<bool>("accepted");
    // 30 ms is exactly 1728 ticks: the test is "<=", so exactly the debounce time is rejected.
    QTest::newRow("exactly debounce time") << 30 << 1728LL << false;
    QTest::newRow("one tick more") << 30 << 1729LL << true;
    QTest::newRow("one tick less") << 30 << 1727LL << false;
    // With debounce 0 even a one-tick contact passes, since 1 is above 0.
    QTest::newRow("no debounce") << 0 << 1LL << true;
}

void TestDecoder::debounceFilter()
{
    QFETCH(int, debounceMs);
    QFETCH(long long, releaseAfterTicks);
    QFETCH(bool, accepted);
    Fixture f(2);
    f.settings.Entprellzeit = debounceMs;
    RecordScript s;
    s.press(1, 0.5).release(1, 1.0); // the two untested records
    // 1.5 s are 86400 ticks; the release follows releaseAfterTicks later.
    const long long press = RecordScript::ticksOf(1.5);
    s.pressTicks(1, press).releaseTicks(1, press + releaseAfterTicks);
    f.feed(s);
    // Rejected records stay in RawRecords; only AcceptedRecords and the contacts built from them
    // lose the release.
    QCOMPARE(f.state.RawRecords.size(), size_t(4));
    QCOMPARE(f.state.AcceptedRecords.size(), accepted ? size_t(4) : size_t(3));
    QCOMPARE(f.state.KontakteLinks.size(), accepted ? size_t(2) : size_t(1));
}

void TestDecoder::firstTwoRecordsUntested()
{
    // Two presses in a row are both accepted; the second discards the open
    // contact. Then the 30 ms example: release 20 ms after a press is
    // rejected, the following press repeats the accepted state and is
    // rejected too, the release 200 ms after the press is accepted.
    Fixture f(2);
    RecordScript s;
    s.press(1, 0.2).press(1, 0.3).release(1, 1.0);
    s.press(1, 1.5).release(1, 1.52).press(1, 1.6).release(1, 1.7);
    f.feed(s);
    // Of seven records the release at 1.52 and the press at 1.6 are rejected, leaving five, all on
    // channel 1.
    QCOMPARE(f.state.RawRecords.size(), size_t(7));
    QCOMPARE(f.state.AcceptedRecords.size(), size_t(5));
    QCOMPARE(f.state.ChannelRecords1.size(), size_t(5));
    // The release at 1.0 closes no contact (the double press discarded it).
    QCOMPARE(f.state.KontakteLinks.size(), size_t(1));
    // The one contact runs from the press at 1.5 to the accepted release at 1.7, so the rejected
    // pair leaves no trace in it.
    QCOMPARE(f.state.KontakteLinks[0].Start, 1.5);
    QCOMPARE(f.state.KontakteLinks[0].Stop, 1.7);
}

void TestDecoder::contactCountCountdownBoundary_data()
{
    QTest::addColumn<double>("pressAt");
    QTest::addColumn<int>("counted");
    QTest::newRow("2.9 s in the countdown") << 2.9 << 0;
    QTest::newRow("3.0 s exercise start") << 3.0 << 1;
}

void TestDecoder::contactCountCountdownBoundary()
{
    QFETCH(double, pressAt);
    QFETCH(int, counted);
    // Mode 1, live, with a 3 second countdown: a press counts only at or after 3.0 s, so the one
    // at 1.0 s never does.
    Fixture f(1, 3);
    f.decoder.setLive();
    RecordScript s;
    s.press(2, 1.0).release(2, 1.2).press(2, pressAt).release(2, pressAt + 0.05);
    f.feed(s);
    QCOMPARE(f.state.KontaktAnzahl, counted);
    QCOMPARE(f.state.KontakteRechts.size(), size_t(2)); // the phase is built either way
    QCOMPARE(f.view.lastLabel, counted);
}

void TestDecoder::replayTimeLimitFromReserve1()
{
    Fixture f(1, 3);
    f.decoder.setReplay(60);
    RecordScript s;
    // Three contacts; the two ending by 6.0 s are decoded, and the one starting at 6.05 s lies
    // beyond the limit.
    s.press(1, 4.0).release(1, 4.1).press(1, 5.95).release(1, 6.0).press(1, 6.05).release(1, 6.1);
    f.feed(s);
    QCOMPARE(f.state.TimeLimit, 60);
    QCOMPARE(f.state.KontaktAnzahl, 2);
    QCOMPARE(f.state.KontakteLinks.size(), size_t(2));
    QCOMPARE(f.state.KontakteLinks.back().Stop, 6.0);
    // Records after the limit are kept but not decoded.
    QCOMPARE(f.state.AcceptedRecords.size(), size_t(6));
    QCOMPARE(f.state.PressTime1, 0.0);
}

void TestDecoder::jumpModesUseFixedTimeLimit()
{
    // Mode 3 ignores the replay value: TimeLimit is 10000, and a contact at 500 s is still
    // decoded.
    Fixture f(3, 3);
    f.decoder.setReplay(60);
    RecordScript s;
    s.press(1, 500.0).release(1, 500.2);
    f.feed(s);
    QCOMPARE(f.state.TimeLimit, 10000);
    QCOMPARE(f.state.KontakteLinks.size(), size_t(1));
}

void TestDecoder::pressTimeRoundedToFourDecimals()
{
    Fixture f(1);
    f.feed(RecordScript().press(1, 1.218663));
    QCOMPARE(f.state.PressTime1, 1.2187);
}

void TestDecoder::roundedEventTimeTiesToEven_data()
{
    QTest::addColumn<long long>("ticks");
    QTest::addColumn<double>("expected");
    // 72 ticks are exactly 0.00125 s, 216 ticks exactly 0.00375 s.
    QTest::newRow("tie down to even") << 72LL << 0.0012;
    QTest::newRow("tie up to even") << 216LL << 0.0038;
    QTest::newRow("below tie") << 71LL << 0.0012;
    QTest::newRow("1.218663 s") << 70195LL << 1.2187;
    // 70195 + 65535 = 135730 ticks are 2.356424 s, rounded to 2.3564.
    QTest::newRow("with overflow") << 70195LL + 65535LL << 2.3564;
    // Timer counts whose 32-bit sum wraps (a damaged blob) give a negative
    // time; its ties go to even as well: -29054.98875 s -> -29054.9888.
    QTest::newRow("negative tie to even") << 2621399944LL << -29054.9888;
    // Below zero the nearest value is taken too, not the one toward zero:
    // -113619 ticks are -1.97255208 s.
    QTest::newRow("negative to nearest") << 4294853677LL << -1.9726;
}

void TestDecoder::roundedEventTimeTiesToEven()
{
    QFETCH(long long, ticks);
    QFETCH(double, expected);
    // Each row builds one record from its tick count and checks its rounded event time.
    QCOMPARE(roundedEventTime(RecordScript::make(ticks, 1, 0)), expected);
}

void TestDecoder::bothFeetFormOneSupportPhase()
{
    Fixture f(2);
    RecordScript s;
    // Although tot(8) comes before the releases, the phase and both contacts carry 7.
    s.tot(7).press(1, 1.000).press(2, 1.010).tot(8).release(1, 1.200).release(2, 1.220);
    // The first press of channel 1 as first record marks channel 2 free.
    f.feed(s);
    QCOMPARE(f.state.Stuetzphasen.size(), size_t(1));
    const Hoch_ &p = f.state.Stuetzphasen[0];
    QCOMPARE(p.Start, 1.0);
    QCOMPARE(p.Stop, TimerRecord::eventTime(s.records()[3]));
    QCOMPARE(p.Tag, 7);
    QCOMPARE(f.state.KontakteLinks.size(), size_t(1));
    QCOMPARE(f.state.KontakteRechts.size(), size_t(1));
    QCOMPARE(f.state.KontakteLinks[0].Tag, 7);
    QCOMPARE(f.state.KontakteRechts[0].Tag, 7);
    QCOMPARE(f.state.KontakteRechts[0].Time, 1.22 - 1.01);
}

void TestDecoder::contactWithoutSupportPhaseGetsNoTag()
{
    Fixture f(1);
    // Mode 1 builds no support phase, so the right contact gets NoSupportPhaseTag even though
    // tot(5) came first.
    f.feed(RecordScript().tot(5).press(2, 1.0).release(2, 1.1));
    QVERIFY(f.state.Stuetzphasen.empty());
    QCOMPARE(f.state.KontakteRechts.size(), size_t(1));
    QCOMPARE(f.state.KontakteRechts[0].Tag, NoSupportPhaseTag);
}

void TestDecoder::liftPhasesDependOnMode()
{
    // Starting on the mats: in the jump modes channel 1's first release
    // yields a lift phase at its next press; channel 2's does not; mode 1 neither.
    RecordScript s(true, true);
    s.tot(3).release(1, 1.0).release(2, 1.0).press(1, 1.5).press(2, 1.5);
    // A fresh Fixture per mode, so nothing carries over between the two runs of the same script.
    for (int mode : {1, 2}) {
        Fixture f(mode);
        f.feed(s);
        QCOMPARE(f.state.HubLinks.size(), mode == 1 ? size_t(0) : size_t(1));
        QVERIFY(f.state.HubRechts.empty());
        if (mode == 2) {
            QCOMPARE(f.state.HubLinks[0].Start, 1.0);
            // Start 1.0 and Time 0.5 come from the release at 1.0 and the press at 1.5; mode 2
            // also plots exactly one red chart point.
            QCOMPARE(f.state.HubLinks[0].Time, 0.5);
            QCOMPARE(f.state.HubLinks[0].Tag, 2);
            QCOMPARE(f.view.redPoints, 1);
        }
    }
}

void TestDecoder::sidewaysCorrectContactAndStart()
{
    Fixture f(4);
    // On mat 1, leave it, land on mat 2, leave it.
    std::vector<_Timer> recs = {RecordScript::make(5000, 1, 2), RecordScript::make(60000, 1, 3),
                                RecordScript::make(80000, 2, 1), RecordScript::make(100000, 2, 3)};
    // Only the first three records go in, so the state can be checked before mat 2 is left.
    for (size_t i = 0; i < 3; ++i)
        f.decoder.InsertNewData(recs[i]);
    QCOMPARE(f.state.Seitliches.Anzahl_Richtiger_Kontakte, 1);
    QCOMPARE(f.state.Seitliches.Matte2_Data.size(), size_t(1));
    QCOMPARE(f.state.Seitliches.Matte2_Data[0].Start, roundedEventTime(recs[2]));
    QVERIFY(!f.state.Seitliches.Messung_Gestartet);
    QVERIFY(!f.state.Seitliches.Falscher_Start);
    QCOMPARE(f.view.lastLabel, 1);
    f.decoder.InsertNewData(recs[3]);
    QVERIFY(f.state.Seitliches.Messung_Gestartet);
    QCOMPARE(f.state.Seitliches.Matte2_Data[0].Stop, roundedEventTime(recs[3]));
    // Landing again on mat 2 (the mat just left) is not a correct contact.
    f.decoder.InsertNewData(RecordScript::make(120000, 2, 1));
    QCOMPARE(f.state.Seitliches.Anzahl_Richtiger_Kontakte, 1);
    QCOMPARE(f.view.signalCount, 1); // live start of the counted part
}

void TestDecoder::sidewaysFalseStart_data()
{
    QTest::addColumn<int>("firstPort");
    QTest::addColumn<bool>("falseStart");
    // Port values as the rows name them: 0 both mats, 3 no mat, 2 mat 1, 1 mat 2; only a start on
    // exactly one mat is not false.
    QTest::newRow("both mats") << 0 << true;
    QTest::newRow("no mat") << 3 << true;
    QTest::newRow("mat 1") << 2 << false;
    QTest::newRow("mat 2") << 1 << false;
}

void TestDecoder::sidewaysFalseStart()
{
    QFETCH(int, firstPort);
    QFETCH(bool, falseStart);
    Fixture f(4);
    f.decoder.InsertNewData(RecordScript::make(1000, 1, uint8_t(firstPort)));
    QVERIFY(!f.state.Seitliches.Falscher_Start); // decided when the second record arrives
    // The second record comes on channel 2 with the bit of value 2 flipped; port 2 becomes 0 and 3
    // becomes 1.
    f.decoder.InsertNewData(RecordScript::make(30000, 2, uint8_t(firstPort ^ 2)));
    QCOMPARE(f.state.Seitliches.Falscher_Start, falseStart);
}

void TestDecoder::cmjFlightRule_data()
{
    QTest::addColumn<int>("firstFlightMs");
    QTest::addColumn<bool>("done");
    QTest::addColumn<double>("flight");
    QTest::newRow("79 ms discarded, next flight decides") << 79 << true << 0.4;
    QTest::newRow("81 ms accepted") << 81 << true << 0.081;
    QTest::newRow("80 ms exactly accepted") << 80 << true << 0.080;
}

void TestDecoder::cmjFlightRule()
{
    QFETCH(int, firstFlightMs);
    QFETCH(bool, done);
    QFETCH(double, flight);
    Fixture f(5);
    const long long off = RecordScript::ticksOf(1.0);
    // 576 / 10 ticks per millisecond in integer arithmetic: 79 ms give 4550 ticks, 81 ms give 4665
    // (4665.6 truncated).
    const long long land = off + firstFlightMs * 576 / 10;
    RecordScript s(true, true);
    // Channel 1 leaves at 0.9 s and channel 2 at off; channel 1 lands at land, channel 2 20 ms
    // later.
    s.release(1, 0.9).releaseTicks(2, off).pressTicks(1, land).press(2, land / 57600.0 + 0.02);
    // A second jump: the later release at 2.1 and the press at 2.5 give the 0.4 s flight used when
    // the first flight is discarded.
    s.release(1, 2.0).release(2, 2.1).press(1, 2.5);
    // Bouncing after a valid landing changes nothing.
    s.release(1, 2.7).press(1, 2.8);
    f.feed(s);
    QCOMPARE(f.state.Cmj.Done, done);
    QVERIFY(!f.state.Cmj.StartViolated);
    // A tolerance rather than an exact compare, because the truncated 4665 ticks are 0.080990 s,
    // not 0.081.
    QVERIFY(qAbs(f.state.Cmj.FlugzeitCMJ - flight) < 1e-4);
}

void TestDecoder::cmjSignalsOnlyLive()
{
    RecordScript s(true, true);
    s.release(1, 0.9).release(2, 1.0).press(1, 1.5);
    for (bool live : {true, false}) {
        Fixture f(5);
        // Replay with 0 is the non-live run; the same script gives two signals live and none in
        // replay.
        live ? f.decoder.setLive() : f.decoder.setReplay(0);
        f.feed(s);
        QVERIFY(f.state.Cmj.Done);
        QCOMPARE(f.view.signalCount, live ? 2 : 0); // take-off and landing
    }
    // Starting in the air violates the start; nothing else happens.
    Fixture f(5);
    f.feed(RecordScript(true, false).release(1, 1.0).press(1, 1.5).release(1, 2.0).press(1, 2.5));
    QVERIFY(f.state.Cmj.StartViolated);
    QVERIFY(!f.state.Cmj.Done);
    QVERIFY(!f.state.Cmj.InTheAir);
}

void TestDecoder::makeAllClearResetsFreeFlags()
{
    Fixture f(2);
    f.feed(RecordScript().press(1, 1.0).release(1, 1.2));
    QVERIFY(f.state.ChannelFree1);
    f.state.Cmj.FlugzeitCMJ = 0.3;
    // Clears both free flags and the raw records, but neither the CMJ flight time nor the
    // countdown of 3.
    f.decoder.MakeAllClear();
    QVERIFY(!f.state.ChannelFree1);
    QVERIFY(!f.state.ChannelFree2);
    QVERIFY(f.state.RawRecords.empty());
    QCOMPARE(f.state.Cmj.FlugzeitCMJ, 0.3); // only overwritten by a new flight
    QCOMPARE(f.decoder.countdown(), 3);
}

void TestDecoder::convertTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Whole minutes and seconds: 75.9 s gives 01:15 with the fraction dropped, negative times show
    // 00:00, and 3600 s stays 60:00 rather than turning into hours.
    QTest::newRow("75.9") << 75.9 << "01:15";
    QTest::newRow("-0.5") << -0.5 << "00:00";
    QTest::newRow("3600") << 3600.0 << "60:00";
    QTest::newRow("0") << 0.0 << "00:00";
}

void TestDecoder::convertTime()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(ConvertTime(seconds, 2), text);
}

QTEST_GUILESS_MAIN(TestDecoder)
#include "tst_Decoder.moc"
