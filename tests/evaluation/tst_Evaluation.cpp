/*
 * Tests the evaluation core directly, with no device or database. Stored measurements built from
 * RecordScript are replayed by Evaluator::ShowAuswertung into a MeasurementState.
 * MeasurementLists, JumpList and WirbeloEvaluation then turn that state into list rows, jump
 * tables, frequency points and smoothed curves. The tests fix the exact numbers and localized
 * texts for each mode, check the Wirbelo frequency search against a contact-by-contact scan, and
 * check the stable merge of left and right contacts. They also check that a replay does not depend
 * on earlier evaluations, and that list builds give the same rows, state and masked timing log at
 * any thread count, whether rows are handed in all at once or one by one.
 */
#include "Measurements.h"

#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/ListBuild.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/WirbeloEvaluation.h"

#include <QTest>
#include <QRegularExpression>
#include <random>
#include <thread>

namespace {

// QStringList::mid returns fewer items when the row is shorter, so a missing column shows up as a
// shorter list in the compare.
QStringList values(const ListRow &r, int from, int count)
{
    return r.subItems.mid(from, count);
}

// Everything an evaluation shows, for comparing two evaluations.
QString fingerprint(const MeasurementState &s, const ListRow &row)
{
    // Doubles are written with 17 significant digits, so even the smallest difference changes the
    // text. Two evaluations match only if caption, subitems, every support phase and every contact
    // agree.
    QString out = row.caption + QLatin1Char('|') + row.subItems.join(QLatin1Char('|'));
    for (const auto &p : s.Stuetzphasen)
        out += QStringLiteral("|S%1,%2").arg(p.Start, 0, 'g', 17).arg(p.Stop, 0, 'g', 17);
    for (const auto &k : s.KontakteAlle)
        out += QStringLiteral("|K%1,%2,%3").arg(k.Start, 0, 'g', 17).arg(k.Stop, 0, 'g', 17).arg(k.Tag);
    return out;
}

// A row of each kind in turn, with measurements that get no list row
// (no records, no support phase) among them.
std::vector<StoredMeasurement> mixedRows(int count, int emptyFirst = 0)
{
    std::vector<StoredMeasurement> rows;
    for (int i = 0; i < emptyFirst; ++i)
        rows.push_back(stored(RecordScript(), 3, 1000 + i));
    RecordScript sideways;
    sideways.press(1, 0.5).release(1, 1.0).press(2, 1.4).release(2, 1.6).press(1, 2.0).release(1, 2.3);
    RecordScript cmj(true, true);
    cmj.release(1, 0.9).release(2, 1.0).press(1, 1.3);
    for (int i = 0; i < count; ++i) {
        // IDs count down from count to 1 and Datum goes back 10 minutes per row, so the rows run
        // newest first, as a list walk reads them.
        const long long id = count - i;
        // Seven kinds in turn, chosen by i % 7: stepping (mode 1), a two-phase jump (2), a jump
        // series in mode 3 or 6, sideways (4), CMJ (5), an empty blob under a changing mode, and
        // one-foot stepping with reserve1 70 and countdown 2.
        switch (i % 7) {
        case 0: rows.push_back(stored(steadyStepping(0.5 + 0.01 * i, 40 + i % 13), 1, id)); break;
        case 1: rows.push_back(stored(jumpSeries(2, 0.2, 0.4 + 0.01 * i), 2, id)); break;
        case 2: rows.push_back(stored(jumpSeries(3 + i % 5, 0.25, 0.4), i % 2 ? 3 : 6, id)); break;
        case 3: rows.push_back(stored(sideways, 4, id)); break;
        case 4: rows.push_back(stored(cmj, 5, id)); break;
        case 5: rows.push_back(stored(RecordScript(), 1 + i % 6, id)); break;
        default: rows.push_back(stored(steadyStepping(0.6, 30, false), 1 + i % 5, id, 70, 2)); break;
        }
        rows.back().Datum = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(-600LL * i);
    }
    return rows;
}

// A list build as text: everything the windows, reports and trend get, the
// timing log with its measured milliseconds masked.
QString describe(const ListBuildResult &r, const Zeitprotokoll &log)
{
    QStringList out;
    for (size_t i = 0; i < r.rows.size(); ++i)
        out << fingerprint(MeasurementState(), r.rows[i]) + QStringLiteral(" id %1").arg(r.ids[i])
                   + QStringLiteral(" trend %1 %2 %3")
                         .arg(r.trend[i].date.toString(Qt::ISODate))
                         .arg(r.trend[i].figures.first.value_or(-1), 0, 'g', 17)
                         .arg(r.trend[i].figures.second.value_or(-1), 0, 'g', 17);
    out << QStringLiteral("current %1 selected %2 details %3 id %4")
               .arg(r.currentIndex).arg(r.selectedRow).arg(r.showDetails).arg(r.state.MeasurementId);
    // The result state is fingerprinted with an empty row, and the figures that only some kinds
    // fill in are appended to it.
    out << fingerprint(r.state, ListRow()) + QStringLiteral(" %1 %2 %3 %4")
                                                 .arg(r.state.MaxFrequenz, 0, 'g', 17)
                                                 .arg(r.state.FrequencyPoints.size())
                                                 .arg(r.state.Cmj.FlugzeitCMJ, 0, 'g', 17)
                                                 .arg(r.state.Seitliches.Anzahl_Richtiger_Kontakte);
    // Durations in the timing log change from run to run, so their digits become #. The number
    // between two arrows in the record lines is masked the same way, so the logs of builds with
    // different thread counts can be compared.
    static const QRegularExpression measured(QStringLiteral("^(MergeData:|InsertKontakt:|HubKontaktBerechnung:|Summe:)\\d+$"));
    static const QRegularExpression datensatz(QStringLiteral("-->\\d+-->"));
    // line is a copy, so replace can change it without touching the log.
    for (QString line : log.lines())
        out << line.replace(measured, QStringLiteral("\\1#")).replace(datensatz, QStringLiteral("-->#-->"));
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestEvaluation : public QObject {
    Q_OBJECT
    AppSettings settings;
    // The C locale uses decimal points. Tests that check localized texts construct their own
    // locale.
    QLocale c = QLocale::c();

private slots:
    void wirbeloSteadyStepping();
    void wirbeloWithoutContacts();
    void wirbeloContactsOnlyInCountdown();
    void wirbeloOneFootOnly();
    void wirbeloDauer_data();
    void wirbeloDauer();
    void linearSearchEqualsDefinition();
    void mergeKeepsLeftBeforeRight();
    void replayIsIndependentOfHistory();
    void replayKeepsChannelBitsOfPort_data();
    void replayKeepsChannelBitsOfPort();
    void singleJumpRow_data();
    void singleJumpRow();
    void singleJumpWithoutLeftContact();
    void jumpList();
    void ntgListNumbersAndSelection();
    void hopping_data();
    void hopping();
    void cmjRow_data();
    void cmjRow();
    void cmjListKeepsLastRowCurrent();
    void sidewaysMeans_data();
    void sidewaysMeans();
    void sidewaysList();
    void smoothedFrequencyCurve_data();
    void smoothedFrequencyCurve();
    void parallelBuildEqualsSequential_data();
    void parallelBuildEqualsSequential();
    void abandonedStreamedBuildStops();
};

void TestEvaluation::wirbeloSteadyStepping()
{
    // 56 contacts from 0.5625 s every 0.125 s: every window holds 9 contacts
    // in 1.125 s, i.e. exactly 8 Hz, so the earliest window after C = 3 wins.
    MeasurementState s;
    // Each contact i closes with contact i + 9, 1.125 s later: 9 / 1.125 = 8 Hz. The last nine
    // contacts have no closing contact, which leaves 56 − 9 = 47 points.
    const auto row = stored(steadyStepping(0.5625, 56), 1, 11, 80);
    Evaluator(settings).ShowAuswertung(row, modeOf(1), s);
    QCOMPARE(s.FrequencyPoints.size(), size_t(47));
    QCOMPARE(s.MaxFrequenz, 8.0);
    // The first closing start above 3 s is contact 20, at 0.5625 + 20 × 0.125 = 3.0625 s. Later
    // windows only tie at 8 Hz, and a tie does not replace the maximum, as
    // linearSearchEqualsDefinition spells out.
    QCOMPARE(s.MaxFrequenzZeit, 3.0625);
    QCOMPARE(s.MittelFrequenz, 8.0);
    QCOMPARE(s.KonLi, 0.0625);
    // 0.1875 equals the 0.25 s between right contacts minus their 0.0625 s length.
    QCOMPARE(s.HubRe, 0.1875);

    const ListRow r = MeasurementLists(settings, c).wirbeloRow(row, s);
    // Times are shown in milliseconds and rounded (62.5 → 63, 187.5 → 188). 12.8 is 100 × 8 /
    // 62.5, the Koeff form given in wirbeloOneFootOnly.
    QCOMPARE(r.subItems, (QStringList{"00:05", "8.00", "8.00", "63", "63", "188", "188", "12.8", "36", "Notiz 11",
                                      "11", "0.063"}));

    // Samples half a second after the start, then at every next whole second.
    QStringList positions, last;
    for (const auto &sample : s.SampleRows)
        positions << WirbeloEvaluation::sampleRowTexts(sample, c).at(1);
    QCOMPARE(positions, (QStringList{"0.50", "1.00", "2.00", "3.00", "4.00", "4.44"}));
    QCOMPARE(WirbeloEvaluation::sampleRowTexts(s.SampleRows.front(), c),
             (QStringList{"1", "0.50", "8.00"}));
}

void TestEvaluation::wirbeloWithoutContacts()
{
    MeasurementState s;
    // A single press at 3.5 s with no release makes no complete contact, so there are no frequency
    // points. There is still one sample row, with empty position and frequency.
    const auto row = stored(RecordScript().press(1, 3.5), 1, 5, 80);
    Evaluator(settings).ShowAuswertung(row, modeOf(1), s);
    QVERIFY(s.FrequencyPoints.empty());
    QCOMPARE(s.SampleRows.size(), size_t(1));
    QCOMPARE(WirbeloEvaluation::sampleRowTexts(s.SampleRows[0], c), (QStringList{"1", "", ""}));
    const ListRow r = MeasurementLists(settings, c).wirbeloRow(row, s);
    QCOMPARE(values(r, 1, 8), (QStringList{"0.00", "0.00", "0", "0", "0", "0", "0.0", "1"}));
    QCOMPARE(r.subItems.at(11), QStringLiteral("-3.000"));

    // An empty blob leaves everything reset, not even the sample row.
    Evaluator(settings).ShowAuswertung(stored(RecordScript(), 1, 6), modeOf(1), s);
    QVERIFY(s.SampleRows.empty());
    QVERIFY(s.RawRecords.empty());
}

void TestEvaluation::wirbeloContactsOnlyInCountdown()
{
    MeasurementState s;
    // 14 contacts at 8 Hz from 0.0625 s. The last one starts at 0.0625 + 13 × 0.125 = 1.6875 s, so
    // no window closes after the 3 s countdown. MaxFrequenz stays 0, while MittelFrequenz still
    // reports 8.
    Evaluator(settings).ShowAuswertung(stored(steadyStepping(0.0625, 14), 1, 1), modeOf(1), s);
    QVERIFY(!s.FrequencyPoints.empty());
    QCOMPARE(s.MittelFrequenz, 8.0);
    QCOMPARE(s.MaxFrequenz, 0.0);
    QCOMPARE(s.KontaktAnzahl, 0);
}

void TestEvaluation::wirbeloOneFootOnly()
{
    MeasurementState s;
    // Channel 1 only, with contacts 0.25 s apart: 4 Hz, and nothing on the right, so KonRe and
    // HubRe stay 0.
    const auto row = stored(steadyStepping(0.5625, 28, false), 1, 1);
    Evaluator(settings).ShowAuswertung(row, modeOf(1), s);
    QVERIFY(s.KonLi > 0);
    QCOMPARE(s.KonRe, 0.0);
    QCOMPARE(s.HubRe, 0.0);
    QCOMPARE(s.MaxFrequenz, 4.0);
    // Koeff from the left contact time alone: 100 * 4 / 62.5.
    QCOMPARE(WirbeloEvaluation::Koeff(s), 6.4);
}

void TestEvaluation::wirbeloDauer_data()
{
    QTest::addColumn<int>("reserve1");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<QString>("dauer");
    // The four contacts are the same in every row, so only reserve1 and countdown change the
    // duration text, down to a negative seconds field.
    QTest::newRow("153 with countdown 3") << 153 << 3 << "00:12";
    QTest::newRow("over a minute") << 930 << 5 << "01:28";
    QTest::newRow("stopped in the countdown") << 20 << 3 << "00:-01";
}

void TestEvaluation::wirbeloDauer()
{
    QFETCH(int, reserve1);
    QFETCH(int, countdown);
    QFETCH(QString, dauer);
    MeasurementState s;
    const auto row = stored(steadyStepping(0.5, 4), 1, 1, reserve1, countdown);
    Evaluator(settings).ShowAuswertung(row, modeOf(1), s);
    QCOMPARE(MeasurementLists(settings, c).wirbeloRow(row, s).subItems.at(0), dauer);
}

void TestEvaluation::linearSearchEqualsDefinition()
{
    // A fixed seed makes the 200 random rounds repeatable.
    std::mt19937 rng(20240305);
    for (int round = 0; round < 200; ++round) {
        MeasurementState s;
        // Countdown 0 to 3, so the rule that x must be greater than Countdown is exercised on both
        // sides.
        s.Countdown = int(rng() % 4);
        // Odd rounds draw gaps up to 0.6 s and even rounds up to 1.6 s, which gives both dense and
        // sparse contact lists.
        std::uniform_real_distribution<double> gap(0.0, round % 2 ? 0.6 : 1.6);
        double t = 0;
        // n may be 0, and then both sides must give no points and a maximum of 0.
        const int n = int(rng() % 60);
        for (int i = 0; i < n; ++i) {
            // Quarter seconds repeat Starts and hit S + 1 exactly.
            t += (rng() % 3 == 0) ? 0.25 * double(rng() % 5) : gap(rng);
            s.KontakteAlle.push_back(Runter_Ex{t, t + 0.05, 0.05, double(1 + rng() % 2), 0});
        }
        // This is the method under test. The loop below rebuilds its result from the definition,
        // one contact at a time, using closingContactByScan.
        WirbeloEvaluation::InsertKontaktIntoFreq(s);

        std::vector<FrequencyPoint> expected;
        double maxF = 0, maxT = 0;
        for (int i = 0; i < n; ++i) {
            const int j = WirbeloEvaluation::closingContactByScan(s.KontakteAlle, i);
            // A contact with no closing contact (j < 0) gives no point, in both the expected list
            // and the tested one.
            if (j < 0)
                continue;
            const double x = s.KontakteAlle[size_t(j)].Start;
            const double f = double(j - i) / (x - s.KontakteAlle[size_t(i)].Start);
            // The strict > keeps the earliest of equal maxima, and only closing starts after the
            // countdown can become the maximum.
            if (f > maxF && x > s.Countdown) {
                maxF = f;
                maxT = x;
            }
            expected.push_back({x, f});
        }
        QCOMPARE(s.FrequencyPoints.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            QCOMPARE(s.FrequencyPoints[k].x, expected[k].x);
            QCOMPARE(s.FrequencyPoints[k].y, expected[k].y);
        }
        QCOMPARE(s.MaxFrequenz, maxF);
        QCOMPARE(s.MaxFrequenzZeit, maxT);
    }
}

void TestEvaluation::mergeKeepsLeftBeforeRight()
{
    MeasurementState s;
    // Both sides have a contact starting at 1.0 s. The merge must put the left one first and set
    // Chan to 1 on left contacts and 2 on right ones.
    s.KontakteLinks = {{1.0, 1.1, 0.1, 1}, {2.0, 2.1, 0.1, 2}};
    s.KontakteRechts = {{0.5, 0.6, 0.1, 3}, {1.0, 1.2, 0.2, 4}};
    WirbeloEvaluation::MergeKontakte(s);
    QCOMPARE(s.KontakteAlle.size(), size_t(4));
    QCOMPARE(s.KontakteAlle[0].Tag, 3);
    QCOMPARE(s.KontakteAlle[1].Tag, 1);
    QCOMPARE(s.KontakteAlle[1].Chan, 1.0);
    QCOMPARE(s.KontakteAlle[2].Tag, 4);
    QCOMPARE(s.KontakteAlle[2].Chan, 2.0);
    // Unsorted input is sorted stably as well.
    s.KontakteLinks = {{2.0, 2.1, 0.1, 1}, {1.0, 1.1, 0.1, 2}};
    s.KontakteRechts = {{1.0, 1.2, 0.2, 3}};
    WirbeloEvaluation::MergeKontakte(s);
    // The left input is out of order. After the stable sort by start, the left 1.0 s contact still
    // comes before the right one.
    QCOMPARE(s.KontakteAlle[0].Tag, 2);
    QCOMPARE(s.KontakteAlle[1].Tag, 3);
    QCOMPARE(s.KontakteAlle[2].Tag, 1);
}

void TestEvaluation::replayIsIndependentOfHistory()
{
    // A measurement that ends with channel 1 free and channel 2 pressed
    // leaves free flags behind; the next evaluation must not see them.
    RecordScript other;
    // Ends with channel 2 pressed and channel 1 released, which leaves ChannelFree1 set in the
    // state (checked below).
    other.press(2, 0.5).press(1, 0.7).release(1, 0.9);
    const auto a = stored(other, 2, 1);
    const auto b = stored(jumpSeries(3, 0.2, 0.4), 3, 2);
    const MeasurementLists lists(settings, c);
    const Evaluator ev(settings);

    MeasurementState fresh, reused;
    // fresh evaluates b once in a new state. reused evaluates b twice, then a, then b again, and
    // must give the same fingerprint each time.
    ev.ShowAuswertung(b, modeOf(3), fresh);
    const QString first = fingerprint(fresh, lists.ntgRow(b, fresh, 1));
    ev.ShowAuswertung(b, modeOf(3), reused);
    ev.ShowAuswertung(b, modeOf(3), reused);
    QCOMPARE(fingerprint(reused, lists.ntgRow(b, reused, 1)), first);
    ev.ShowAuswertung(a, modeOf(3), reused);
    QVERIFY(reused.ChannelFree1);
    ev.ShowAuswertung(b, modeOf(3), reused);
    QCOMPARE(fingerprint(reused, lists.ntgRow(b, reused, 1)), first);
    // Three support phases, one for each jump scripted by jumpSeries(3, ...).
    QCOMPARE(reused.Stuetzphasen.size(), size_t(3));
}

void TestEvaluation::replayKeepsChannelBitsOfPort_data()
{
    // Stray high bits in a stored Port (a damaged blob) must not change what
    // the mode rules see: the records are replayed with Port and 3.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("highBits");
    QTest::newRow("CMJ, clean") << 5 << 0x00;
    QTest::newRow("CMJ, high bits") << 5 << 0xF4;
    QTest::newRow("sideways, clean") << 4 << 0x00;
    QTest::newRow("sideways, high bits") << 4 << 0x0C;
}

void TestEvaluation::replayKeepsChannelBitsOfPort()
{
    QFETCH(int, mode);
    QFETCH(int, highBits);
    RecordScript s(true, true);
    s.release(2, 0.5).release(1, 0.9).press(2, 1.3).release(2, 1.6).press(1, 2.0);
    auto row = stored(s, mode, 1);
    // The byte at offset 5 of each record gets the high bits. 0xF4 and 0x0C leave bits 0 and 1
    // alone, so the replay, which masks Port with 3, must give back the scripted Port values.
    for (qsizetype i = 5; i < row.Datenfeld.size(); i += TimerRecord::RecordSize)
        row.Datenfeld[i] = char(uchar(row.Datenfeld[i]) | highBits);
    MeasurementState st;
    Evaluator(settings).ShowAuswertung(row, modeOf(mode), st);
    QCOMPARE(st.RawRecords.size(), size_t(5));
    for (size_t i = 0; i < 5; ++i)
        QCOMPARE(st.RawRecords[i].Port, s.records()[i].Port);
    if (mode == 5) {
        // Standing on mat 1 at the first record, take-off at 0.9 s, landing at 1.3 s.
        QVERIFY(!st.Cmj.StartViolated);
        QVERIFY(st.Cmj.Done);
        // Take-off at 0.9 s and landing at 1.3 s give a flight of 400.00 ms.
        QCOMPARE(values(MeasurementLists(settings, c).cmjRow(row, st, 1), 2, 1), QStringList{"400.00"});
    } else {
        // Started on mat 1, over to mat 2 and back: two correct contacts.
        QVERIFY(!st.Seitliches.Falscher_Start);
        QVERIFY(st.Seitliches.Messung_Gestartet);
        QCOMPARE(st.Seitliches.Anzahl_Richtiger_Kontakte, 2);
    }
}

void TestEvaluation::singleJumpRow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("C") << "C" << QStringList{"200", "200", "200", "500", "1.25", "30.66"};
    QTest::newRow("German") << "de_DE" << QStringList{"200", "200", "200", "500", "1,25", "30,66"};
}

void TestEvaluation::singleJumpRow()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    MeasurementState s;
    // Two support phases of 0.2 s joined by a 0.5 s flight: 200 ms support and 500 ms flight in
    // the row.
    const auto row = stored(jumpSeries(2, 0.2, 0.5), 2, 3);
    Evaluator(settings).ShowAuswertung(row, modeOf(2), s);
    const MeasurementLists lists(settings, QLocale(locale));
    QCOMPARE(lists.ntgSingleJumpValues(s), texts);
    QCOMPARE(values(lists.ntgRow(row, s, 1), 2, 6), texts);

