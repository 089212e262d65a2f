// The measurement lists: query texts, the duration field, and the athlete-
// and measurement-row handlers as the main window sees them (through a
// recording observer), plus the headless list of wirbelo-tool.

#include "MeasurementFixtures.h"
#include "StorageTestSupport.h"

#include "acquisition/Decoder.h"
#include "acquisition/MeasurementState.h"
#include "settings/AppSettings.h"
#include "storage/DauerText.h"
#include "RecordingObserver.h"
#include "presentation/MeasurementListController.h"
#include "storage/MeasurementQueryText.h"
#include "storage/MeasurementSaver.h"
#include "storage/RecoveryStore.h"
#include "storage/TDataModule1.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>
#include <map>

namespace {
// Stands in for the main window's setup: a test database, settings, the data module, the
// measurement state, and a recording observer whose fields the tests read back. The list
// controller is built in open() because it needs the connected data module. Because it is declared
// last, it is destroyed first, before the members it holds references to.
struct Fixture {
    TestDatabase db;
    AppSettings settings;
    TDataModule1 data;
    MeasurementState state;
    RecordingObserver screen;
    std::unique_ptr<MeasurementListController> lists;

    // Returns false when no database server answers, so each test can skip instead of failing. The
    // controller is made before OpenQueries. The first test expects that opening the queries has
    // already run the measurement-row handler once through it.
    bool open()
    {
        if (!db.serverReady())
            return false;
        data.setConnection(db.create());
        data.UpgradeSchema();
        lists = std::make_unique<MeasurementListController>(data, settings, state, screen.store, screen, QLocale(QLocale::German, QLocale::Germany));
        data.OpenQueries();
        return true;
    }

    long long addAthlete(const QString &name)
    {
        // While this guard lives, Query1's AfterScroll hook is detached. Appending and posting the
        // athlete therefore does not run the athlete-row handler, and the tests call the handlers
        // themselves when they need them.
        DetachedHook<CursorHook<>> quiet(data.Query1.AfterScroll);
        data.Query1.Append();
        data.Query1.SetField(QStringLiteral("NAME"), name);
        data.Query1.SetField(QStringLiteral("VORNAME"), QStringLiteral("x"));
        data.Query1.Post();
        // The ID is read from the cursor after Post, so it is the key the database gave the new
        // row.
        return data.Query1.FieldByName(QStringLiteral("ID")).AsInteger();
    }

    // Writes a row straight through MeasurementSaver::insertRow and skips the saving rules. Every
    // row falls on 1 April 2024 at 9 o'clock, so the minute alone sets their order. The lists sort
    // by Datum descending, so a higher minute comes first. The note is "Notiz" followed by the
    // minute.
    long long addMeasurement(long long athlete, int nummer, const std::vector<_Timer> &records, int minute,
                             int reserve1 = 80, std::optional<int> countdown = 3)
    {
        DetachedHook<CursorHook<>> quiet(data.Query2.AfterScroll);
        MeasurementState s;
        s.RawRecords = records;
        PendingMeasurement m;
        m.refId = athlete;
        m.nummer = nummer;
        m.datum = QDateTime(QDate(2024, 4, 1), QTime(9, minute));
        m.reserve1 = reserve1;
        m.bem = QStringLiteral("Notiz %1").arg(minute);
        // The blob is whatever recordBytes makes of a state that holds only these raw records.
        m.datenfeld = MeasurementSaver::recordBytes(s);
        m.countdown = countdown.value_or(3);
        const long long id = MeasurementSaver::insertRow(data, m);
        // A missing countdown is first written as 3 and then set to NULL by a separate update. The
        // result is a row whose COUNTDOWN is NULL.
        if (!countdown) {
            data.TestQuery.SQL.setLines({QStringLiteral("update units set COUNTDOWN = null where ID = %1").arg(id)});
            data.TestQuery.ExecSQL();
        }
        return id;
    }

    // Collects one column from every row the observer recorded for a list. A row with fewer
    // sub-items gives an empty string for that column.
    QStringList idsOf(ListKind list, int idColumn)
    {
        QStringList ids;
        for (const ListRow &r : screen.rowsOf(list))
            ids << r.subItems.value(idColumn);
        return ids;
    }
};
} // namespace

