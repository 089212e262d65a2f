// The chart axes: round tick steps and numbers in the user's locale, read
// back from the labels a real chart draws on the offscreen platform.

#include "app/ChartAxisTicks.h"
#include "app/FrequencyChart.h"

#include <QGraphicsTextItem>
#include <QLocale>
#include <QValueAxis>
#include <QtTest>

namespace {
// The texts of every label the chart's scene shows.
QStringList shownLabels(QGraphicsView &view)
{
    QStringList texts;
    for (QGraphicsItem *item : view.scene()->items()) {
        // The dynamic_cast skips every scene item that is not a text item, and hidden labels are
        // left out, so a label the chart keeps but does not show cannot satisfy the checks below.
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
            texts.append(text->toPlainText());
    }
    return texts;
}
} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void roundSteps_data();
    void roundSteps();
    void frequencyAxesUseRoundStepsAndTheLocale_data();
    void frequencyAxesUseRoundStepsAndTheLocale();
};

void TestCharts::roundSteps_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("maxIntervals");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    // With step 1 the span would need 10.7 intervals, over the limit of 8; step 2 needs 5.35.
    QTest::newRow("frequency up to 10.7 Hz") << 10.7 << 8 << 2.0 << 0;
    // 10 / 2 gives exactly 5 intervals, so reaching the limit is allowed; only going over it is
    // not.
    QTest::newRow("exactly five intervals") << 10.0 << 5 << 2.0 << 0;
    QTest::newRow("twelve seconds") << 12.0 << 20 << 1.0 << 0;
    QTest::newRow("forty seconds") << 40.0 << 20 << 2.0 << 0;
    QTest::newRow("a minute and a half") << 90.0 << 20 << 5.0 << 0;
    // 1.3 / 0.1 gives 13 intervals, too many for 8; 0.2 gives 6.5 and needs one decimal to print.
    QTest::newRow("below one") << 1.3 << 8 << 0.2 << 1;
    QTest::newRow("hundredths") << 0.04 << 5 << 0.01 << 2;
    // A zero span still expects a step of 1, never 0, and then counts 0 / 1 = 0 intervals.
    QTest::newRow("empty span") << 0.0 << 8 << 1.0 << 0;
}

void TestCharts::roundSteps()
{
    QFETCH(double, span);
    QFETCH(int, maxIntervals);
    QFETCH(double, step);
    QFETCH(int, decimals);
    const double found = ChartAxisTicks::roundStep(span, maxIntervals);
    QVERIFY2(qFuzzyCompare(found, step), qPrintable(QString::number(found)));
    QCOMPARE(ChartAxisTicks::decimalsOf(found), decimals);
    // The 1e-9 slack absorbs rounding in divisions such as 0.04 / 0.01, which need not come out at
    // exactly 4.
    QVERIFY(span / found <= maxIntervals + 1e-9);
}

void TestCharts::frequencyAxesUseRoundStepsAndTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("maxFrequency");
    QTest::addColumn<QStringList>("leftLabels");
    QTest::newRow("German, whole steps") << "de_DE" << 9.69 << QStringList{"0", "2", "4", "6", "8", "10"};
    QTest::newRow("German, tenths") << "de_DE" << 0.5 << QStringList{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0", "1,2", "1,4"};
    QTest::newRow("English, tenths") << "en_GB" << 0.5 << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4"};
}

void TestCharts::frequencyAxesUseRoundStepsAndTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(double, maxFrequency);
    QFETCH(QStringList, leftLabels);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    FrequencyChart chart;
    // The default is restored right after construction, so the labels checked below follow the
    // chosen locale only if the chart keeps the one it was built with.
    QLocale::setDefault(before);
    chart.resize(700, 450);
    // Countdown 3 s: a curve from 3.2 s to 15.4 s ends at 12.4 s of exercise.
    const QList<QPointF> points{{3.2, maxFrequency / 2}, {9.0, maxFrequency}, {15.4, maxFrequency / 3}};
    chart.showCurve(points, points, 3, maxFrequency);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    QCOMPARE(chart.bottomAxis()->min(), 0.0);
    // The curve's 12.4 s of exercise end on an axis that runs up to 13, the next whole second.
    QCOMPARE(chart.bottomAxis()->max(), 13.0);
    // The left axis reaches one above the highest frequency: 9.69 gives 10.69, and 0.5 gives 1.5.
    QCOMPARE(chart.leftAxis()->max(), maxFrequency + 1);
    QStringList bottomLabels;
    for (int s = 0; s <= 13; ++s)
        bottomLabels.append(QString::number(s));
    QStringList shown;
    // Labels appear only once the shown chart has been laid out, so the count is polled.
    QTRY_VERIFY((shown = shownLabels(chart)).size() >= leftLabels.size() + bottomLabels.size());
    for (const QString &label : leftLabels + bottomLabels)
        QVERIFY2(shown.contains(label), qPrintable(label + QStringLiteral(" not in ") + shown.join(QLatin1Char('|'))));
    // Nothing beyond the round ticks: no label at the axis end 10.69 / 1.5.
    const QString end = QLocale(locale).toString(maxFrequency + 1, 'f', 1);
    // The end value is formatted with one decimal in the chosen locale: 10.69 becomes 10,7 in
    // German, and 1.5 stays 1.5 in English.
    QVERIFY2(!shown.contains(end), qPrintable(shown.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