    // One support phase: no flight, so flight, efficiency and height stay empty.
    Evaluator(settings).ShowAuswertung(stored(jumpSeries(1, 0.2, 0.5), 2, 3), modeOf(2), s);
    QCOMPARE(lists.ntgSingleJumpValues(s).mid(3), (QStringList{"", "", ""}));
    QCOMPARE(lists.ntgSingleJumpValues(s).at(0), QStringLiteral("200"));
}

void TestEvaluation::singleJumpWithoutLeftContact()
{
    // Standing on both mats, leaving both, then jumping on mat 2 only.
    RecordScript s(true, true);
    // Mat 1 is left at 0.5 s and never pressed again. The left support time therefore reads 0,
    // while the right one shows 200 and the flight from 1.7 s to 2.2 s shows 500.
    s.release(1, 0.5).release(2, 1.0).tot(4).press(2, 1.5).release(2, 1.7).tot(5).press(2, 2.2).release(2, 2.4);
    MeasurementState st;
    Evaluator(settings).ShowAuswertung(stored(s, 2, 1), modeOf(2), st);
    const QStringList v = MeasurementLists(settings, c).ntgSingleJumpValues(st);
    QCOMPARE(v.at(1), QStringLiteral("0"));
    QCOMPARE(v.at(2), QStringLiteral("200"));
    QCOMPARE(v.at(3), QStringLiteral("500"));
}

