// The database layer against real Firebird files: creation, reopening, the
// start-up upgrade of an old file, generators, text round trips, cursor rules,
// and the behaviour towards other processes.

#include "StorageTestSupport.h"

#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"
#include "storage/StoredRows.h"
#include "storage/TDataModule1.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

namespace {
// The helper program is expected next to the test binary. fileInUseByAnotherProgram and
// committedNoteSurvivesKilledProcess start it as a second process.
QString helperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/storage_test_helper");
}

// Appends and posts one sportler row through Query1, leaving Query1 on the new row.
void appendAthlete(TDataModule1 &data, const QString &name, const QString &vorname, const QString &gruppe = {})
{
    data.Query1.Append();
    data.Query1.SetField(QStringLiteral("NAME"), name);
    data.Query1.SetField(QStringLiteral("VORNAME"), vorname);
    data.Query1.SetField(QStringLiteral("GRUPPE"), gruppe);
    data.Query1.SetField(QStringLiteral("GESCHLECHT"), -1);
    data.Query1.Post();
}

int appendUnit(TDataModule1 &data, int refId, int nummer, const QString &bem = QStringLiteral("x"))
{
    data.Query2.Append();
    // The ID is read right after Append and before Post, so the generator has already assigned it
    // at that point. Callers compare this return value against the expected generator numbers.
    const int id = data.Query2.FieldByName(QStringLiteral("ID")).AsInteger();
    data.Query2.SetField(QStringLiteral("REF_ID"), refId);
    data.Query2.SetField(QStringLiteral("NUMMER"), nummer);
    // DATUM is the base time plus id seconds, so unit 3 gets a time three seconds after the base
    // and every unit gets a distinct time.
    data.Query2.SetField(QStringLiteral("DATUM"), QDateTime(QDate(2024, 3, 1), QTime(10, 0)).addSecs(id));
    data.Query2.SetField(QStringLiteral("BEM"), bem);
    data.Query2.SetField(QStringLiteral("DATENFELD"), QByteArray(18, '\x01'));
    // RESERVE1 80 and COUNTDOWN 3 are the inputs from which the calculated Dauer field later reads
    // "00:05" in detachedHooksDoNotRun.
    data.Query2.SetField(QStringLiteral("RESERVE1"), 80);
    data.Query2.SetField(QStringLiteral("COUNTDOWN"), 3);
    data.Query2.Post();
    return id;
}
} // namespace

// Every test builds its own TestDatabase in a fresh temporary folder, so no file is shared between
// tests. SKIP_WITHOUT_SERVER skips a test in server mode when no server answers.
class TestStorageDatabase : public QObject {
    Q_OBJECT
private slots:
    void createsCompleteDatabaseOnce();
    void createsMissingDataDirectory();
    void rowsSurviveReopening();
    void upgradeAddsBothColumnsToOldFile();
    void upgradeLeavesCurrentFileAlone();
    void generatorNumbersAreNeverReused();
    void textRoundTrip_data();
    void textRoundTrip();
    void cursorWalkAndScrollEvents();
    void detachedHooksDoNotRun();
    void groupNamesUseWholeTokens();
    void statementWithoutRows();
    void connectionErrorNamesFileButNotPassword();
    void fileInUseByAnotherProgram();
    void committedNoteSurvivesKilledProcess();
};

