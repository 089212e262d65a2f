// Saving a recorded measurement: what goes into the row, the jump-mode rule,
// measurements that are not stored, replay of the stored records, and the
// recovery file when the row cannot be stored.

#include "MeasurementFixtures.h"
#include "StorageTestSupport.h"

#include "acquisition/Decoder.h"
#include "evaluation/Evaluator.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseError.h"
#include "storage/StoredRows.h"
#include "storage/MeasurementSaver.h"
#include "storage/RecoveryStore.h"
#include "storage/TDataModule1.h"

#include <QFile>
#include <QtTest>

namespace {
// Replays records the way a live recording sees them. The decoder is set to the mode and to live
// input, cleared, and then fed one record at a time. The filled state is returned for saving or
// comparison.
MeasurementState decodeLive(const std::vector<_Timer> &records, int mode, const AppSettings &settings)
{
    MeasurementState state;
    Decoder decoder(state, settings);
    decoder.setCurrentMode(modeOf(mode));
    decoder.setLive();
    decoder.MakeAllClear();
    for (const _Timer &r : records)
        decoder.InsertNewData(r);
    return state;
}

// Members are built in declaration order. The recovery store therefore gets the test database's
// data directory before the saver that uses it is made. reloads counts how often the saver asks
// for the list to be reloaded.
struct Fixture {
    TestDatabase db;
    AppSettings settings;
    TDataModule1 data;
    RecoveryStore recovery{db.dataDirectory()};
    MeasurementSaver saver{data, recovery, settings};
    int reloads = 0;

    // Besides connecting and opening the queries, this posts one athlete so that saved
    // measurements have an athlete row. The reload callback only counts calls.
    bool open()
    {
        if (!db.serverReady())
            return false;
        data.setConnection(db.create());
        data.UpgradeSchema();
        data.OpenQueries();
        data.Query1.Append();
        data.Query1.SetField(QStringLiteral("NAME"), QStringLiteral("Sprung"));
        data.Query1.SetField(QStringLiteral("VORNAME"), QStringLiteral("Jörg"));
        data.Query1.Post();
        saver.setReloadList([this] { ++reloads; });
        return true;
    }

    // Replaces Query2's SQL with a query for that one ID and reads its first row. The test thus
    // sees what the database holds rather than the saver's state.
    StoredMeasurement row(long long id)
    {
        data.Query2.Close();
        data.Query2.SQL.setLines({QStringLiteral("select * from units where ID = %1").arg(id)});
        data.Query2.Open();
        return StoredRows::read(data.Query2, 0);
    }
};
} // namespace

class TestStorageSaving : public QObject {
    Q_OBJECT
private slots:
    void jumpModeFollowsSupportPhases_data();
    void jumpModeFollowsSupportPhases();
    void storedRowReplaysLikeTheLiveMeasurement();
    void twoAcceptedRecordsAreNotStored();
    void emptyJumpMeasurementIsStoredWithEmptyBlob();
    void defaultNoteFitsTheColumn_data();
    void defaultNoteFitsTheColumn();
    void hoppingTargetOnlyWhenOptionOn_data();
    void hoppingTargetOnlyWhenOptionOn();
    void failedSaveLeavesRecoveryFileThatCanBeStoredLater();
    void recoveryFileRoundTrip();
};

void TestStorageSaving::jumpModeFollowsSupportPhases_data()
{
    // jumps is both the number of jumps fed in and the number of support phases the decoder must
    // find. With 2 jumps, mode 2 or 3 becomes 2; with 4 jumps, mode 2 becomes 3; mode 6 is left as
    // it is.
    QTest::addColumn<int>("jumps");
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<int>("modeAfter");
    QTest::newRow("single jump in mode 2") << 2 << 2 << 2;
    QTest::newRow("series in mode 2") << 4 << 2 << 3;
    QTest::newRow("single jump in mode 3") << 2 << 3 << 2;
    QTest::newRow("series in mode 6 keeps 6") << 4 << 6 << 6;
}