void TestEvaluation::jumpList()
{
    MeasurementState s;
    Evaluator(settings).ShowAuswertung(stored(jumpSeries(2, 0.2, 0.5), 2, 1), modeOf(2), s);
    // The second support phase is still open: empty support time, flight set on row 1.
    s.Stuetzphasen[1].Stop = 0;
    s.Stuetzphasen[1].Time = 0;
    AppSettings single = settings;
    single.EinzelMessung = true;
    // EinzelMessung makes a two-phase jump list stop as a single jump and report a full-screen
    // height.
    const JumpListResult r = JumpList::build(s, modeOf(2), single, c);
    QCOMPARE(r.rows.size(), size_t(2));
    QCOMPARE(r.rows[0].caption, QStringLiteral("1"));
    QCOMPARE(r.rows[0].subItems, (QStringList{"200", "500", "1.25", "30.7", " 200", " 200"}));
    // The open second phase leaves support, flight and the two derived figures empty; the last two
    // columns still show 200.
    QCOMPARE(r.rows[1].subItems, (QStringList{"", "", "", "", " 200", " 200"}));
    QVERIFY(r.stopSingleJump);
    QVERIFY(r.fullScreenHeight);
    QVERIFY(qAbs(*r.fullScreenHeight - 0.3065625) < 1e-9);
    QVERIFY(!r.averages);
    // Hopping never stops as a single jump; without EinzelMessung neither do jumps.
    QVERIFY(!JumpList::build(s, modeOf(6), single, c).stopSingleJump);
    QVERIFY(!JumpList::build(s, modeOf(2), settings, c).stopSingleJump);
}