void TestStorageDatabase::createsCompleteDatabaseOnce()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        // create() without statements builds the current schema, so the start-up upgrade finds
        // nothing to run.
        QVERIFY(data.scriptsRun().isEmpty());
        const QHash<QString, QStringList> expected = {
            {QStringLiteral("sportler"), {"ID", "NAME", "VORNAME", "BEMERKUNG1", "GESCHLECHT", "BEMERKUN2", "GRUPPE", "GEB"}},
            {QStringLiteral("units"), {"ID", "REF_ID", "NUMMER", "DATUM", "BEM", "DATENFELD", "RESERVE1", "COUNTDOWN", "HOPPINGOPT"}},
            {QStringLiteral("BGruppen"), {"ID", "BEZEICHNUNG"}},
        };
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            data.TestQuery.SQL.Clear();
            data.TestQuery.SQL.Add(QStringLiteral("select * from ") + it.key());
            data.TestQuery.OpenStructure();
            // The field names are compared as ordered lists, so the column order of each table is
            // checked too.
            QCOMPARE(data.TestQuery.FieldNames(), it.value());
        }
        // On a new file, each generator's next value is 1.
        for (const char *gen : {"GEN_SPORTLER_ID", "GEN_UNITS_ID", "GEN_BGRUPPEN_ID"})
            QCOMPARE(data.nextGeneratorValue(QString::fromLatin1(gen)), 1);
    }
    // The remaining checks read the file's time and size through the local path, and run only in
    // embedded mode.
    if (db.serverMode())
        return;
    // An existing file is never replaced.
    const QDateTime modified = QFileInfo(db.filePath()).lastModified();
    const qint64 size = QFileInfo(db.filePath()).size();
    // For an existing file, createIfMissing returns false and create throws. The unchanged time
    // and size below show that neither call wrote to the file.
    QVERIFY(!DatabaseFile::createIfMissing(settings));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DatabaseFile::create(settings));
    QCOMPARE(QFileInfo(db.filePath()).lastModified(), modified);
    QCOMPARE(QFileInfo(db.filePath()).size(), size);
}

void TestStorageDatabase::createsMissingDataDirectory()
{
    TestDatabase db;
    if (db.serverMode())
        QSKIP("the server creates files in its own folders");
    // Neither folder in this path exists yet; createIfMissing must create them before creating the
    // file and then return true.
    auto settings = db.settings(QStringLiteral("neu/unter/Data.gdb"));
    QVERIFY(DatabaseFile::createIfMissing(settings));
    QVERIFY(QFileInfo::exists(db.filePath(QStringLiteral("neu/unter/Data.gdb"))));
    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    data.OpenQueries();
    // The new file opens with no athlete rows.
    QCOMPARE(data.Query1.RecordCount(), 0);
}

void TestStorageDatabase::rowsSurviveReopening()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    int unitId = 0;
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        data.OpenQueries();
        appendAthlete(data, QStringLiteral("Adler"), QStringLiteral("Eva"));
        unitId = appendUnit(data, 1, 4);
    }
    // The first module was destroyed at the end of the block above, so this second connection sees
    // only what was actually stored.
    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    data.OpenQueries();
    QCOMPARE(data.Query1.RecordCount(), 1);
    // The field names are given in a different case from the schema; FieldByName finds them
    // anyway.
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Adler"));
    QVERIFY(data.Query2.Locate(QStringLiteral("ID"), unitId));
    QCOMPARE(data.Query2.FieldByName(QStringLiteral("Nummer")).AsInteger(), 4);
    QCOMPARE(data.Query2.FieldByName(QStringLiteral("Datenfeld")).AsBlob(), QByteArray(18, '\x01'));
}