// Each private slot is one test. A slot ending in _data fills the table that its namesake runs
// once per row.
class TestStorageLists : public QObject {
    Q_OBJECT
private slots:
    void queryVariants_data();
    void queryVariants();
    void dauer_data();
    void dauer();
    void noAthletesDisablesEverything();
    void athleteWithoutMeasurementsOfTheMode();
    void wirbeloListLeavesOldestCurrentAndEvaluatesItOnce();
    void runningMeasurementKeepsItsState();
    void jumpListHoldsModesTwoAndThreeNewestFirst();
    void dauerUsesTheRowsOwnCountdown();
    void toolPrintsTheWindowsRows();
    void toolRejectsBadInput_data();
    void toolRejectsBadInput();
};

// Modes 2 and 3 share one range of Nummer (2 and 3), and every other mode matches its own Nummer.
// The reopen query keeps mode 1 apart and takes every Nummer above 1 for the rest.
void TestStorageLists::queryVariants_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("modeLine");
    QTest::addColumn<QString>("reopenLine");
    QTest::newRow("1") << 1 << "and Nummer = 1" << "and Nummer = 1";
    QTest::newRow("2") << 2 << "and (Nummer > 1) and (Nummer < 4)" << "and Nummer > 1";
    QTest::newRow("3") << 3 << "and (Nummer > 1) and (Nummer < 4)" << "and Nummer > 1";
    QTest::newRow("4") << 4 << "and Nummer = 4" << "and Nummer > 1";
    QTest::newRow("5") << 5 << "and Nummer = 5" << "and Nummer > 1";
    QTest::newRow("6") << 6 << "and Nummer = 6" << "and Nummer > 1";
}

void TestStorageLists::queryVariants()
{
    QFETCH(int, mode);
    QFETCH(QString, modeLine);
    QFETCH(QString, reopenLine);
    // Each variant is a list of SQL lines. The list query adds the newest-first ordering, the
    // reset query is the same without it, and the reopen query is checked with athlete 0.
    const QString head = QStringLiteral("select * from units");
    QCOMPARE(MeasurementQueryText::listVariant(42, mode),
             QStringList({head, "where REF_ID = 42", modeLine, "order by Datum DESC"}));
    QCOMPARE(MeasurementQueryText::resetVariant(42, mode), QStringList({head, "where REF_ID = 42", modeLine}));
    QCOMPARE(MeasurementQueryText::reopenVariant(0, mode),
             QStringList({head, "where REF_ID = 0", reopenLine, "order by Datum DESC"}));
}

// The expected texts agree with reading reserve1 as tenths of a second, subtracting the countdown
// in seconds and dropping the remaining tenths. For example, 153 with 3 gives 15.3 − 3 = 12.3,
// shown as 00:12. 750 with 5 gives 70 s, shown as 01:10. 36030 with 3 gives 3600 s, shown as 60:00
// with no hours field.
void TestStorageLists::dauer_data()
{
    QTest::addColumn<int>("reserve1");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<QString>("text");
    QTest::newRow("153 with 3") << 153 << 3 << "00:12";
    QTest::newRow("tenths cut off") << 89 << 3 << "00:05";
    QTest::newRow("over a minute") << 750 << 5 << "01:10";
    QTest::newRow("over an hour") << 36030 << 3 << "60:00";
    QTest::newRow("no countdown") << 0 << 0 << "00:00";
}

void TestStorageLists::dauer()
{
    QFETCH(int, reserve1);
    QFETCH(int, countdown);
    QFETCH(QString, text);
    QCOMPARE(DauerText::format(reserve1, countdown), text);
    // A row with no countdown gets the same text as countdown 3: for 153, both give 00:12.
    QCOMPARE(DauerText::forRow(153, std::nullopt), QStringLiteral("00:12"));
}

void TestStorageLists::noAthletesDisablesEverything()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    // Opening the queries at start-up ran the measurement-row handler once (no rows).
    QCOMPARE(f.screen.evaluations, 1);
    QCOMPARE(f.screen.evaluatedId, 0LL);
    // Cleared so that only evaluations caused by the next call are counted.
    f.screen.evaluations = 0;
    f.screen.mode = Mode::Wirbelo;
    // Called directly with no athlete rows. The handler switches off the athlete commands and
    // start, shows the remaining time once, shows the time panel but not the NTG panel, and clears
    // the caption.
    f.lists->Query1AfterScroll();
    QCOMPARE(f.screen.athleteCommands, std::optional<bool>(false));
    QCOMPARE(f.screen.start, std::optional<bool>(false));
    QCOMPARE(f.screen.remainingTimeShown, 1);
    QCOMPARE(f.screen.panels.timePanel, std::optional<bool>(true));
    QCOMPARE(f.screen.panels.ntgPanel, std::optional<bool>(false));
    QCOMPARE(f.screen.caption, QString());
    // No measurement query was run.
    QCOMPARE(f.data.Query2.SQL.lines(), TDataModule1::query2StartText());
    // Without an athlete the measurement-row handler does not run, so the count stays at zero.
    QCOMPARE(f.screen.evaluations, 0);
}