void TestEvaluation::ntgListNumbersAndSelection()
{
    std::vector<StoredMeasurement> rows = {
        stored(jumpSeries(2, 0.2, 0.5), 2, 30),        // newest: single jump
        stored(RecordScript(), 3, 20),                 // no support phase: no row, keeps its number
        stored(jumpSeries(4, 0.25, 0.4), 3, 10),       // series
        stored(jumpSeries(3, 0.2, 0.4), 2, 5),         // "single" with more than two phases
    };
    const MeasurementLists lists(settings, c);
    // The empty mode-3 measurement gets no row, so three rows come back from four measurements.
    ListBuildResult r = lists.ntgList(rows, Mode::NtgSeries);
    QCOMPARE(r.rows.size(), size_t(3));
    QCOMPARE(r.rows[0].caption, QStringLiteral("4"));
    QCOMPARE(r.rows[1].caption, QStringLiteral("3"));
    QCOMPARE(r.rows[2].caption, QStringLiteral("2"));
    QCOMPARE(r.rows[0].subItems.at(0), QLocale::c().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    QCOMPARE(r.rows[0].subItems.at(1), QStringLiteral("14:07:09"));
    // The series row shows ... in the single-jump columns. The mode-2 row with three phases shows
    // empty texts there.
    QCOMPARE(values(r.rows[1], 2, 6), QStringList(6, QStringLiteral("...")));
    QCOMPARE(values(r.rows[2], 2, 6), QStringList(6, QString()));
    QCOMPARE(r.rows[0].subItems.mid(8), (QStringList{"Notiz 30", "30"}));
    // The first row is selected and current again, with its own evaluation.
    QCOMPARE(r.selectedRow, 0);
    QCOMPARE(r.currentIndex, 0);
    QCOMPARE(r.state.MeasurementId, 30LL);
    QCOMPARE(r.state.Stuetzphasen.size(), size_t(2));
    QVERIFY(!r.showDetails);

    // Without the newest measurement, the first row belongs to the series. currentIndex 1 is its
    // index in rows, after the skipped empty measurement, and a series row shows its details.
    rows.erase(rows.begin());
    r = lists.ntgList(rows, Mode::NtgSeries);
    QCOMPARE(r.currentIndex, 1);
    QVERIFY(r.showDetails);
    QCOMPARE(r.state.Stuetzphasen.size(), size_t(4));

    // No row at all: the last measurement walked stays current.
    r = lists.ntgList({stored(RecordScript(), 3, 7)}, Mode::NtgSeries);
    QVERIFY(r.rows.empty());
    QCOMPARE(r.selectedRow, -1);
    QCOMPARE(r.currentIndex, 0);
}

void TestEvaluation::hopping_data()
{
    QTest::addColumn<int>("supports");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("warning");
    // Of 12 phases, the first two and the last two are left out of the averages, which leaves 8
    // counted jumps. Target 10 gives a warning; target 8 or no target does not.
    QTest::newRow("12 phases, target 10") << 12 << 10 << "8" << "Achtung nur 8 von 10 Sprüngen";
    QTest::newRow("12 phases, no target") << 12 << 0 << "8" << "";
    QTest::newRow("12 phases, target reached") << 12 << 8 << "8" << "";
    QTest::newRow("5 phases") << 5 << 3 << "1" << "Achtung nur 1 von 3 Sprüngen";
    // With fewer than five phases nothing is averaged, so the caption is X and the averages stay
    // empty.
    QTest::newRow("4 phases") << 4 << 10 << "X" << "";
}

void TestEvaluation::hopping()
{
    QFETCH(int, supports);
    QFETCH(int, target);
    QFETCH(QString, caption);
    QFETCH(QString, warning);
    auto row = stored(jumpSeries(supports, 0.2, 0.4), 6, 1);
    // HoppingOpt is set only for a nonzero target; 0 leaves the stored measurement's default.
    if (target)
        row.HoppingOpt = target;
    MeasurementState s;
    Evaluator(settings).ShowAuswertung(row, modeOf(6), s);
    const JumpListResult r = JumpList::build(s, modeOf(6), settings, c);
    QCOMPARE(r.rows.size(), size_t(supports));
    // The first two rows are marked -, and the numbering starts at 1 on the third row.
    QCOMPARE(r.rows[0].caption, QStringLiteral("-"));
    QCOMPARE(r.rows[1].caption, QStringLiteral("-"));
    QCOMPARE(r.rows[2].caption, QStringLiteral("1"));
    QVERIFY(r.averages);
    QCOMPARE(r.averages->caption, caption);
    QCOMPARE(r.warning, warning);
    for (int i = 0; i < supports; ++i) {
        const bool averaged = supports >= 5 && i >= 2 && i < supports - 2;
        // Column 6 marks each averaged row with a dot. value() returns an empty string when the
        // row has no such column.
        QCOMPARE(r.rows[size_t(i)].subItems.value(6), averaged ? QStringLiteral(".") : QString());
    }
    if (supports >= 5)
        QCOMPARE(r.averages->subItems, (QStringList{"200", "400", "0.80", "19.60", "200", "200"}));
    else
        QVERIFY(r.averages->subItems.isEmpty());
}

void TestEvaluation::cmjRow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("C") << "C" << QStringList{"412.00", "20.81"};
    QTest::newRow("German") << "de_DE" << QStringList{"412,00", "20,81"};
}

