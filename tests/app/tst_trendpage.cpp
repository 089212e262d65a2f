// The "Verlauf" page of the main window: stored CMJ measurements of an
// athlete drawn over their dates, the table of days in the list's number
// texts, a click on a point selecting the measurement in the list, the
// group view and "Verlauf exportieren".

#include "AppTestBench.h"
#include "ListViewCells.h"
#include "RecordScript.h"

#include "app/MeasurementListView.h"
#include "app/TrendPanel.h"
#include "presentation/ListStore.h"

#include <QChartView>
#include <QCheckBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

QByteArray cmjBlob(double flight)
{
    RecordScript s(true, true);
    s.press(1, 0.2).press(2, 0.2).release(1, 1.0).release(2, 1.0).press(1, 1.0 + flight).press(2, 1.0 + flight);
    return s.blob();
}

bool storeCmj(AppTestBench &bench, long long athlete, const QDateTime &date, double flight)
{
    QSqlQuery q(bench.data->database());
    q.prepare(QStringLiteral("insert into units (ID, REF_ID, NUMMER, DATUM, DATENFELD, RESERVE1) "
                             "values (gen_id(GEN_UNITS_ID, 1), ?, 5, ?, ?, 0)"));
    q.addBindValue(athlete);
    q.addBindValue(date);
    q.addBindValue(cmjBlob(flight));
    if (!q.exec())
        return false;
    bench.data->CommitRetaining();
    return true;
}

} // namespace

class TestTrendPage : public QObject {
    Q_OBJECT
private slots:
    void athleteTrendFollowsTheList();
    void anAthleteWithoutMeasurements();
};

void TestTrendPage::athleteTrendFollowsTheList()
{
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    TForm1 &w = *bench.window;
    w.resize(1366, 768);
    w.show();
    bench.addAthlete(QStringLiteral("Kurz"), QStringLiteral("Eva"));
    const long long berg = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    const QDate day1(2024, 3, 1), day2(2024, 3, 8);
    QVERIFY(storeCmj(bench, berg, QDateTime(day1, QTime(9, 0)), 0.44));
    QVERIFY(storeCmj(bench, berg, QDateTime(day2, QTime(9, 0)), 0.47));
    QVERIFY(storeCmj(bench, berg, QDateTime(day2, QTime(10, 30)), 0.46));
    w.Query1AfterScroll();
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 3);

    w.ResultPages->setCurrentWidget(w.TrendPage);
    TrendPanel &page = *w.TrendPage;
    QCOMPARE(page.pointSeries().size(), size_t(1));
    QScatterSeries *points = page.pointSeries()[0];
    QCOMPARE(points->count(), 3);

    // The points are the list's heights (column "Flughöhe (cm)"), oldest first.
    const auto listHeight = [&](int row) { return ListViewCells::text(w.CMJListView, row, 4).trimmed(); };
    const QLocale locale;
    QCOMPARE(locale.toString(points->at(0).y(), 'f', 2), listHeight(2));
    QCOMPARE(locale.toString(points->at(2).y(), 'f', 2), listHeight(0));

    // The day table: newest day first, tests, best and mean in the list's texts.
    QTreeWidget *days = page.dayTable();
    QCOMPARE(days->topLevelItemCount(), 2);
    QCOMPARE(days->topLevelItem(0)->text(0), locale.toString(day2, QLocale::ShortFormat));
    QCOMPARE(days->topLevelItem(0)->text(1), QStringLiteral("2"));
    QCOMPARE(days->topLevelItem(0)->text(2), listHeight(1)); // 0.47 s is the higher jump
    QCOMPARE(days->topLevelItem(1)->text(2), listHeight(2));

    // A click on the oldest point selects its measurement in the list.
    emit points->clicked(points->at(0));
    QCOMPARE(w.listStore().table(ListKind::Cmj).selectedRow, 2);
    QCOMPARE(ListViewCells::currentRow(w.CMJListView), 2);
    QCOMPARE(bench.data->Query2.FieldByName(QStringLiteral("ID")).value().toLongLong(),
             w.listStore().idAt(ListKind::Cmj, 2));

    // "Verlauf exportieren": the athlete, the columns, the days.
    const QString file = bench.dataDirectory() + QStringLiteral("verlauf.csv");
    w.chooseTrendFile = [&] { return file; };
    page.exportButton()->click();
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral(";Berg;Anna;"));
    QCOMPARE(lines.value(1), QStringLiteral(";Datum;Tests;Bestwert Flughöhe (cm);Mittelwert Flughöhe (cm)"));
    QCOMPARE(lines.value(2).section(QLatin1Char(';'), 1, 3),
             locale.toString(day2, QLocale::ShortFormat) + QStringLiteral(";2;") + listHeight(1));
    QCOMPARE(lines.size(), 5); // heading, columns, two days, the empty rest after the last CR LF

    // The group view: one line per athlete of the athlete list; the athlete
    // without measurements has an empty line.
    page.groupBox()->setChecked(true);
    QCOMPARE(page.pointSeries().size(), size_t(2));
    int drawn = 0;
    for (QScatterSeries *s : page.pointSeries())
        drawn += s->count();
    QCOMPARE(drawn, 3);
    QCOMPARE(days->topLevelItemCount(), 2);
    // Group points stand for no row of the shown list: a click changes nothing.
    emit page.pointSeries()[1]->clicked(page.pointSeries()[1]->count() ? page.pointSeries()[1]->at(0)
                                                                        : page.pointSeries()[0]->at(0));
    QCOMPARE(w.listStore().table(ListKind::Cmj).selectedRow, 2);
}

void TestTrendPage::anAthleteWithoutMeasurements()
{
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    TForm1 &w = *bench.window;
    w.show();
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    w.ResultPages->setCurrentWidget(w.TrendPage);
    QCOMPARE(w.TrendPage->pointSeries().size(), size_t(1));
    QCOMPARE(w.TrendPage->pointSeries()[0]->count(), 0);
    QCOMPARE(w.TrendPage->dayTable()->topLevelItemCount(), 0);
    QCOMPARE(w.TrendPage->chartView()->chart()->title(), QStringLiteral("Keine Messungen"));

}

QTEST_MAIN(TestTrendPage)
#include "tst_trendpage.moc"