void TestStorageSaving::jumpModeFollowsSupportPhases()
{
    QFETCH(int, jumps);
    QFETCH(int, modeBefore);
    QFETCH(int, modeAfter);
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    const MeasurementState live = decodeLive(MeasurementFixtures::jumps(jumps), modeBefore, f.settings);
    QCOMPARE(int(live.Stuetzphasen.size()), jumps);
    int mode = modeBefore;
    // mode is passed by reference, so the saver may rewrite it by the jump rule. The stored Nummer
    // is the rewritten value.
    const SaveOutcome out = f.saver.InsertDataIntoTable(live, 1, mode, 50, 3);
    QVERIFY(out.stored);
    QCOMPARE(mode, modeAfter);
    // A successful save asks once for the list to be reloaded.
    QCOMPARE(f.reloads, 1);
    const StoredMeasurement stored = f.row(out.id);
    QCOMPARE(stored.Nummer, modeAfter);
    QCOMPARE(stored.REF_ID, 1LL);
    QCOMPARE(stored.Reserve1, 50);
    QCOMPARE(stored.Countdown, std::optional<int>(3));
    // Each raw record takes 9 bytes in the blob.
    QCOMPARE(stored.Datenfeld.size(), qsizetype(live.RawRecords.size() * 9));
}

void TestStorageSaving::storedRowReplaysLikeTheLiveMeasurement()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    // A bounce (released 5 ms after the press) is kept in the blob and filtered again on replay.
    std::vector<_Timer> records = MeasurementFixtures::alternating(0.5, 8.0);
    // The extra record is inserted by index, so the records are then sorted by their ticks to
    // restore time order before decoding.
    records.insert(records.begin() + 10, MeasurementFixtures::record(2.1, 1, false, false));
    std::sort(records.begin(), records.end(), [](const _Timer &a, const _Timer &b) {
        return TimerRecord::ticks(a) < TimerRecord::ticks(b);
    });
    const MeasurementState live = decodeLive(records, 1, f.settings);
    QVERIFY(!live.KontakteLinks.empty());
    int mode = 1;
    const SaveOutcome out = f.saver.InsertDataIntoTable(live, 1, mode, 80, 3);
    QVERIFY(out.stored);
    const StoredMeasurement stored = f.row(out.id);
    // The blob holds all raw records, the bounce included, not just the accepted ones.
    QCOMPARE(stored.Datenfeld, MeasurementSaver::recordBytes(live));

    MeasurementState replay;
    // Replay starts from an empty state and goes through the evaluator rather than the live
    // decoder. The counts, and each left contact's start and time, must match the live result.
    Evaluator(f.settings).ShowAuswertung(stored, Mode::Wirbelo, replay);
    QCOMPARE(replay.RawRecords.size(), live.RawRecords.size());
    QCOMPARE(replay.AcceptedRecords.size(), live.AcceptedRecords.size());
    QCOMPARE(replay.KontakteLinks.size(), live.KontakteLinks.size());
    QCOMPARE(replay.KontakteRechts.size(), live.KontakteRechts.size());
    for (std::size_t i = 0; i < live.KontakteLinks.size(); ++i) {
        QCOMPARE(replay.KontakteLinks[i].Start, live.KontakteLinks[i].Start);
        QCOMPARE(replay.KontakteLinks[i].Time, live.KontakteLinks[i].Time);
    }
    QCOMPARE(replay.KontaktAnzahl, live.KontaktAnzahl);
}

void TestStorageSaving::twoAcceptedRecordsAreNotStored()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    MeasurementState state;
    // Two raw records, both accepted, together with three support phases, which on their own would
    // make a series.
    state.RawRecords = {MeasurementFixtures::record(1, 1, true, false), MeasurementFixtures::record(1.2, 1, false, false)};
    state.AcceptedRecords = state.RawRecords;
    state.Stuetzphasen.resize(3);
    int mode = 2;
    const SaveOutcome out = f.saver.InsertDataIntoTable(state, 1, mode, 30, 3);
    // With only two accepted records nothing is stored, yet the reload callback still runs once.
    QVERIFY(!out.stored);
    QCOMPARE(mode, 2); // the jump rule does not run either
    QCOMPARE(f.reloads, 1);
    f.data.Query2.Close();
    f.data.Query2.SQL.setLines({QStringLiteral("select * from units")});
    f.data.Query2.Open();
    // The table holds no row at all.
    QCOMPARE(f.data.Query2.RecordCount(), 0);
}