void TestEvaluation::cmjRow()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    RecordScript s(true, true);
    // The take-off from mat 2 and the landing on mat 1 are given in raw ticks, 23731 apart, so the
    // flight text 412.00 is checked without rounding from seconds.
    s.release(1, 0.9).releaseTicks(2, 57600).pressTicks(1, 57600 + 23731).press(2, 1.5);
    const auto row = stored(s, 5, 9);
    MeasurementState st;
    Evaluator(settings).ShowAuswertung(row, modeOf(5), st);
    QVERIFY(st.Cmj.Done);
    QCOMPARE(values(MeasurementLists(settings, QLocale(locale)).cmjRow(row, st, 1), 2, 2), texts);
}

void TestEvaluation::cmjListKeepsLastRowCurrent()
{
    RecordScript good(true, true);
    good.release(1, 0.9).release(2, 1.0).press(1, 1.3);
    RecordScript shortFlight(true, true);
    // Landing 0.05 s after leaving mat 2 gives a 50 ms flight, below the limit. The good
    // measurement flies from 1.0 s to 1.3 s: 300 ms.
    shortFlight.release(1, 0.9).release(2, 1.0).press(1, 1.05);
    AppSettings strict = settings;
    const std::vector<StoredMeasurement> rows = {stored(good, 5, 2), stored(shortFlight, 5, 1)};
    const ListBuildResult r = MeasurementLists(strict, c).cmjList(rows, Mode::Cmj);
    QCOMPARE(r.rows.size(), size_t(2));
    QCOMPARE(r.rows[0].caption, QStringLiteral("2"));
    QCOMPARE(r.rows[0].subItems.at(2), QStringLiteral("300.00"));
    // A flight below the limit is discarded; the row shows that last flight computed.
    QCOMPARE(r.rows[1].subItems.at(2), QStringLiteral("50.00"));
    // currentIndex stays on the last measurement walked even though its flight was thrown away, so
    // the result state is not Done.
    QCOMPARE(r.currentIndex, 1);
    QVERIFY(!r.state.Cmj.Done);
    QCOMPARE(r.rows[1].subItems.mid(4), (QStringList{"Notiz 1", "1"}));
}