void TestStorageLists::athleteWithoutMeasurementsOfTheMode()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    // The athlete's only measurement has Nummer 1, so the Sideways list comes out empty.
    const long long a = f.addAthlete(QStringLiteral("Adler"));
    f.addMeasurement(a, 1, MeasurementFixtures::alternating(0.5, 8), 1);
    f.screen.mode = Mode::Sideways;
    f.data.Query1.Close();
    f.data.Query1.Open(); // the row handler runs for the first athlete
    // Having an athlete is enough to enable the commands and start, even when the list for the
    // mode is empty.
    QCOMPARE(f.screen.athleteCommands, std::optional<bool>(true));
    QCOMPARE(f.screen.start, std::optional<bool>(true));
    // Sideways mode runs the list query for Nummer 4.
    QCOMPARE(f.data.Query2.SQL.lines(), MeasurementQueryText::listVariant(a, 4));
    QCOMPARE(f.screen.panels.timePanel, std::optional<bool>(true));
    QCOMPARE(f.screen.panels.sidewaysPanel, std::optional<bool>(false));
    QCOMPARE(f.screen.panels.cmjPanel, std::optional<bool>(false));
    // With no row, the time shows 00:00, export stays off and nothing is evaluated, so evaluatedId
    // stays 0.
    QCOMPARE(f.screen.timeDisplay, QStringLiteral("00:00"));
    QCOMPARE(f.screen.caption, QString());
    QCOMPARE(f.screen.exportEnabled, std::optional<bool>(false));
    QVERIFY(f.screen.rowsOf(ListKind::Sideways).empty());
    QCOMPARE(f.screen.evaluatedId, 0LL);

    // Only the mode changes here; in Cmj mode the time panel is hidden.
    f.screen.mode = Mode::Cmj;
    f.lists->Query1AfterScroll();
    QCOMPARE(f.screen.panels.timePanel, std::optional<bool>(false));
}

void TestStorageLists::wirbeloListLeavesOldestCurrentAndEvaluatesItOnce()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    const long long a = f.addAthlete(QStringLiteral("Adler"));
    // Minutes 1 to 3 make the oldest, middle and newest rows. The mode-2 row at minute 4 is newer
    // still, but it must not appear in the Wirbelo list.
    const long long oldest = f.addMeasurement(a, 1, MeasurementFixtures::alternating(0.5, 8), 1);
    const long long middle = f.addMeasurement(a, 1, MeasurementFixtures::alternating(0.5, 8), 2);
    const long long newest = f.addMeasurement(a, 1, MeasurementFixtures::alternating(0.5, 6), 3);
    f.addMeasurement(a, 2, MeasurementFixtures::jumps(1), 4);
    f.screen.mode = Mode::Wirbelo;
    f.screen.evaluations = 0;
    f.lists->Query1AfterScroll();
    // Column 10 of a Wirbelo row holds the measurement ID, and the rows come newest first.
    QCOMPARE(f.idsOf(ListKind::Wirbelo, 10),
             QStringList({QString::number(newest), QString::number(middle), QString::number(oldest)}));
    // Building the list leaves the cursor on the last row walked, the oldest one, and that row is
    // evaluated exactly once.
    QCOMPARE(f.screen.evaluations, 1);
    QCOMPARE(f.screen.evaluatedId, oldest);
    QCOMPARE(f.data.Query2.FieldByName(QStringLiteral("ID")).value().toLongLong(), oldest);
    // The oldest row has the default reserve1 of 80 and a countdown of 3, which gives a duration
    // of 00:05.
    QVERIFY2(f.screen.caption.endsWith(QStringLiteral("   (Dauer: 00:05)")), qPrintable(f.screen.caption));
    // The caption starts with the date in the German format passed to the controller, day before
    // month.
    QVERIFY(f.screen.caption.startsWith(QStringLiteral("01.04.")));
    QCOMPARE(f.screen.panels.wirbeloPages, std::optional<bool>(true));
    QCOMPARE(f.screen.panels.timePanel, std::optional<bool>(true));
    QCOMPARE(f.screen.panels.captionLine, std::optional<bool>(true));
    QCOMPARE(f.screen.exportEnabled, std::optional<bool>(true));
    // The evaluation fills the shared state, so the left contacts are no longer empty.
    QVERIFY(!f.state.KontakteLinks.empty());

    // A row selected later is evaluated by the measurement-row handler.
    QVERIFY(f.data.Query2.Locate(QStringLiteral("ID"), newest));
    // Locate moves Query2's cursor. That runs the measurement-row handler a second time, now for
    // the newest row.
    QCOMPARE(f.screen.evaluations, 2);
    QCOMPARE(f.screen.evaluatedId, newest);
}