void TestStorageSaving::emptyJumpMeasurementIsStoredWithEmptyBlob()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    // The note stored with a measurement comes from settings.Bemerkung.
    f.settings.Bemerkung = QStringLiteral("Vortest; Halle 2");
    const MeasurementState nothing;
    int mode = 3;
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    // The saver's clock is replaced so that Datum can be compared exactly.
    f.saver.setClock([&] { return when; });
    const SaveOutcome out = f.saver.InsertDataIntoTable(nothing, 1, mode, 40, 5);
    QVERIFY(out.stored);
    // With no support phases, mode 3 is rewritten to 2.
    QCOMPARE(mode, 2);
    const StoredMeasurement stored = f.row(out.id);
    QVERIFY(stored.Datenfeld.isEmpty());
    QCOMPARE(stored.Nummer, 2);
    QCOMPARE(stored.Bem, QStringLiteral("Vortest; Halle 2"));
    QCOMPARE(stored.Datum, when);
    QCOMPARE(stored.Countdown, std::optional<int>(5));
}

void TestStorageSaving::defaultNoteFitsTheColumn_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("stored");
    // full is cut to 100 characters, the width the row names give the column. Each umlaut counts
    // as one character in a QString.
    const QString full = QStringLiteral("Hallentest Jörg Müller; ").repeated(5).left(100);
    QTest::newRow("short") << QStringLiteral("Halle 2") << QStringLiteral("Halle 2");
    QTest::newRow("exactly the column") << full << full;
    // A longer note is stored cut down to those 100 characters.
    QTest::newRow("longer than the column") << full + QStringLiteral("ÄÖÜ und mehr") << full;
}

void TestStorageSaving::defaultNoteFitsTheColumn()
{
    // The default note comes from app.ini and the settings dialog, which set
    // no length; a long one must not keep every measurement out of the table.
    QFETCH(QString, note);
    QFETCH(QString, stored);
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    f.settings.Bemerkung = note;
    const MeasurementState live = decodeLive(MeasurementFixtures::jumps(2), 2, f.settings);
    int mode = 2;
    const SaveOutcome out = f.saver.InsertDataIntoTable(live, 1, mode, 40, 3);
    QVERIFY(out.stored);
    QCOMPARE(f.row(out.id).Bem, stored);
    // The save succeeds, so nothing is left for recovery.
    QVERIFY(f.recovery.pending().isEmpty());
}

void TestStorageSaving::hoppingTargetOnlyWhenOptionOn_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected"); // -1: NULL
    // Only the lowest byte of HoppingOptions switches the target on, so 0x100 counts as off. When
    // it is on, HoppingCount is stored whatever the mode.
    QTest::newRow("off") << 0 << 6 << -1;
    QTest::newRow("on, mode 6") << 1 << 6 << 10;
    QTest::newRow("on, mode 1 too") << 1 << 1 << 10;
    QTest::newRow("only the lowest byte counts") << 0x100 << 6 << -1;
}

void TestStorageSaving::hoppingTargetOnlyWhenOptionOn()
{
    QFETCH(int, options);
    QFETCH(int, mode);
    QFETCH(int, expected);
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    f.settings.HoppingOptions = options;
    f.settings.HoppingCount = 10;
    const MeasurementState live = decodeLive(MeasurementFixtures::jumps(3), mode, f.settings);
    const SaveOutcome out = f.saver.InsertDataIntoTable(live, 1, mode, 100, 3);
    const StoredMeasurement stored = f.row(out.id);
    QCOMPARE(stored.HoppingOpt, expected < 0 ? std::nullopt : std::optional<int>(expected));
    // A NULL target reads back as 0 through hoppingTargetOrDefault: qMax(-1, 0) is 0.
    QCOMPARE(stored.hoppingTargetOrDefault(), qMax(expected, 0));
}