void TestEvaluation::sidewaysMeans_data()
{
    QTest::addColumn<QVector<double>>("contacts"); // start, stop, chan per contact
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("no contacts") << QVector<double>{} << QStringList{"   0", "   0", "   0"};
    QTest::newRow("one mat only") << QVector<double>{1.0, 1.2, 1, 1.5, 1.6, 1} << QStringList{" 150", "   0", "   0"};
    // Mat-1 contacts of 0.2 s each average 200, the single mat-2 contact is 100, and the flights
    // 1.2→1.5 (300) and 1.6→2.0 (400) average 350. Flights count only between different mats,
    // which is why one mat only gives 0 and same mat twice gives only the 400 from 1.6 to 2.0.
    QTest::newRow("alternating") << QVector<double>{1.0, 1.2, 1, 1.5, 1.6, 2, 2.0, 2.2, 1}
                                 << QStringList{" 200", " 100", " 350"};
    // Landing on mat 2 before leaving mat 1 is no flight; the next entry is
    // still compared with mat 1.
    QTest::newRow("overlap") << QVector<double>{1.0, 1.2, 1, 1.1, 1.3, 2, 1.6, 1.7, 1}
                             << QStringList{" 150", " 200", "   0"};
    QTest::newRow("same mat twice") << QVector<double>{1.0, 1.2, 1, 1.5, 1.6, 1, 2.0, 2.2, 2}
                                    << QStringList{" 150", " 200", " 400"};
}