void TestStorageDatabase::upgradeAddsBothColumnsToOldFile()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const QStringList old = TestDatabase::oldSchemaStatements();
    // oldSchemaStatements returns an empty list when the fixture cannot be read, for example when
    // WIRBELO_TEST_SOURCE_DIR is unset; this check stops the test in that case.
    QVERIFY(!old.isEmpty());
    const auto settings = db.create(old);
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        // An old file runs both upgrade scripts, in this order, in a single UpgradeSchema call.
        QCOMPARE(data.scriptsRun(), QStringList({QStringLiteral("IBScript1"), QStringLiteral("IBScript2")}));
        data.OpenQueries();
        QVERIFY(data.Query2.HasField(QStringLiteral("Countdown")));
        QVERIFY(data.Query2.HasField(QStringLiteral("HoppingOpt")));
        // The fixture holds two unit rows. Both columns added by the upgrade are NULL there, which
        // the accessors turn into a countdown of 3 and a hopping target of 0.
        QCOMPARE(data.Query2.RecordCount(), 2);
        for (int r = 0; r < 2; ++r) {
            const StoredMeasurement m = StoredRows::read(data.Query2, r);
            QVERIFY(!m.Countdown.has_value());
            QCOMPARE(m.countdownOrDefault(), 3);
            QCOMPARE(m.hoppingTargetOrDefault(), 0);
        }
        // The old row's duration reads its NULL countdown as 3: 153 -> 00:12.
        QVERIFY(data.Query2.Locate(QStringLiteral("ID"), 1));
        QCOMPARE(data.Query2.FieldByName(QStringLiteral("DAUER")).AsString(), QStringLiteral("00:12"));
        // Generators carry on after the old rows.
        QCOMPARE(appendUnit(data, 1, 1), 3);
    }
    // Upgraded once: the next start finds both columns.
    TDataModule1 again;
    again.setConnection(settings);
    again.UpgradeSchema();
    // A second module on the upgraded file finds both columns and runs no script.
    QVERIFY(again.scriptsRun().isEmpty());
}

void TestStorageDatabase::upgradeLeavesCurrentFileAlone()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    QVERIFY(data.scriptsRun().isEmpty());
    // When no script runs, TestQuery is not left open.
    QVERIFY(!data.TestQuery.Active());
}

void TestStorageDatabase::generatorNumbersAreNeverReused()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        data.OpenQueries();
        appendAthlete(data, QStringLiteral("A"), QStringLiteral("a"));
        // The units get IDs 1, 2 and 3. Deleting two of them leaves one row, yet the next ID is 4,
        // because the generator never hands back freed numbers.
        QCOMPARE(appendUnit(data, 1, 1), 1);
        QCOMPARE(appendUnit(data, 1, 1), 2);
        QCOMPARE(appendUnit(data, 1, 1), 3);
        data.Query2.Last();
        data.Query2.Delete();
        data.Query2.Last();
        data.Query2.Delete();
        QCOMPARE(data.Query2.RecordCount(), 1);
        QCOMPARE(appendUnit(data, 1, 1), 4);
        // This deletes the only athlete, with ID 1. After reopening, the next unit gets 5 and the
        // new athlete gets 2.
        data.Query1.Delete();
    }
    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    data.OpenQueries();
    QCOMPARE(appendUnit(data, 1, 1), 5);
    appendAthlete(data, QStringLiteral("B"), QStringLiteral("b"));
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
}

void TestStorageDatabase::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // The texts contain characters with a meaning of their own in SQL text, or characters outside
    // ASCII.
    QTest::newRow("umlauts and semicolon") << QStringLiteral("Müller; Jörg");
    QTest::newRow("single quote") << QStringLiteral("O'Brien");
    QTest::newRow("percent") << QStringLiteral("50% Gruppe");
    QTest::newRow("sharp s, euro") << QStringLiteral("Straße 5 €");
}