void TestStorageLists::runningMeasurementKeepsItsState()
{
    // While a measurement records, rebuilding the list (a note, a search, a
    // new athlete) must not evaluate a stored row into the state it records into.
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    const long long a = f.addAthlete(QStringLiteral("Adler"));
    f.addMeasurement(a, 1, MeasurementFixtures::alternating(0.5, 8), 1);
    f.screen.mode = Mode::Wirbelo;
    // The state is cleared and given two raw records, as if a recording were under way.
    f.state.clear();
    f.state.RawRecords = MeasurementFixtures::alternating(0.5, 2);
    const size_t recorded = f.state.RawRecords.size();
    // The observer reports a measurement in progress.
    f.screen.measurementRunning = true;
    f.screen.evaluations = 0;
    f.lists->Query1AfterScroll();
    QCOMPARE(f.screen.rowsOf(ListKind::Wirbelo).size(), size_t(1)); // the list is rebuilt
    QCOMPARE(f.screen.evaluations, 0);
    // The list is rebuilt, but the state keeps exactly the records it had and gets no contacts
    // from the stored row.
    QCOMPARE(f.state.RawRecords.size(), recorded);
    QVERIFY(f.state.KontakteLinks.empty());

    f.screen.measurementRunning = false;
    // Once recording has stopped, the measurement-row handler evaluates the current row again.
    f.lists->Query2AfterScroll();
    QCOMPARE(f.screen.evaluations, 1);
    QVERIFY(!f.state.KontakteLinks.empty());
}

void TestStorageLists::jumpListHoldsModesTwoAndThreeNewestFirst()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    const long long a = f.addAthlete(QStringLiteral("Berg"));
    // Modes 2 and 3 share the NTG list. The mode-6 row at minute 3 is the newest but stays out of
    // it.
    const long long single = f.addMeasurement(a, 2, MeasurementFixtures::jumps(2), 1);
    const long long series = f.addMeasurement(a, 3, MeasurementFixtures::jumps(4), 2);
    f.addMeasurement(a, 6, MeasurementFixtures::jumps(4), 3);
    for (int mode : {2, 3}) {
        // Mode 2 and mode 3 must both give the same list, caption and panels.
        f.screen.mode = modeOf(mode);
        f.screen.evaluations = 0;
        f.lists->Query1AfterScroll();
        // Column 9 of an NTG row holds the ID. The series at minute 2 is newer than the single
        // jump, so it comes first.
        QCOMPARE(f.idsOf(ListKind::Ntg, 9), QStringList({QString::number(series), QString::number(single)}));
        QCOMPARE(f.screen.caption, QStringLiteral("NTG - Messung"));
        QCOMPARE(f.screen.panels.ntgPanel, std::optional<bool>(true));
        QCOMPARE(f.screen.panels.hoppingAverages, std::optional<bool>(false));
        // The first list row is selected and is the current measurement.
        QCOMPARE(f.screen.selectedOf(ListKind::Ntg), 0);
        QCOMPARE(f.screen.evaluatedId, series);
        QCOMPARE(f.screen.evaluations, 1);
    }
    // Hopping mode changes the caption and shows the averages that the NTG modes hide.
    f.screen.mode = Mode::Hopping;
    f.lists->Query1AfterScroll();
    QCOMPARE(f.screen.caption, QStringLiteral("Hopping"));
    QCOMPARE(f.screen.panels.hoppingAverages, std::optional<bool>(true));
}

