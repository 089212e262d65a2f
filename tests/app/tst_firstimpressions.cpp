// What a new operator meets in the main window: Enter only for the window,
// the shown measurement marked in its list, the averages list in Hopping
// only, every column within reach at the common screen sizes, and the first
// start's hint and greyed start button. Real database, simulated device,
// offscreen platform.

#include "AppTestBench.h"
#include "ListViewCells.h"

#include "acquisition/MeasurementControl.h"
#include "app/AppFonts.h"
#include "app/AveragesListView.h"
#include "app/MeasurementListView.h"
#include "app/SimulationOption.h"
#include "app/StartHint.h"
#include "presentation/ModeTable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Stores a measurement of the built-in athlete of a mode, as if it had been
// measured at the given time.
void storeUnit(AppTestBench &bench, long long athlete, int nummer, const QDateTime &datum)
{
    const int scriptMode = nummer == 2 ? 2 : nummer;
    // DATENFELD gets the records AppTestBench::expectedRecords derives from the built-in athlete's
    // script, so a stored row carries real records for the lists to show.
    const QByteArray records = AppTestBench::expectedRecords(SimulatedDevice::builtInAthlete(scriptMode));
    QSqlQuery q(bench.data->database());
    q.prepare(QStringLiteral("insert into units (ID, REF_ID, NUMMER, DATUM, DATENFELD, RESERVE1, COUNTDOWN) "
                             "values (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(bench.data->nextGeneratorValue(QStringLiteral("GEN_UNITS_ID")));
    q.addBindValue(athlete);
    q.addBindValue(nummer);
    q.addBindValue(datum);
    q.addBindValue(records);
    // RESERVE1 80 and COUNTDOWN 3 are the same for every row; the tests here look at which row is
    // listed and selected, not at these values.
    q.addBindValue(80);
    q.addBindValue(3);
    // A failing QVERIFY only returns from this helper; the caller goes on, but the test is already
    // marked failed.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // Committed so that the window's queries, reloaded afterwards through Query1AfterScroll, can
    // read the new rows.
    bench.data->CommitRetaining();
}

// The list a mode shows its measurements in, and the column of the ID.
const QAbstractItemView *listOf(const TForm1 &w, int mode, int *idColumn)
{
    // Modes 2, 3 and 6 all show their measurements in ListView2; each list keeps the ID in a
    // different column, and idColumn is set on every path.
    switch (mode) {
    case 1: *idColumn = 11; return w.ListView4; // caption + sub-item 10
    case 4: *idColumn = 8; return w.ListView5;
    case 5: *idColumn = 6; return w.CMJListView;
    default: *idColumn = 10; return w.ListView2;
    }
}

// Rows of the athlete grid: the user clicks the athlete.
void chooseAthlete(TForm1 &w, int row)
{
    // Selecting the grid row moves the current athlete; processEvents lets the selection's
    // handlers run before the caller checks the lists.
    w.DBGrid1->selectRow(row);
    QCoreApplication::processEvents();
}

int greenPixels(QWidget *w)
{
    // grab() paints the widget into a pixmap, so its colours can be counted pixel by pixel.
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when green is above 90 and red and blue are both below 60: (0, 128,
            // 0) counts, but a grey (120, 120, 120) does not. The bool adds as 0 or 1.
            n += c.green() > 90 && c.red() < 60 && c.blue() < 60;
        }
    return n;
}

} // namespace

class TestFirstImpressions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void enterIsForTheWindowOnly_data();
    void enterIsForTheWindowOnly();
    void shownMeasurementIsTheSelectedRow_data();
    void shownMeasurementIsTheSelectedRow();
    void averagesListInHoppingOnly();
    void everyColumnWithinReach_data();
    void everyColumnWithinReach();
    void firstStartHintAndStartButton();
};

void TestFirstImpressions::initTestCase()
{
    // Test mode makes QStandardPaths return test locations, so nothing the window writes lands in
    // the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    AppFonts::registerTahoma(); // the program's fonts, as main() loads them
}

void TestFirstImpressions::enterIsForTheWindowOnly_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("menu of the menu bar") << "menu";
    QTest::newRow("context menu of a list") << "context";
    QTest::newRow("group drop-down") << "drop-down";
}