void TestStorageDatabase::textRoundTrip()
{
    QFETCH(QString, text);
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        data.OpenQueries();
        // The same text passes through three tables: as athlete names via Query1, as a unit note
        // via Query2, and as a group name via Query4.
        appendAthlete(data, text, text);
        appendUnit(data, 1, 1, text);
        data.Query4.Append();
        data.Query4.SetField(QStringLiteral("Bezeichnung"), text);
        data.Query4.Post();
    }
    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    data.OpenQueries();
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("Name")).AsString(), text);
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("Vorname")).AsString(), text);
    QCOMPARE(data.Query2.FieldByName(QStringLiteral("Bem")).AsString(), text);
    // Query4 must find the group again by its exact text.
    QVERIFY(data.Query4.Locate(QStringLiteral("Bezeichnung"), text));
    // The text also works as a search value in a statement of its own, bound.
    QSqlQuery q(data.database());
    QVERIFY(q.prepare(QStringLiteral("select count(*) from sportler where NAME = :n")));
    q.bindValue(QStringLiteral(":n"), text);
    QVERIFY(q.exec() && q.next());
    // Exactly one athlete row carries this name.
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestStorageDatabase::cursorWalkAndScrollEvents()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    TDataModule1 data;
    data.setConnection(db.create());
    data.UpgradeSchema();
    data.OpenQueries();
    for (const char *n : {"Cäsar", "Adler", "Berg"})
        appendAthlete(data, QString::fromUtf8(n), QStringLiteral("x"));
    int scrolls = 0;
    data.Query1.AfterScroll.install([&] { ++scrolls; });
    data.Query1.SQL.Clear();
    // Clearing the SQL closes Query1, so the new statement is opened from a closed state.
    QVERIFY(!data.Query1.Active());
    data.Query1.SQL.Add(QStringLiteral("select * from sportler"));
    data.Query1.SQL.Add(QStringLiteral("order by Name"));
    data.Query1.Open();
    // Open moves to the first row and fires the hook once.
    QCOMPARE(scrolls, 1);
    QCOMPARE(data.Query1.RecordCount(), 3);
    // "Cäsar" sorts after "Berg" in this order, so the walk below yields Adler, Berg, Cäsar.
    QVERIFY(data.Query1.Bof());
    QVERIFY(!data.Query1.Eof());
    QStringList names;
    for (data.Query1.First(); !data.Query1.Eof(); data.Query1.Next())
        names << data.Query1.FieldByName(QStringLiteral("NAME")).AsString();
    QCOMPARE(names, QStringList({QStringLiteral("Adler"), QStringLiteral("Berg"), QStringLiteral("Cäsar")}));
    // Open + First + two real moves; the Next past the end moves nothing.
    QCOMPARE(scrolls, 4);
    // Prior from past the end lands on the last real row, but Berg is read here. The single event
    // it fires brings the count to 5.
    data.Query1.Prior();
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Berg"));
    // Locate compares case-sensitively, so "adler" is not found. A failed Locate keeps the current
    // row and fires no event, so the count stays at 5.
    QVERIFY(!data.Query1.Locate(QStringLiteral("NAME"), QStringLiteral("adler")));
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Berg"));
    QCOMPARE(scrolls, 5);
    // An unknown field name throws rather than returning an empty field.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.Query1.FieldByName(QStringLiteral("NOSUCHFIELD")));

    // An empty result: Eof at once, the row event still runs once.
    data.Query2.SQL.setLines({QStringLiteral("select * from units where REF_ID = 99")});
    int scrolls2 = 0;
    data.Query2.AfterScroll.install([&] { ++scrolls2; });
    data.Query2.Open();
    // An empty result is at the start and the end at once.
    QVERIFY(data.Query2.Eof() && data.Query2.Bof() && data.Query2.IsEmpty());
    QCOMPARE(scrolls2, 1);
    // On an empty result, FieldByName still returns a field, which is null.
    QVERIFY(data.Query2.FieldByName(QStringLiteral("ID")).IsNull());
}