void TestStorageLists::dauerUsesTheRowsOwnCountdown()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    const long long a = f.addAthlete(QStringLiteral("Adler"));
    // Both rows have empty records and a reserve1 of 153. One has countdown 5, the other a NULL
    // countdown.
    const long long withFive = f.addMeasurement(a, 1, {}, 1, 153, 5);
    const long long withNull = f.addMeasurement(a, 1, {}, 2, 153, std::nullopt);
    f.screen.mode = Mode::Wirbelo;
    f.lists->Query1AfterScroll();
    // Whatever was evaluated last, each row keeps its own duration.
    QVERIFY(f.data.Query2.Locate(QStringLiteral("ID"), withFive));
    // 153 with countdown 5 gives 00:10. The row with the NULL countdown gives 00:12, the same as
    // countdown 3.
    QCOMPARE(f.data.Query2.FieldByName(QStringLiteral("Dauer")).AsString(), QStringLiteral("00:10"));
    QVERIFY(f.data.Query2.Locate(QStringLiteral("ID"), withNull));
    QCOMPARE(f.data.Query2.FieldByName(QStringLiteral("Dauer")).AsString(), QStringLiteral("00:12"));
    // The caption follows the row located last, which is the one with the NULL countdown.
    QVERIFY(f.screen.caption.endsWith(QStringLiteral("(Dauer: 00:12)")));
}

void TestStorageLists::toolPrintsTheWindowsRows()
{
    Fixture f;
    // In server mode there is no database file in the data directory for the tool to read.
    if (f.db.serverMode())
        QSKIP("the tool reads the data directory's own file");
    QVERIFY(f.open());
    const long long a = f.addAthlete(QStringLiteral("Müller"));
    f.addMeasurement(a, 2, MeasurementFixtures::jumps(2), 1);
    f.addMeasurement(a, 3, MeasurementFixtures::jumps(5), 2);
    f.addMeasurement(a, 1, MeasurementFixtures::alternating(0.5, 8), 3);
    // The NtgSeries list holds the mode-2 and mode-3 rows and leaves out the mode-1 row, so two
    // rows are shown.
    f.screen.mode = Mode::NtgSeries;
    f.lists->Query1AfterScroll();
    // The rows are copied here so they can still be compared after the connection is dropped.
    const std::vector<ListRow> shown = f.screen.rowsOf(ListKind::Ntg);
    QCOMPARE(shown.size(), std::size_t(2));
    f.data.Disconnect(); // one engine per file: let the tool open it

    QProcess tool;
    // The tool is looked for next to the test binary. It is asked for the mode-3 list of the same
    // athlete in the German locale, so its texts can match the window's.
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/wirbelo-tool"),
               {QStringLiteral("list"), QStringLiteral("--data-dir"), f.db.dataDirectory(), QStringLiteral("--athlete"),
                QString::number(a), QStringLiteral("--mode"), QStringLiteral("3"), QStringLiteral("--locale"),
                QStringLiteral("de_DE")});
    // Waits up to 120000 ms, which is two minutes, before failing.
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    // Standard output must be one JSON array, with one inner array of strings per list row.
    const QJsonArray rows = QJsonDocument::fromJson(tool.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), qsizetype(shown.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList texts;
        for (const QJsonValue &v : rows.at(i).toArray())
            texts << v.toString();
        // Each tool row must be the window row's caption followed by its sub-items, in the same
        // order.
        QCOMPARE(texts, QStringList{shown[i].caption} + shown[i].subItems);
    }
}

void TestStorageLists::toolRejectsBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row gives the arguments that follow the list command. A missing athlete, mode 7, a
    // non-numeric athlete, an athlete absent from the fresh database and a data directory that
    // does not exist must all be refused.
    QTest::newRow("no athlete") << QStringList{"--mode", "1"};
    QTest::newRow("mode 7") << QStringList{"--athlete", "1", "--mode", "7"};
    QTest::newRow("athlete not a number") << QStringList{"--athlete", "1 or 1=1", "--mode", "1"};
    QTest::newRow("unknown athlete") << QStringList{"--athlete", "99", "--mode", "1"};
    QTest::newRow("no database") << QStringList{"--athlete", "1", "--mode", "1", "--data-dir", "/nonexistent/wirbelo"};
}

void TestStorageLists::toolRejectsBadInput()
{
    QFETCH(QStringList, arguments);
    TestDatabase db;
    if (db.serverMode())
        QSKIP("the tool reads the data directory's own file");
    // A fresh database with no athletes is created, so that only the argument under test is wrong.
    db.create();
    QStringList args{QStringLiteral("list")};
    // Every row runs against this fresh database unless it names its own data directory.
    if (!arguments.contains(QStringLiteral("--data-dir")))
        args << QStringLiteral("--data-dir") << db.dataDirectory();
    args << arguments;
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/wirbelo-tool"), args);
    QVERIFY(tool.waitForFinished(120000));
    // Every refusal ends with exit code 2, prints nothing on standard output and exactly one line
    // on standard error.
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(tool.readAllStandardOutput().isEmpty());
    const QByteArray err = tool.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestStorageLists)
#include "tst_storage_lists.moc"