void TestFirstImpressions::enterIsForTheWindowOnly()
{
    QFETCH(QString, open);
    AppTestBench bench(2);
    QVERIFY(bench.valid());
    bench.setScript(SimulatedDevice::builtInAthlete(2));
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    // With an athlete present the start button is open, so the checks below show that only the
    // open popups keep Enter from starting.
    QVERIFY(w.SpeedButton1->isEnabled());

    // This menu belongs to the test, not to the window; it only has to be an open popup over the
    // list.
    QMenu context;
    context.addAction(QStringLiteral("Notiz hinzufügen"));
    if (open == QLatin1String("menu")) {
        QMenu *menu = w.menuBar()->actions().value(1)->menu();
        QVERIFY(menu);
        // Making a menu's action the active one opens that menu as a popup, as a click on the menu
        // bar would.
        w.menuBar()->setActiveAction(menu->menuAction());
    } else if (open == QLatin1String("context")) {
        context.popup(w.ListView2->mapToGlobal(QPoint(10, 10)));
    } else {
        w.ComboBox1->showPopup();
    }
    // The popup opens through the event loop, so the test waits for it before sending any key.
    QTRY_VERIFY(QApplication::activePopupWidget());
    // The Return reaches the window's widgets (as a menu bar or a list would
    // pass it on) and the popup itself: neither starts a measurement.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QVERIFY(!w.control().isRunning());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    // The short wait lets anything the Return set off through the event loop happen before the
    // check.
    QTest::qWait(100);
    QVERIFY(!w.control().isRunning());
    QVERIFY(bench.units().isEmpty());

    // Everything closed: Enter starts and stops.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // activePopupWidget returns the topmost popup, so the loop above closes nested popups one at a
    // time; this wait covers popups that close through the event loop.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The first Return starts the measurement, and the second, sent right after it, stops it
    // again.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QVERIFY(w.control().isRunning());
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QVERIFY(!w.control().isRunning());
}

void TestFirstImpressions::shownMeasurementIsTheSelectedRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("nummer");
    QTest::newRow("Wirbelo") << 1 << 1;
    QTest::newRow("NTG") << 2 << 2;
    QTest::newRow("NTG series") << 3 << 3;
    QTest::newRow("sideways") << 4 << 4;
    QTest::newRow("CMJ") << 5 << 5;
    QTest::newRow("Hopping") << 6 << 6;
}

void TestFirstImpressions::shownMeasurementIsTheSelectedRow()
{
    QFETCH(int, mode);
    QFETCH(int, nummer);
    AppTestBench bench(mode);
    QVERIFY(bench.valid());
    const long long anna = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    const long long hans = bench.addAthlete(QStringLiteral("Mustermann"), QStringLiteral("Hans"));
    // Each athlete's three rows lie an hour apart, shifted by as many minutes as the athlete's ID,
    // so no two rows share a time.
    const QDateTime base(QDate(2026, 3, 2), QTime(10, 0));
    for (const long long athlete : {anna, hans}) {
        for (int k = 0; k < 3; ++k)
            storeUnit(bench, athlete, nummer, base.addSecs(3600 * k + 60 * int(athlete)));
    }
    TForm1 &w = *bench.window;
    w.Query1AfterScroll(); // F5: the stored rows appear
    // The test goes back and forth between the two athletes: row 0 is Anna and row 1 is Hans, and
    // every change must move the selection, not just the first load.
    for (const int row : {1, 0, 1}) {
        chooseAthlete(w, row);
        int idColumn = 0;
        const QAbstractItemView *list = listOf(w, mode, &idColumn);
        QCOMPARE(ListViewCells::rowCount(list), 3);
        const QList<int> selected = ListViewCells::selectedRows(list);
        QCOMPARE(selected.size(), 1);
        // Query2's current ID is the measurement the window shows; the selected list row must
        // carry that same ID.
        const long long shown = bench.data->Query2.FieldByName(QStringLiteral("ID")).value().toLongLong();
        QCOMPARE(ListViewCells::text(list, selected.first(), idColumn).toLongLong(), shown);
        QCOMPARE(bench.data->Query2.FieldByName(QStringLiteral("REF_ID")).value().toLongLong(),
                 row == 0 ? anna : hans);
        if (mode == 1) {
            // The caption line names the date of the selected row.
            QVERIFY2(w.Label19->text().startsWith(ListViewCells::text(list, selected.first(), 0)),
                     qPrintable(w.Label19->text()));
        }
    }
}