void TestStorageDatabase::detachedHooksDoNotRun()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    TDataModule1 data;
    data.setConnection(db.create());
    data.UpgradeSchema();
    data.OpenQueries();
    appendAthlete(data, QStringLiteral("A"), QStringLiteral("a"));
    appendAthlete(data, QStringLiteral("B"), QStringLiteral("b"));
    int scrolls = 0;
    data.Query1.AfterScroll.install([&] { ++scrolls; });
    // While detached, the hook stays installed but fires for no move, Locate, append, Close or
    // Open.
    data.Query1.AfterScroll.detach();
    data.Query1.First();
    data.Query1.Next();
    data.Query1.Locate(QStringLiteral("NAME"), QStringLiteral("A"));
    appendAthlete(data, QStringLiteral("C"), QStringLiteral("c"));
    data.Query1.Close();
    data.Query1.Open();
    QCOMPARE(scrolls, 0);
    {
        // The guard restores the attached state, also for a hook attached inside.
        data.Query1.AfterScroll.attach();
        // The guard keeps the hook detached for its scope, so Last fires nothing.
        DetachedHook<CursorHook<>> quiet(data.Query1.AfterScroll);
        data.Query1.Last();
        QCOMPARE(scrolls, 0);
    }
    // Once the guard is gone, the hook is attached again and First counts.
    data.Query1.First();
    QCOMPARE(scrolls, 1);

    // A detached calculation leaves its field empty.
    data.Query2.OnCalcFields.detach();
    appendUnit(data, 1, 1);
    QVERIFY(data.Query2.FieldByName(QStringLiteral("Dauer")).IsNull());
    data.Query2.OnCalcFields.attach();
    data.Query2.Close();
    // After the calculation is attached again, reopening recomputes Dauer for the row.
    data.Query2.Open();
    QCOMPARE(data.Query2.FieldByName(QStringLiteral("Dauer")).AsString(), QStringLiteral("00:05"));
}

void TestStorageDatabase::groupNamesUseWholeTokens()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    TDataModule1 data;
    data.setConnection(db.create());
    data.UpgradeSchema();
    data.OpenQueries();
    // The groups on a fresh file get IDs 1 to 11, which the "G<id>&" tokens below refer to.
    for (int g = 1; g <= 11; ++g) {
        data.Query4.Append();
        data.Query4.SetField(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Gruppe %1").arg(g));
        data.Query4.Post();
    }
    appendAthlete(data, QStringLiteral("Eins"), QStringLiteral("x"), QStringLiteral("G1&G11&"));
    // "G11&" must not match group 1: tokens are compared whole, so G1 is not found inside G11.
    appendAthlete(data, QStringLiteral("Elf"), QStringLiteral("x"), QStringLiteral("G11&"));
    appendAthlete(data, QStringLiteral("Keine"), QStringLiteral("x"), QString());
    // Query1 is reopened, so the three new rows are read back through Query1's statement.
    data.Query1.Close();
    data.Query1.Open();
    QVERIFY(data.Query1.Locate(QStringLiteral("NAME"), QStringLiteral("Eins")));
    // The names of the matching groups are joined with ", ". An empty GRUPPE gives an empty text.
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("Gruppen")).AsString(), QStringLiteral("Gruppe 1, Gruppe 11"));
    QVERIFY(data.Query1.Locate(QStringLiteral("NAME"), QStringLiteral("Elf")));
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QStringLiteral("Gruppe 11"));
    QVERIFY(data.Query1.Locate(QStringLiteral("NAME"), QStringLiteral("Keine")));
    QCOMPARE(data.Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QString());
}

void TestStorageDatabase::statementWithoutRows()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        data.OpenQueries();
        appendAthlete(data, QStringLiteral("A"), QStringLiteral("a"));
        appendUnit(data, 1, 1);
        appendUnit(data, 1, 5);
        appendUnit(data, 2, 5);
        data.TestQuery.SQL.Clear();
        data.TestQuery.SQL.Add(QStringLiteral("delete from units"));
        data.TestQuery.SQL.Add(QStringLiteral("where REF_ID = 1"));
        // ExecSQL runs the two SQL lines as one statement returning no rows. It removes both units
        // with REF_ID 1.
        data.TestQuery.ExecSQL();
    }
    // Made durable at once, like every other change.
    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    data.OpenQueries();
    QCOMPARE(data.Query2.RecordCount(), 1);
    // Only the unit with REF_ID 2 remains.
    QCOMPARE(data.Query2.FieldByName(QStringLiteral("REF_ID")).AsInteger(), 2);
}

