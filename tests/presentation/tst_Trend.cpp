// The trend over time: the key figure of each mode against the list texts it
// stands for, best, mean and the table of days, the group view and the
// extra CSV.

#include "Measurements.h"
#include "RecordScript.h"

#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/NumberFormat.h"
#include "presentation/Trend.h"
#include "reports/TrendCsv.h"
#include "settings/AppSettings.h"

#include <QtTest>

namespace {

// German locale for every number in the test, so list texts carry a decimal comma ("33,25") and
// number() parses them back with the same locale.
const QLocale German(QLocale::German, QLocale::Germany);

// Jumps on both feet with the given flight times (support 0.2 s each).
RecordScript jumpsWithFlights(const std::vector<double> &flights)
{
    RecordScript s(true, true);
    s.tot(1).release(1, 1.0).release(2, 1.0);
    // The first take-off is the release at 1.0 s, so the first landing comes one flight later; for
    // flights {0.47, 0.512} both feet land at 1.47 s.
    double t = 1.0 + flights.front();
    for (size_t i = 0; i < flights.size(); ++i) {
        // Support time grows by 13 ms per jump: 0.18 s, 0.193 s, 0.206 s and so on.
        const double support = 0.18 + 0.013 * double(i);
        // Both feet land together at t and leave together after the support time, so every jump is
        // a two-footed landing.
        s.tot(uint16_t(10 + i)).press(1, t).press(2, t).release(1, t + support).release(2, t + support);
        // The next landing is this landing plus support plus the next flight; for {0.47, 0.512}
        // that is 1.47 + 0.18 + 0.512 = 2.162 s.
        t += support + (i + 1 < flights.size() ? flights[i + 1] : 0.6);
    }
    return s;
}

RecordScript sidewaysJumps(int jumps)
{
    // Starts standing on mat 1; each jump leaves one mat and lands on the other 0.15 s later, one
    // jump every 0.45 s.
    RecordScript s;
    s.press(1, 0.5);
    double t = 1.0;
    for (int i = 0; i < jumps; ++i) {
        // from alternates 1, 2, 1, … and 3 - from is always the other mat.
        const int from = 1 + i % 2;
        s.release(from, t).press(3 - from, t + 0.15);
        t += 0.45;
    }
    return s;
}

RecordScript cmjJump(double flight)
{
    RecordScript s(true, true);
    // Stands on both mats from 0.2 s, takes off with both feet at 1.0 s and lands with both after
    // the given flight time.
    s.press(1, 0.2).press(2, 0.2).release(1, 1.0).release(2, 1.0).press(1, 1.0 + flight).press(2, 1.0 + flight);
    return s;
}

double number(const QString &text)
{
    bool ok = false;
    // On a failed parse only a warning is logged and the parsed value is still returned, so a bad
    // text shows up as a failing comparison further on.
    const double v = NumberFormat::parse(text, German, &ok);
    if (!ok)
        qWarning() << "not a number:" << text;
    return v;
}

// Mean of a column of the jump-list rows that show a value.
double columnMean(const std::vector<ListRow> &rows, int column)
{
    double sum = 0;
    int n = 0;
    for (const ListRow &r : rows) {
        // Rows with a blank cell in this column are skipped, not counted as zero, so they neither
        // lower the mean nor raise n.
        if (r.subItems.value(column).trimmed().isEmpty())
            continue;
        sum += number(r.subItems.value(column));
        ++n;
    }
    // With no row showing a value the mean is 0, which the later first > 0 check rejects.
    return n ? sum / n : 0;
}

TrendPoint point(const QDateTime &date, std::optional<double> first, std::optional<double> second = std::nullopt)
{
    // std::nullopt stands for a figure the list row does not show; the second figure defaults to
    // none.
    return {date, {first, second}};
}

} // namespace

class TestTrend : public QObject {
    Q_OBJECT
private slots:
    void keyFiguresAreTheListTexts_data();
    void keyFiguresAreTheListTexts();
    void bestMeanAndDays();
    void oneOrNoMeasurement();
    void groupSeriesPerAthlete();
    void trendCsvLines();

private:
    // Default settings shared by the evaluator, the lists and the jump list, so all three compute
    // with the same options.
    AppSettings m_settings;
};