void TestEvaluation::sidewaysMeans()
{
    QFETCH(QVector<double>, contacts);
    QFETCH(QStringList, texts);
    MeasurementState s;
    // Each full triple adds one contact whose length is stop − start; a leftover partial triple is
    // dropped.
    for (int i = 0; i + 2 < contacts.size(); i += 3)
        s.KontakteAlle.push_back({contacts[i], contacts[i + 1], contacts[i + 1] - contacts[i], contacts[i + 2], 0});
    StoredMeasurement row;
    // The row comes from a default StoredMeasurement, so the means in columns 3 to 5 come from the
    // hand-built KontakteAlle.
    QCOMPARE(values(MeasurementLists(settings, c).sidewaysRow(row, s, 1), 3, 3), texts);
}

void TestEvaluation::sidewaysList()
{
    // The device reports standing on mat 1, then over to mat 2 and back:
    // two correct contacts.
    RecordScript s;
    s.press(1, 0.5).release(1, 1.0).press(2, 1.4).release(2, 1.6).press(1, 2.0).release(1, 2.3);
    // The empty mode-4 measurement is the newest. Unlike ntgList, it still gets a row here, and it
    // stays selected and current, so the result state is that of ID 3.
    std::vector<StoredMeasurement> rows = {stored(RecordScript(), 4, 3), stored(s, 4, 2)};
    const ListBuildResult r = MeasurementLists(settings, c).sidewaysList(rows, Mode::Sideways);
    QCOMPARE(r.rows.size(), size_t(2));
    QCOMPARE(r.rows[0].caption, QStringLiteral("2"));
    // Two correct contacts. Mat-1 contacts of 0.5 s and 0.3 s average 400, the mat-2 contact is
    // 200, and both flights (1.0→1.4 and 1.6→2.0) are 400.
    QCOMPARE(values(r.rows[1], 2, 4), (QStringList{"2", " 400", " 200", " 400"}));
    QCOMPARE(r.rows[1].subItems.at(7), QStringLiteral("2"));
    QCOMPARE(r.selectedRow, 0);
    QCOMPARE(r.currentIndex, 0);
    QCOMPARE(r.state.MeasurementId, 3LL);
}

void TestEvaluation::smoothedFrequencyCurve_data()
{
    QTest::addColumn<QList<double>>("ys"); // at x = 0, 1, 2, ...
    QTest::addColumn<bool>("onTheLine");   // every point stays on y = line through the input
    QTest::newRow("constant") << QList<double>{5, 5, 5, 5, 5} << true;
    QTest::newRow("straight line") << QList<double>{1, 3, 5, 7} << true;
    QTest::newRow("two points") << QList<double>{4, 8} << true;
    QTest::newRow("one spike") << QList<double>{0, 0, 6, 0, 0} << false;
}

void TestEvaluation::smoothedFrequencyCurve()
{
    QFETCH(QList<double>, ys);
    QFETCH(bool, onTheLine);
    std::vector<FrequencyPoint> raw;
    for (int i = 0; i < ys.size(); ++i)
        raw.push_back(FrequencyPoint{double(i), ys[i]});
    const std::vector<FrequencyPoint> curve = WirbeloEvaluation::smoothedCurve(raw);

    // Four points per span of the padded control points, and the last point.
    QCOMPARE(curve.size(), std::size_t((raw.size() + 1) * 4 + 1));
    // It begins and ends exactly on the measured ends (the ends are repeated three times).
    QCOMPARE(curve.front().x, raw.front().x);
    QCOMPARE(curve.front().y, raw.front().y);
    QCOMPARE(curve.back().x, raw.back().x);
    QCOMPARE(curve.back().y, raw.back().y);
    // Slope of the straight line through the first and last input; only the rows marked onTheLine
    // use it.
    const double slope = (ys.last() - ys.first()) / double(ys.size() - 1);
    double highest = -1;
    for (size_t i = 0; i < curve.size(); ++i) {
        const FrequencyPoint &p = curve[i];
        if (i > 0)
            QVERIFY(p.x >= curve[i - 1].x); // never runs backwards
        if (onTheLine)
            QVERIFY(qAbs(p.y - (ys.first() + slope * p.x)) < 1e-9);
        highest = std::max(highest, p.y);
    }
    if (!onTheLine) {
        // A single spike is flattened to 2/3 of its height, but not removed.
        QCOMPARE(highest, 4.0);
    }
    // Fewer than two points are shown as they are.
    QCOMPARE(WirbeloEvaluation::smoothedCurve({FrequencyPoint{1, 2}}).size(), std::size_t(1));
}