void TestStorageDatabase::connectionErrorNamesFileButNotPassword()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    auto settings = db.settings(QStringLiteral("fehlt/Data.gdb"));
    // A distinct password makes it easy to see whether it leaks into the error text.
    settings.password = QStringLiteral("Geheim-Wort-4711");
    TDataModule1 data;
    data.setConnection(settings);
    try {
        data.UpgradeSchema();
        QFAIL("opening a missing file must fail");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(settings.location), qPrintable(e.message()));
        QVERIFY(!e.message().contains(settings.password));
    }
    // A failed open must not create the missing file.
    QVERIFY(!QFileInfo::exists(db.filePath(QStringLiteral("fehlt/Data.gdb"))));
}

void TestStorageDatabase::fileInUseByAnotherProgram()
{
    TestDatabase db;
    if (db.serverMode())
        QSKIP("a server shares its files between clients");
    const auto settings = db.create();
    QProcess other;
    // The helper opens the file, prints "ready" and then waits for its input to close.
    other.start(helperPath(), {QStringLiteral("hold"), settings.location});
    QVERIFY(other.waitForStarted(30000));
    QVERIFY(other.waitForReadyRead(60000));
    // Waiting for "ready" ensures the helper really holds the file before this process tries to
    // open it.
    QCOMPARE(other.readLine().trimmed(), QByteArray("ready"));

    TDataModule1 data;
    data.setConnection(settings);
    try {
        data.UpgradeSchema();
        QFAIL("a file held by another engine must not open");
    } catch (const DatabaseError &e) {
        // The error must say the file is already in use by another program and name the file.
        QVERIFY2(e.message().contains(QStringLiteral("wird bereits von einem anderen Programm verwendet")),
                 qPrintable(e.message()));
        QVERIFY(e.message().contains(settings.location));
    }
    // Closing the helper's input ends its read loop, so it exits with 0 and releases the file.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);
    // Released: now it opens.
    data.UpgradeSchema();
    QVERIFY(data.Connected());
}

void TestStorageDatabase::committedNoteSurvivesKilledProcess()
{
    TestDatabase db;
    SKIP_WITHOUT_SERVER(db);
    const auto settings = db.create();
    int unitId = 0;
    {
        TDataModule1 data;
        data.setConnection(settings);
        data.UpgradeSchema();
        data.OpenQueries();
        appendAthlete(data, QStringLiteral("A"), QStringLiteral("a"));
        unitId = appendUnit(data, 1, 2, QStringLiteral("vorher"));
    }
    QProcess other;
    // The helper edits this unit's BEM and posts it, prints "ready", and then waits.
    other.start(helperPath(), {QStringLiteral("note"), settings.location, QString::number(unitId),
                               QStringLiteral("nachher – Sprünge")});
    QVERIFY(other.waitForStarted(30000));
    QVERIFY(other.waitForReadyRead(60000));
    QCOMPARE(other.readLine().trimmed(), QByteArray("ready"));
    // The kill comes right after the post, with no clean shutdown.
    other.kill();
    QVERIFY(other.waitForFinished(60000));
    // CrashExit confirms the helper did not end normally.
    QCOMPARE(other.exitStatus(), QProcess::CrashExit);

    TDataModule1 data;
    data.setConnection(settings);
    data.UpgradeSchema();
    data.OpenQueries();
    QVERIFY(data.Query2.Locate(QStringLiteral("ID"), unitId));
    // The note written by the killed process is read back, so Post made the change durable at
    // once.
    QCOMPARE(data.Query2.FieldByName(QStringLiteral("BEM")).AsString(), QStringLiteral("nachher – Sprünge"));
}

// Runs the tests without a GUI. The moc include that follows is needed for the Q_OBJECT class
// defined in this file.
QTEST_GUILESS_MAIN(TestStorageDatabase)
#include "tst_storage_database.moc"