void TestTrend::keyFiguresAreTheListTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<int>("reserve1");
    // Only the frequency row stores a non-zero Reserve1 (130); the other modes store 0.
    QTest::newRow("1 frequency") << 1 << steadyStepping(0.5, 80).blob() << 130;
    QTest::newRow("2 single jump") << 2 << jumpsWithFlights({0.47, 0.512}).blob() << 0;
    QTest::newRow("3 series") << 3 << jumpsWithFlights({0.41, 0.457, 0.503, 0.39, 0.43}).blob() << 0;
    QTest::newRow("4 sideways") << 4 << sidewaysJumps(17).blob() << 0;
    QTest::newRow("5 cmj") << 5 << cmjJump(0.4567).blob() << 0;
    QTest::newRow("6 hopping") << 6 << jumpsWithFlights({0.31, 0.333, 0.35, 0.297, 0.41, 0.36, 0.38, 0.3}).blob() << 0;
}

void TestTrend::keyFiguresAreTheListTexts()
{
    // Each key figure is the number the list shows for the measurement; for
    // a series the mean of its jump list, for hopping its averages row.
    QFETCH(int, mode);
    QFETCH(QByteArray, blob);
    QFETCH(int, reserve1);
    // A single stored measurement with a fixed ID and timestamp; the trend point must carry
    // exactly this timestamp.
    StoredMeasurement row;
    row.ID = 7;
    row.Nummer = mode;
    row.Datum = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    row.Datenfeld = blob;
    row.Reserve1 = reserve1;
    const std::vector<StoredMeasurement> rows{row};
    const MeasurementLists lists(m_settings, German);
    const Mode m = modeOf(mode);
    MeasurementState state;
    // Evaluating fills state, which the series and hopping cases read through JumpList::build, so
    // this has to run before the switch.
    Evaluator(m_settings).ShowAuswertung(row, m, state);

    ListBuildResult built;
    double first = 0, second = 0;
    bool hasSecond = true;
    switch (m) {
    case Mode::Wirbelo:
        built = lists.wirbeloList(rows, m);
        // Wirbelo takes its two figures from sub-items 1 and 2 of the only list row.
        first = number(built.rows.at(0).subItems[1]);
        second = number(built.rows.at(0).subItems[2]);
        break;
    case Mode::NtgSingle:
        built = lists.ntgList(rows, m);
        // For the single jump the first figure is sub-item 7 and the second sub-item 6, the
        // reverse of the column order.
        first = number(built.rows.at(0).subItems[7]);
        second = number(built.rows.at(0).subItems[6]);
        break;
    case Mode::NtgSeries: {
        built = lists.ntgList(rows, m);
        const JumpListResult jumps = JumpList::build(state, m, m_settings, German);
        // A series has no single cell for its figure: the expected values are the means of
        // jump-list columns 3 and 2 over the rows that show them.
        first = columnMean(jumps.rows, 3);
        second = columnMean(jumps.rows, 2);
        break;
    }
    case Mode::Hopping: {
        built = lists.ntgList(rows, m);
        const JumpListResult jumps = JumpList::build(state, m, m_settings, German);
        // Hopping figures come from the jump list's averages row; without one the test stops here.
        QVERIFY(jumps.averages);
        first = number(jumps.averages->subItems[3]);
        second = number(jumps.averages->subItems[2]);
        break;
    }
    case Mode::Sideways:
        built = lists.sidewaysList(rows, m);
        first = number(built.rows.at(0).subItems[2]);
        // Sideways and CMJ have one figure only, so the trend point's second figure must be empty.
        hasSecond = false;
        break;
    case Mode::Cmj:
        built = lists.cmjList(rows, m);
        first = number(built.rows.at(0).subItems[3]);
        hasSecond = false;
        break;
    }
    // The list builds one trend point per list row.
    QCOMPARE(built.trend.size(), built.rows.size());
    const TrendPoint &p = built.trend.at(0);
    QCOMPARE(p.date, row.Datum);
    QVERIFY(p.figures.first);
    // Guards against a failed parse or an empty column producing 0 and still matching.
    QVERIFY(first > 0);
    QCOMPARE(*p.figures.first, first);
    QCOMPARE(p.figures.second.has_value(), hasSecond);
    if (hasSecond)
        QCOMPARE(*p.figures.second, second);
}