void TestStorageSaving::failedSaveLeavesRecoveryFileThatCanBeStoredLater()
{
    Fixture f;
    if (!f.open())
        QSKIP("no Firebird server answers on the test host");
    // The working connection settings are kept so the test can reconnect after the failure.
    const auto good = f.data.connectionSettings();
    // The database goes away between recording and saving.
    f.data.setConnection(f.db.settings(QStringLiteral("weg/Data.gdb")));
    const MeasurementState live = decodeLive(MeasurementFixtures::jumps(3), 2, f.settings);
    int mode = 2;
    QString message;
    try {
        // The save must throw DatabaseError. Its message names the recovery file left behind, and
        // the reload callback is not called.
        f.saver.InsertDataIntoTable(live, 1, mode, 60, 3);
        QFAIL("saving into a missing database must fail");
    } catch (const DatabaseError &e) {
        message = e.message();
    }
    QCOMPARE(f.reloads, 0);
    const QStringList pending = f.recovery.pending();
    QCOMPARE(pending.size(), 1);
    QVERIFY2(message.contains(pending.first()), qPrintable(message));
    // The file lies in the Recovery folder of the data directory, with the unsaved- prefix and the
    // .wrec suffix.
    QVERIFY(pending.first().startsWith(f.db.dataDirectory() + QStringLiteral("Recovery/unsaved-")));
    QVERIFY(pending.first().endsWith(QStringLiteral(".wrec")));

    // Next start: the database is back; the pending measurement is stored.
    f.data.setConnection(good);
    // store writes the pending row into the database, removes the file and returns the new ID.
    const long long id = f.recovery.store(pending.first(), f.data);
    QVERIFY(f.recovery.pending().isEmpty());
    const StoredMeasurement stored = f.row(id);
    // Three jumps saved in mode 2 come back as mode 3. The jump rule therefore ran before the save
    // failed, and its result went into the recovery file.
    QCOMPARE(stored.Nummer, 3);
    QCOMPARE(stored.REF_ID, 1LL);
    QCOMPARE(stored.Reserve1, 60);
    QCOMPARE(stored.Datenfeld, MeasurementSaver::recordBytes(live));
}

void TestStorageSaving::recoveryFileRoundTrip()
{
    TestDatabase db;
    RecoveryStore store(db.dataDirectory());
    PendingMeasurement m;
    m.refId = 7;
    m.nummer = 6;
    // The note holds quotes, a semicolon, a line break and umlauts; the blob holds zero and high
    // bytes; and the time has milliseconds. The file must keep each of these exactly.
    m.datum = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678));
    m.reserve1 = 123;
    m.bem = QStringLiteral("Müller; \"Jörg\"\n2. Zeile");
    m.datenfeld = QByteArray("\x00\x01\xff\x80\x13", 5);
    m.countdown = 4;
    m.hoppingOpt = 12;
    // A folder left readable by an earlier version is closed as well.
    QVERIFY(QDir().mkpath(store.folder()));
    // The folder is first opened to others so the test can see keep() close it again.
    QVERIFY(QFile::setPermissions(store.folder(), QFile::permissions(store.folder()) | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther));
    const QString path = store.keep(m);
    // Reading the file back gives a measurement equal to the one kept.
    QCOMPARE(RecoveryStore::read(path), m);
    // Athletes' measurements are for the owner only.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
    QCOMPARE(QFile::permissions(store.folder()) & others, QFileDevice::Permissions());
    // toJson and fromJson must also round-trip a measurement without a hopping target.
    m.hoppingOpt.reset();
    QCOMPARE(RecoveryStore::fromJson(RecoveryStore::toJson(m)), m);
    // A document with a different format value is refused with std::runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, RecoveryStore::fromJson("{\"format\":\"other\"}"));
    // discard removes the file, after which nothing is pending.
    QVERIFY(store.discard(path));
    QVERIFY(store.pending().isEmpty());
}

QTEST_GUILESS_MAIN(TestStorageSaving)
#include "tst_storage_saving.moc"