void TestFirstImpressions::averagesListInHoppingOnly()
{
    AppTestBench bench(2, [](AppSettings &s) { s.EinzelMessung = false; });
    QVERIFY(bench.valid());
    bench.setScript(SimulationOption::athleteForMode(2, false));
    const long long anna = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    // The first measurement after start-up, in mode 2.
    bench.pressEnter();
    QVERIFY(w.control().isRunning());
    // While a run is going in mode 2, the jump panel shows but the averages list does not.
    QTRY_VERIFY(w.NTG_FELD->isVisible());
    QVERIFY(!w.ListView6->isVisible());
    // The run ends by itself; afterwards the NTG panel shows, and the averages list is still
    // hidden.
    QVERIFY(bench.waitUntilIdle());
    QVERIFY(w.NTG->isVisible());
    QVERIFY(!w.ListView6->isVisible());

    // A Hopping measurement (NUMMER 6), dated a minute ahead, gives mode 6 a row to show.
    storeUnit(bench, anna, 6, QDateTime::currentDateTime().addSecs(60));
    w.SwitchModus(6);
    QTRY_VERIFY(w.NTG_FELD->isVisible());
    QVERIFY(w.ListView6->isVisible());
    // Its scroll bar works: the last column can be brought into view.
    QVERIFY(w.ListView6->isEnabled());
    QVERIFY(!w.ListView6->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Each of the other five modes hides the averages list again; the mode number is printed on
    // failure.
    for (const int mode : {3, 2, 4, 5, 1}) {
        w.SwitchModus(mode);
        QVERIFY2(!w.ListView6->isVisible(), qPrintable(QString::number(mode)));
    }
}

void TestFirstImpressions::everyColumnWithinReach_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void TestFirstImpressions::everyColumnWithinReach()
{
    QFETCH(QSize, size);
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    const long long anna = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    // One measurement for each mode other than 2, dated 10:01, 10:03 and so on, so every list has
    // a row.
    for (const int nummer : {1, 3, 4, 5, 6})
        storeUnit(bench, anna, nummer, QDateTime(QDate(2026, 3, 2), QTime(10, nummer)));
    TForm1 &w = *bench.window;
    w.resize(size);
    for (const int mode : {1, 3, 4, 5, 6}) {
        w.SwitchModus(mode);
        QTest::qWait(50);
        QVERIFY(w.geometry().width() <= size.width() && w.geometry().height() <= size.height());
        QList<QAbstractItemView *> views{w.DBGrid1};
        for (QTreeView *list : w.findChildren<QTreeView *>()) {
            if (list->isVisible())
                views.append(list);
        }
        // The athlete grid and at least one measurement list must be visible in each mode.
        QVERIFY(views.size() >= 2);
        for (QAbstractItemView *view : views) {
            const QString name = view->objectName() + QStringLiteral(" in mode ") + QString::number(mode);
            const QRect inWindow(view->mapTo(&w, QPoint(0, 0)), view->size());
            QVERIFY2(w.rect().contains(inWindow), qPrintable(name));
            QVERIFY2(view->isEnabled() && !view->testAttribute(Qt::WA_TransparentForMouseEvents), qPrintable(name));
            // Views that are not tree views are taken as QTableWidget; DBGrid1 is the only such
            // view in the list.
            const QHeaderView *header = qobject_cast<QTreeView *>(view)
                                            ? static_cast<QTreeView *>(view)->header()
                                            : static_cast<QTableWidget *>(view)->horizontalHeader();
            // Every column can be scrolled to.
            const int reach = view->viewport()->width() + view->horizontalScrollBar()->maximum();
            // Reach is what can be brought into view: a 600 px viewport with a scroll bar maximum
            // of 250 reaches 850 px, and one pixel of slack is allowed.
            QVERIFY2(header->length() <= reach + 1,
                     qPrintable(name + QStringLiteral(": %1 > %2").arg(header->length()).arg(reach)));
            // No other list lies over it.
            for (QAbstractItemView *other : views) {
                if (other == view || other->isAncestorOf(view) || view->isAncestorOf(other))
                    continue;
                const QRect otherRect(other->mapTo(&w, QPoint(0, 0)), other->size());
                QVERIFY2(!inWindow.intersects(otherRect), qPrintable(name + QStringLiteral(" under ") + other->objectName()));
            }
        }
        // All six athlete columns are in view without scrolling.
        const QHeaderView *gridHeader = w.DBGrid1->horizontalHeader();
        QVERIFY2(gridHeader->length() <= w.DBGrid1->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(gridHeader->length()).arg(w.DBGrid1->viewport()->width())));
    }
}

void TestFirstImpressions::firstStartHintAndStartButton()
{
    AppTestBench bench(2);
    QVERIFY(bench.valid());
    TForm1 &w = *bench.window;
    auto *hint = w.findChild<QLabel *>(QStringLiteral("StartHint"));
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    // The hint names all three first steps: creating an athlete, choosing the mode, and pressing
    // Enter.
    for (const QString &step : {QStringLiteral("Strg+N"), QStringLiteral("Optionen → Modus"), QStringLiteral("Enter")})
        QVERIFY2(hint->text().contains(step), qPrintable(hint->text()));
    QVERIFY(!w.SpeedButton1->isEnabled());
    QCOMPARE(w.SpeedButton1->toolTip(), QStringLiteral("Zuerst einen Sportler anlegen (Strg+N)."));
    // Zero green pixels means the greyed button is painted without its green.
    QCOMPARE(greenPixels(w.SpeedButton1), 0);
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QVERIFY(!w.control().isRunning());

    const long long anna = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    // Query1AfterScroll makes the window take in the new athlete, which opens the start button.
    w.Query1AfterScroll();
    QVERIFY(w.SpeedButton1->isEnabled());
    QVERIFY(w.SpeedButton1->toolTip().isEmpty());
    QVERIFY(greenPixels(w.SpeedButton1) > 20);
    QVERIFY(hint->isVisible());
    // The hint stays, but now it names the window title of Mode::NtgSingle.
    QVERIFY2(hint->text().contains(ModeTable::windowTitle(Mode::NtgSingle)), qPrintable(hint->text()));

    // Once the athlete has a stored measurement in this mode and the window reloads, the NTG panel
    // shows and the hint goes away.
    storeUnit(bench, anna, 2, QDateTime::currentDateTime());
    w.Query1AfterScroll();
    QVERIFY(w.NTG->isVisible());
    QVERIFY(!hint->isVisible());
}

QTEST_MAIN(TestFirstImpressions)
#include "tst_firstimpressions.moc"