void TestEvaluation::parallelBuildEqualsSequential_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("emptyFirst");
    QTest::addColumn<int>("threads");
    // Each thread count runs three inputs: 150 mixed rows, 40 empty rows followed by 9 mixed ones,
    // and 40 empty rows only.
    for (int threads : {2, 3, 7, 64}) {
        QTest::addRow("mixed, %d threads", threads) << 150 << 0 << threads;
        // The first row with a list row comes after the first blocks of rows.
        QTest::addRow("first rows empty, %d threads", threads) << 9 << 40 << threads;
        QTest::addRow("only empty rows, %d threads", threads) << 0 << 40 << threads;
    }
    QTest::addRow("no rows") << 0 << 0 << 4;
    QTest::addRow("one row") << 1 << 0 << 4;
}

void TestEvaluation::parallelBuildEqualsSequential()
{
    QFETCH(int, count);
    QFETCH(int, emptyFirst);
    QFETCH(int, threads);
    const std::vector<StoredMeasurement> rows = mixedRows(count, emptyFirst);
    // Made-up database times of 0 to 4 ms per row. They are passed to the Wirbelo list and to each
    // streamed add, so both ways of building see the same times.
    std::vector<qint64> databaseMilliseconds;
    for (size_t i = 0; i < rows.size(); ++i)
        databaseMilliseconds.push_back(qint64(i % 5));
    // streamed: the rows are handed in one by one, as the cursor reads them,
    // while the build's threads already evaluate the first ones.
    auto build = [&](int kind, size_t threadCount, bool streamed) {
        MeasurementLists lists(settings, QLocale(QStringLiteral("de_DE")));
        lists.setThreads(threadCount);
        Zeitprotokoll log;
        log.Add(QStringLiteral("before"));
        lists.setZeitprotokoll(&log);
        // kind is the mode number: 1 is Wirbelo, 2 is Ntg built in NtgSeries mode, 4 is Sideways,
        // and any other value is Cmj.
        const MeasurementLists::Kind list = kind == 1   ? MeasurementLists::Kind::Wirbelo
                                            : kind == 2 ? MeasurementLists::Kind::Ntg
                                            : kind == 4 ? MeasurementLists::Kind::Sideways
                                                        : MeasurementLists::Kind::Cmj;
        const Mode mode = kind == 2 ? Mode::NtgSeries : modeOf(kind);
        ListBuildResult r;
        std::vector<StoredMeasurement> handedIn;
        if (streamed) {
            ListBuild b(lists, list, mode);
            for (size_t i = 0; i < rows.size(); ++i) {
                b.add(rows[i], databaseMilliseconds[i]);
                if (i % 7 == 0)
                    std::this_thread::yield(); // the reader is sometimes slower than the threads
            }
            r = b.finish();
            // rows() returns the measurements that were handed in; the ID list below must match
            // the input order.
            handedIn = b.rows();
        } else {
            switch (kind) {
            case 1: r = lists.wirbeloList(rows, Mode::Wirbelo, databaseMilliseconds); break;
            case 2: r = lists.ntgList(rows, Mode::NtgSeries); break;
            case 4: r = lists.sidewaysList(rows, Mode::Sideways); break;
            default: r = lists.cmjList(rows, Mode::Cmj); break;
            }
            handedIn = rows;
        }
        QString ids;
        for (const StoredMeasurement &m : handedIn)
            ids += QString::number(m.ID) + QLatin1Char(' ');
        // Result, masked log and IDs are joined into one text, so any difference shows in a single
        // compare.
        return describe(r, log) + QLatin1Char('\n') + ids;
    };
    for (int kind : {1, 2, 4, 5}) {
        // The reference is the build with one thread and all rows at once. Every other thread
        // count and the streamed builds must give the same text.
        const QString sequential = build(kind, 1, false);
        if (kind == 1) // every row walked shows in the timing log
            QCOMPARE(sequential.count(QStringLiteral("Datensatz:")), int(rows.size()));
        QCOMPARE(build(kind, size_t(threads), false), sequential);
        QCOMPARE(build(kind, size_t(threads), true), sequential);
        QCOMPARE(build(kind, 1, true), sequential);
    }
}

// A build left before its end (the cursor failed while reading) stops its
// threads, which may be waiting for rows, and keeps nothing running.
void TestEvaluation::abandonedStreamedBuildStops()
{
    const std::vector<StoredMeasurement> rows = mixedRows(40);
    MeasurementLists lists(settings, QLocale(QStringLiteral("de_DE")));
    lists.setThreads(4);
    // Builds that received 0, 5, 16 or all 40 rows are destroyed without finish(), so the
    // destructor has to stop threads that may still be waiting for rows.
    for (size_t handedIn : {size_t(0), size_t(5), size_t(16), rows.size()}) {
        ListBuild b(lists, MeasurementLists::Kind::Ntg, Mode::NtgSeries);
        for (size_t i = 0; i < handedIn; ++i)
            b.add(rows[i]);
    } // returns only when every thread of the build has stopped
    // A build with nothing handed in gives the empty list.
    ListBuild empty(lists, MeasurementLists::Kind::Wirbelo, Mode::Wirbelo);
    const ListBuildResult r = empty.finish();
    QVERIFY(r.rows.empty());
    // An empty finish gives currentIndex -1, while ntgList over a single empty-blob measurement
    // keeps 0.
    QCOMPARE(r.currentIndex, -1);
    QVERIFY(empty.rows().empty());
}

QTEST_GUILESS_MAIN(TestEvaluation)
#include "tst_Evaluation.moc"