void TestTrend::bestMeanAndDays()
{
    // List order (newest first); two tests on 5 March, one on 1 and 9 March,
    // one without a figure (a hopping row with fewer than five jumps).
    const std::vector<TrendPoint> points = {
        point(QDateTime(QDate(2024, 3, 9), QTime(10, 0)), 31.5, 2.5),
        point(QDateTime(QDate(2024, 3, 5), QTime(16, 0)), 33.25, 2.25),
        point(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), 30.0, 2.75),
        point(QDateTime(QDate(2024, 3, 3), QTime(9, 0)), std::nullopt),
        point(QDateTime(QDate(2024, 3, 1), QTime(9, 0)), 28.75, 2.0),
    };
    // Hopping has two figures, mean jump height and mean efficiency, hence two series.
    const TrendData t = Trend::athlete(Mode::Hopping, points, German);
    QCOMPARE(t.figureNames, QStringList({QStringLiteral("Ø Sprunghöhe (cm)"), QStringLiteral("Ø Effizienz")}));
    QCOMPARE(t.series.size(), size_t(2));

    const TrendSeries &height = t.series[0];
    // The point without a figure yields no sample: five points give four samples.
    QCOMPARE(height.samples.size(), size_t(4));
    // Oldest first, each with the list row it stands for.
    QCOMPARE(height.samples.front().row, 4);
    QCOMPARE(height.samples.back().row, 0);
    // Best is the highest value, 33.25, and row is its index in the newest-first input list (1).
    QVERIFY(height.best);
    QCOMPARE(height.best->value, 33.25);
    QCOMPARE(height.best->row, 1);
    // Mean over the four values: (31.5 + 33.25 + 30.0 + 28.75) / 4 = 123.5 / 4 = 30.875.
    QCOMPARE(*height.mean, (31.5 + 33.25 + 30.0 + 28.75) / 4);
    // Best is taken per series: efficiency peaks at 2.75 on row 2, not on the row of the best
    // height.
    QCOMPARE(t.series[1].best->row, 2);

    // Date and test count, then a best and a mean column per figure: 2 + 2 × 2 = 6.
    QCOMPARE(t.dayColumns.size(), 6);
    QCOMPARE(t.dayColumns.mid(0, 3), QStringList({QStringLiteral("Datum"), QStringLiteral("Tests"),
                                                  QStringLiteral("Bestwert Ø Sprunghöhe (cm)")}));
    // Four distinct dates (9, 5, 3 and 1 March), listed newest first, so index 1 is 5 March.
    QCOMPARE(t.days.size(), size_t(4));
    const ListRow &fifth = t.days[1];
    QCOMPARE(fifth.caption, German.toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    // 5 March has two tests: height best 33.25, mean (33.25 + 30.0) / 2 = 31.625 shown as "31,63";
    // efficiency best 2.75, mean 2.5 shown as "2,50".
    QCOMPARE(fifth.subItems, QStringList({QStringLiteral("2"), QStringLiteral("33,25"), QStringLiteral("31,63"),
                                          QStringLiteral("2,75"), QStringLiteral("2,50")}));
    // A day whose only test shows no figure still counts the test.
    QCOMPARE(t.days[2].subItems, QStringList({QStringLiteral("1"), QString(), QString(), QString(), QString()}));
    // The last day row is the oldest date.
    QCOMPARE(t.days.back().caption, German.toString(QDate(2024, 3, 1), QLocale::ShortFormat));

    // Correct contacts are whole numbers; their mean gets one decimal.
    const TrendData sideways = Trend::athlete(
        Mode::Sideways, {point(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), 17), point(QDateTime(QDate(2024, 3, 5), QTime(8, 0)), 20)},
        German);
    QCOMPARE(sideways.series.size(), size_t(1));
    // 17 and 20 on one day give the best "20" and the mean (17 + 20) / 2 = 18.5, shown as "18,5".
    QCOMPARE(sideways.days.at(0).subItems, QStringList({QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("18,5")}));
}

void TestTrend::oneOrNoMeasurement()
{
    const TrendData none = Trend::athlete(Mode::Cmj, {}, German);
    // Even with no points a CMJ trend keeps its one series, empty, with no best, no mean and no
    // days.
    QCOMPARE(none.series.size(), size_t(1));
    QVERIFY(none.series[0].samples.empty());
    QVERIFY(!none.series[0].best);
    QVERIFY(!none.series[0].mean);
    QVERIFY(none.days.empty());

    const TrendData one = Trend::athlete(Mode::Cmj, {point(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), 41.27)}, German);
    // A single point is both the best and the mean.
    QCOMPARE(one.series[0].best->value, 41.27);
    QCOMPARE(*one.series[0].mean, 41.27);
    QCOMPARE(one.days.size(), size_t(1));
    QCOMPARE(one.days[0].subItems, QStringList({QStringLiteral("1"), QStringLiteral("41,27"), QStringLiteral("41,27")}));
}

void TestTrend::groupSeriesPerAthlete()
{
    const TrendData empty = Trend::group(Mode::Wirbelo, {}, German);
    QVERIFY(empty.series.empty());
    QVERIFY(empty.days.empty());
    // An empty group still names its figure; the group view for Wirbelo shows only "Max Hz".
    QCOMPARE(empty.figureNames, QStringList({QStringLiteral("Max Hz")}));

    const QDateTime d1(QDate(2024, 3, 1), QTime(9, 0)), d2(QDate(2024, 3, 8), QTime(9, 0));
    const TrendData g = Trend::group(Mode::Wirbelo,
                                     {{QStringLiteral("Berg, Anna"), {point(d2, 7.5, 6.0), point(d1, 7.0, 5.5)}},
                                      {QStringLiteral("Adler, Bert"), {}},
                                      {QStringLiteral("Kurz, Eva"), {point(d2, 8.25, 6.5)}}},
                                     German);
    // Series keep the order in which athletes are given ("Berg" before "Adler"), and an athlete
    // without points still gets one.
    QCOMPARE(g.series.size(), size_t(3));
    QCOMPARE(g.series[0].name, QStringLiteral("Berg, Anna"));
    QCOMPARE(g.series[0].samples.size(), size_t(2));
    // Samples run oldest first, so d1's 7.0 comes before d2's 7.5.
    QCOMPARE(g.series[0].samples.front().value, 7.0);
    // Group points stand for no row of the current list.
    QCOMPARE(g.series[0].samples.front().row, -1);
    QVERIFY(g.series[1].samples.empty());
    // Days merge the points of all athletes by date: d1 and d2 give two rows.
    QCOMPARE(g.days.size(), size_t(2));
    // Newest day first, 8 March: two tests by two athletes, best 8.25, mean (7.5 + 8.25) / 2 =
    // 7.875 shown as "7,88".
    QCOMPARE(g.days[0].subItems, QStringList({QStringLiteral("2"), QStringLiteral("8,25"), QStringLiteral("7,88")}));
}

void TestTrend::trendCsvLines()
{
    const TrendData t = Trend::athlete(
        Mode::Cmj, {point(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), 41.27), point(QDateTime(QDate(2024, 3, 1), QTime(9, 0)), 39.5)},
        German);
    const CsvWriter csv = TrendCsv::lines({QStringLiteral("Müller; Sohn"), QStringLiteral("Jan"), QStringLiteral("01.02.2003")}, t);
    // Every line starts with an empty field; the name containing a semicolon is quoted, and day
    // rows use the short German date with two decimals.
    QCOMPARE(csv.lines(),
             QStringList({QStringLiteral(";\"Müller; Sohn\";Jan;01.02.2003"),
                          QStringLiteral(";Datum;Tests;Bestwert Flughöhe (cm);Mittelwert Flughöhe (cm)"),
                          QStringLiteral(";05.03.24;1;41,27;41,27"), QStringLiteral(";01.03.24;1;39,50;39,50")}));
    QVERIFY(!csv.needsUtf8());
}

QTEST_GUILESS_MAIN(TestTrend)
#include "tst_Trend.moc"
