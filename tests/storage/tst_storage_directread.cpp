// Reading rows directly through the engine's client against reading them
// through the Qt driver: the same names, QVariant types and values for every
// column type, the same measurements out of the units table, the same error
// texts, and nothing left allocated after a failure.

#include "StorageTestSupport.h"

#include "storage/DatabaseError.h"
#include "storage/FirebirdSelect.h"
#include "storage/StoredRows.h"
#include "storage/TDataModule1.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// Every column type the schema uses, and those a hand-written select may produce.
const QString kindsTable = QStringLiteral(
    "create table KINDS (\n"
    "  ID integer not null primary key,\n"
    "  SI smallint, BI bigint, VC varchar(100), CH char(5),\n"
    "  TS timestamp, D date, T time,\n"
    "  B blob sub_type 0, BT blob sub_type text,\n"
    "  DP double precision, FL float,\n"
    "  N92 numeric(9,2), N184 numeric(18,4), N41 numeric(4,1),\n"
    "  BO boolean)");

// Same order as the value lists in sameAsDriver_data and the placeholders of the insert; ID is
// left out because each test row binds it separately.
const QStringList kindsColumns = {"SI", "BI", "VC", "CH", "TS", "D", "T", "B", "BT", "DP", "FL", "N92", "N184", "N41", "BO"};

// The rows as the Qt driver reads them, the way the cursor read them before.
struct DriverRows {
    // Field names as the driver's record gives them, in column order; empty when exec fails.
    QStringList names;
    // One list per fetched row, holding one QVariant per name.
    QList<QList<QVariant>> rows;
    // Stays invalid when the statement ran and every row was fetched.
    QSqlError error;
};

// Executes forward-only, takes the names from the record once, and then copies every value of
// every row; on a failed exec it returns only the error.
DriverRows readThroughDriver(const QSqlDatabase &db, const QString &sql)
{
    DriverRows out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        out.error = q.lastError();
        return out;
    }
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.names.append(rec.fieldName(i));
    while (q.next()) {
        QList<QVariant> row;
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        out.rows.append(row);
    }
    // Read after the loop as well, because an error raised while fetching ends next() without
    // failing exec.
    out.error = q.lastError();
    return out;
}

// Prints the variant through QDebug and cuts it at 120 characters plus "...", so a 70000-byte blob
// does not flood a failure message.
QString describe(const QVariant &v)
{
    QString text;
    QDebug(&text) << v;
    return text.size() > 120 ? text.left(120) + QStringLiteral("...") : text;
}

// Type, nullness and value; a date-time also by its time spec.
bool sameVariant(const QVariant &a, const QVariant &b)
{
    // Comparing meta types first means an int and a qlonglong holding the same number count as
    // different.
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull() || a.isValid() != b.isValid())
        return false;
    // QDateTime equality compares instants, so a local and a UTC value for the same moment would
    // pass without this check.
    if (a.typeId() == QMetaType::QDateTime && a.toDateTime().timeSpec() != b.toDateTime().timeSpec())
        return false;
    // Doubles compare with ==, so -0.0 equals 0.0; two NaNs also count as equal, which == alone
    // would reject.
    if (a.typeId() == QMetaType::Double && !a.isNull())
        return a.toDouble() == b.toDouble() || (qIsNaN(a.toDouble()) && qIsNaN(b.toDouble()));
    return a == b;
}

// Fills a fixed pattern that depends on the size, so blobs of different lengths differ from the
// first byte: size 9 gives 9, 16, 23, …; size 1 gives the single byte 1.
QByteArray bytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + size) & 0xFF);
    return b;
}

// Returns the first column of the first row as an int, or -1 when the query fails or yields no
// row.
int countOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Binds every named parameter of the module's prepared insert and executes it; qFatal stops the
// whole run on failure.
void insertUnit(QSqlQuery &q, int id, const QVariant &countdown, const QVariant &hopping, const QByteArray &blob,
                const QString &bem)
{
    q.bindValue(QStringLiteral(":ID"), id);
    q.bindValue(QStringLiteral(":REF_ID"), 1);
    q.bindValue(QStringLiteral(":NUMMER"), 1);
    // Leap-day 23:59:59.999 minus id hours, so id 1 gives 22:59:59.999 and id 4 gives
    // 19:59:59.999; a higher id is earlier, which makes "order by Datum DESC" return ids 1 to 4 in
    // order.
    q.bindValue(QStringLiteral(":DATUM"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)).addSecs(-id * 3600));
    q.bindValue(QStringLiteral(":BEM"), bem);
    q.bindValue(QStringLiteral(":DATENFELD"), blob);
    q.bindValue(QStringLiteral(":RESERVE1"), 80 + id);
    q.bindValue(QStringLiteral(":COUNTDOWN"), countdown);
    q.bindValue(QStringLiteral(":HOPPINGOPT"), hopping);
    if (!q.exec())
        qFatal("insert into units failed: %s", qPrintable(q.lastError().text()));
}

} // namespace

// QtTest runs the slots in the order they are declared, and later slots read KINDS rows and units
// rows written by earlier ones.
class TestStorageDirectRead : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsDriver_data();
    void sameAsDriver();
    void namesAndExpressionsAsDriver();
    void undecodedColumnsStayWithTheDriver();
    void unitsGiveTheSameMeasurements();
    void pendingInsertIsSeenByTheNextOpen();
    void failureGivesTheEnginesMessage_data();
    void failureGivesTheEnginesMessage();
    void cleanupTestCase();

private:
    // Kept until the object is destroyed, after cleanupTestCase has already released the data
    // module.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDataModule1> m_data;
};

// Skips every test when no server answers; otherwise it connects the module to a new database,
// upgrades its schema, creates KINDS and commits.
void TestStorageDirectRead::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    if (!m_db->serverReady())
        QSKIP("no Firebird server answers on the test host");
    m_data = std::make_unique<TDataModule1>();
    m_data->setConnection(m_db->create());
    m_data->UpgradeSchema();
    m_data->Connect();
    QSqlQuery q(m_data->database());
    QVERIFY2(q.exec(kindsTable), qPrintable(q.lastError().text()));
    // Commits the DDL but keeps the transaction context, so the later tests can use the new table.
    m_data->CommitRetaining();
}

void TestStorageDirectRead::cleanupTestCase()
{
    // Releases the module explicitly while m_db still exists.
    m_data.reset();
}

void TestStorageDirectRead::sameAsDriver_data()
{
    // One QVariant per entry of kindsColumns, including nulls.
    QTest::addColumn<QVariantList>("values"); // in the order of kindsColumns
    const QVariant null;
    // Fifteen nulls, one per column.
    QTest::newRow("all null") << QVariantList{null, null, null, null, null, null, null, null,
                                              null, null, null, null, null, null, null};
    // Zero, the empty string, empty blobs and false in every column that accepts them.
    QTest::newRow("empty values") << QVariantList{0, 0, QString(""), QString(""), QDateTime(QDate(1858, 11, 17), QTime(0, 0)),
                                                  QDate(1858, 11, 17), QTime(0, 0), QByteArray(""), QByteArray(""),
                                                  0.0, 0.0, 0.0, 0.0, 0.0, false};
    // The name refers to the one-byte binary blob and the non-ASCII text in the character columns
    // and the text blob.
    QTest::newRow("one byte, umlauts") << QVariantList{-1, -1, QStringLiteral("Jürgen Weiß Öztürk"), QStringLiteral("Ä"),
                                                       QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
                                                       QDate(2024, 2, 29), QTime(23, 59, 59, 999), bytes(1),
                                                       QByteArray("Grüße"), -1.5, -0.25, -12.34, -0.0001, -0.1, true};
    // Largest smallint and bigint, the earliest QDate, and a four-byte emoji in CH, which fills a
    // char column in one character.
    QTest::newRow("nine bytes, emoji") << QVariantList{32767, Q_INT64_C(9223372036854775807),
                                                       QStringLiteral("Sprung 🏃‍♀️ 🦘 ok"), QStringLiteral("🦘"),
                                                       QDateTime(QDate(1999, 12, 31), QTime(12, 0, 0, 1)),
                                                       QDate(1, 1, 1), QTime(0, 0, 0, 1), bytes(9),
                                                       QByteArray("😀"), 1e300, 3.5, 9999999.99,
                                                       99999999999999.9999, 999.9, true};
    // Smallest integers, the latest dates, and blobs of 70000 and 40000 bytes that the row name
    // says span several segments; N184 holds -0.0.
    QTest::newRow("several segments") << QVariantList{-32768, Q_INT64_C(-9223372036854775807) - 1,
                                                      QString(100, QLatin1Char('x')), QStringLiteral("abcde"),
                                                      QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
                                                      QDate(9999, 12, 31), QTime(12, 34, 56, 789), bytes(70000),
                                                      QByteArray(40000, 't'), -1e-300, 1e30, -9999999.99,
                                                      -0.0, -999.9, false};
    // Nulls mixed with values, so the null handling of each column is checked next to non-null
    // neighbours.
    QTest::newRow("some null") << QVariantList{7, null, QStringLiteral("a"), null,
                                               QDateTime(QDate(2020, 6, 15), QTime(8, 0)), null, null, bytes(950),
                                               null, null, 2.0, null, 1.5, null, null};
}

void TestStorageDirectRead::sameAsDriver()
{
    QFETCH(QVariantList, values);
    // Static, so each data row inserts its own id (1, 2, …), and the "order by ID" read sees every
    // row inserted so far.
    static int id = 0;
    ++id;
    const QSqlDatabase db = m_data->database();
    {
        QSqlQuery q(db);
        // One "?" per column name, placed after the leading "?" for ID.
        QStringList marks(kindsColumns.size(), QStringLiteral("?"));
        QVERIFY(q.prepare(QStringLiteral("insert into KINDS (ID, %1) values (?, %2)")
                              .arg(kindsColumns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
        // addBindValue is positional: ID first, then the values in kindsColumns order.
        q.addBindValue(id);
        for (const QVariant &v : values)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // The row is committed before either read runs.
        m_data->CommitRetaining();
    }
    // This row alone, then every row so far (blobs of different sizes in one
    // read), with either way of finding a blob's end.
    for (const QString &sql : {QStringLiteral("select * from KINDS where ID = %1").arg(id),
                               QStringLiteral("select * from KINDS order by ID")})
    for (const auto blobEnd : {FirebirdSelect::BlobEnd::StatedLength, FirebirdSelect::BlobEnd::EndStatus}) {
        // The driver's read is redone for each query and blob-end mode and serves as the expected
        // result.
        const DriverRows expected = readThroughDriver(db, sql);
        QVERIFY2(!expected.error.isValid(), qPrintable(expected.error.text()));
        const FirebirdSelect::Result got = FirebirdSelect::read(db, sql, 0, blobEnd);
        // The enum class outcome is cast to int so QCOMPARE can print it.
        QCOMPARE(int(got.outcome), int(FirebirdSelect::Outcome::Read));
        QCOMPARE(got.names, expected.names);
        QCOMPARE(got.rows.size(), expected.rows.size());
        for (int r = 0; r < got.rows.size(); ++r) {
            QCOMPARE(got.rows[r].size(), expected.rows[r].size());
            for (int c = 0; c < got.rows[r].size(); ++c) {
                const QVariant &a = got.rows[r][c];
                const QVariant &b = expected.rows[r][c];
                // The failure names the row, the column, and both values as QDebug prints them.
                QVERIFY2(sameVariant(a, b), qPrintable(QStringLiteral("row %1 %2: %3, driver %4")
                                                           .arg(r).arg(expected.names[c], describe(a), describe(b))));
            }
        }
    }
}

// Aliases with spaces and lower case, an unnamed expression, a literal, a typed null, a date
// difference and a window function must come out with the driver's names and types.
void TestStorageDirectRead::namesAndExpressionsAsDriver()
{
    const QSqlDatabase db = m_data->database();
    const QString sql = QStringLiteral(
        "select ID as \"Erste Spalte\", VC as kurz, SI + 1, 'ä' as TEXT, cast(null as integer) as NICHTS, "
        "current_date - D as TAGE, count(*) over () from KINDS k order by ID");
    const DriverRows expected = readThroughDriver(db, sql);
    QVERIFY2(!expected.error.isValid(), qPrintable(expected.error.text()));
    // Without rows the value loop would check nothing; the rows come from sameAsDriver, which runs
    // earlier.
    QVERIFY(!expected.rows.isEmpty());
    const FirebirdSelect::Result got = FirebirdSelect::read(db, sql);
    QCOMPARE(int(got.outcome), int(FirebirdSelect::Outcome::Read));
    QCOMPARE(got.names, expected.names);
    QCOMPARE(got.rows.size(), expected.rows.size());
    for (int r = 0; r < got.rows.size(); ++r)
        for (int c = 0; c < got.names.size(); ++c)
            QVERIFY2(sameVariant(got.rows[r][c], expected.rows[r][c]),
                     qPrintable(QStringLiteral("row %1 %2: %3, driver %4")
                                    .arg(r)
                                    .arg(got.names[c], describe(got.rows[r][c]), describe(expected.rows[r][c]))));
    // Statements that are not plain selects stay with the driver.
    QCOMPARE(int(FirebirdSelect::read(db, QStringLiteral("update KINDS set SI = SI where 1 = 0")).outcome),
             int(FirebirdSelect::Outcome::NotHandled));
}

// An array column makes the direct read decline, yet the cursor still opens the statement and
// returns the driver's names and values.
void TestStorageDirectRead::undecodedColumnsStayWithTheDriver()
{
    TDataModule1 &data = *m_data;
    {
        QSqlQuery q(data.database());
        QVERIFY2(q.exec(QStringLiteral("create table LISTS (ID integer, XS integer[3])")), qPrintable(q.lastError().text()));
        // ID only, so XS stays null.
        QVERIFY(q.exec(QStringLiteral("insert into LISTS (ID) values (7)")));
    }
    const QString sql = QStringLiteral("select * from LISTS");
    QCOMPARE(int(FirebirdSelect::read(data.database(), sql).outcome), int(FirebirdSelect::Outcome::NotHandled));

    const DriverRows expected = readThroughDriver(data.database(), sql);
    QCOMPARE(expected.rows.size(), 1);
    DataCursor &cursor = data.TestQuery;
    cursor.Close();
    cursor.SQL.setLines({sql});
    cursor.Open();
    // After Open no transaction of the module is left open.
    QVERIFY(!data.transactionOpen());
    QCOMPARE(cursor.FieldNames(), expected.names);
    QCOMPARE(cursor.RecordCount(), 1);
    QCOMPARE(cursor.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
    // XS is the second column of select *, hence index 1 of the driver row.
    QVERIFY(sameVariant(cursor.FieldByName(QStringLiteral("XS")).value(), expected.rows[0][1]));
    cursor.Close();
}

void TestStorageDirectRead::unitsGiveTheSameMeasurements()
{
    TDataModule1 &data = *m_data;
    {
        QSqlQuery q(data.database());
        // Uses the module's own insert statement for units, so the rows have exactly the columns
        // the cursor writes.
        QVERIFY(q.prepare(data.UpdateSQL2.insertSql.join(QLatin1Char('\n'))));
        insertUnit(q, 1, 3, QVariant(), QByteArray(), QStringLiteral(""));
        insertUnit(q, 2, QVariant(), 40, bytes(9), QStringLiteral("Grüße 🏃"));
        insertUnit(q, 3, 5, 0, bytes(9 * 7000), QStringLiteral("lang"));
        insertUnit(q, 4, QVariant(), QVariant(), bytes(950), QString(100, QChar(0x00DF)));
        // Rows appended through the cursor take their numbers from here on.
        QVERIFY(q.exec(QStringLiteral("set generator GEN_UNITS_ID to 100")));
        data.CommitRetaining();
    }
    DataCursor &q2 = data.Query2;
    q2.Close();
    q2.SQL.setLines({QStringLiteral("select * from units"), QStringLiteral("order by Datum DESC")});

    // Both reads hand every row on while reading, as the cursor holds it afterwards.
    std::vector<StoredMeasurement> handedOn;
    // Collects each measurement as it is handed on; the second argument is ignored.
    StoredRowReader reader([&](StoredMeasurement m, qint64) { handedOn.push_back(std::move(m)); });
    // Checks that what was handed on during Open matches what is read from the cursor afterwards,
    // then clears the list so the next Open starts empty.
    const auto sameAsHandedOn = [&](const std::vector<StoredMeasurement> &rows) {
        QVERIFY(reader.readable());
        QCOMPARE(handedOn.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(handedOn[i].ID, rows[i].ID);
            QCOMPARE(handedOn[i].Datum, rows[i].Datum);
            QCOMPARE(handedOn[i].Bem, rows[i].Bem);
            QCOMPARE(handedOn[i].Datenfeld, rows[i].Datenfeld);
            QCOMPARE(handedOn[i].Countdown, rows[i].Countdown);
            QCOMPARE(handedOn[i].HoppingOpt, rows[i].HoppingOpt);
        }
        handedOn.clear();
    };

    // The module's open transaction keeps the read with the driver: the rows as before.
    data.beginWork();
    QVERIFY(data.transactionOpen());
    q2.Open(&reader);
    QVERIFY(!data.transactionOpen());
    const QStringList namesBefore = q2.FieldNames();
    const std::vector<StoredMeasurement> before = StoredRows::readAll(q2);
    sameAsHandedOn(before);
    // Dauer is taken as a string per row, so the direct read must produce the same text.
    QStringList dauerBefore;
    for (int r = 0; r < q2.RecordCount(); ++r)
        dauerBefore.append(q2.valueAt(r, QStringLiteral("Dauer")).AsString());
    q2.Close();

    // No transaction open: the direct read.
    q2.Open(&reader);
    QVERIFY(!data.transactionOpen());
    QCOMPARE(q2.FieldNames(), namesBefore);
    std::vector<qint64> readMilliseconds;
    // Collects one millisecond value per row, as the size check below requires.
    const std::vector<StoredMeasurement> after = StoredRows::readAll(q2, &readMilliseconds);
    sameAsHandedOn(after);
    QCOMPARE(after.size(), std::size_t(4));
    QCOMPARE(before.size(), after.size());
    QCOMPARE(readMilliseconds.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const StoredMeasurement &a = after[i];
        const StoredMeasurement &b = before[i];
        QCOMPARE(a.ID, b.ID);
        QCOMPARE(a.REF_ID, b.REF_ID);
        QCOMPARE(a.Nummer, b.Nummer);
        QCOMPARE(a.Datum, b.Datum);
        QCOMPARE(a.Datum.timeSpec(), b.Datum.timeSpec());
        QCOMPARE(a.Bem, b.Bem);
        QCOMPARE(a.Datenfeld, b.Datenfeld);
        QCOMPARE(a.Reserve1, b.Reserve1);
        QCOMPARE(a.Countdown, b.Countdown);
        QCOMPARE(a.HoppingOpt, b.HoppingOpt);
        // Reading a single row by index has to return the same blob as reading all of them.
        QCOMPARE(StoredRows::read(q2, int(i)).Datenfeld, a.Datenfeld);
        QCOMPARE(q2.valueAt(int(i), QStringLiteral("Dauer")).AsString(), dauerBefore[int(i)]);
    }
    // Row order follows the descending DATUM set in insertUnit, so the first row is id 1.
    QCOMPARE(after[0].ID, 1LL);
    QCOMPARE(after[1].Bem, QStringLiteral("Grüße 🏃"));
    // 63000 bytes, read back whole.
    QCOMPARE(after[2].Datenfeld, bytes(9 * 7000));
    QVERIFY(!after[3].Countdown.has_value());
    QCOMPARE(after[1].HoppingOpt, std::optional<int>(40));

    // A result without a measurement's columns: nothing is handed on, and
    // reading the rows from the cursor names the missing column.
    q2.Close();
    // Only ID and DATUM: the reader cannot build a measurement, so nothing is handed on, the
    // cursor still holds the four rows, and readAll throws DatabaseError.
    q2.SQL.setLines({QStringLiteral("select ID, DATUM from units")});
    q2.Open(&reader);
    QVERIFY(!reader.readable());
    QVERIFY(handedOn.empty());
    QCOMPARE(q2.RecordCount(), 4);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, StoredRows::readAll(q2));
    q2.Close();
}

// A row posted but not committed must be visible to the next Open, and that Open must keep the
// transaction holding it.
void TestStorageDirectRead::pendingInsertIsSeenByTheNextOpen()
{
    TDataModule1 &data = *m_data;
    DataCursor &q2 = data.Query2;
    q2.Close();
    q2.SQL.setLines({QStringLiteral("select * from units where BEM = 'offen'")});
    q2.Open();
    QCOMPARE(q2.RecordCount(), 0);

    // Leaves the posted row inside an open transaction instead of committing it.
    data.setCommitEachChange(false);
    q2.Append();
    q2.SetField(QStringLiteral("REF_ID"), 1);
    q2.SetField(QStringLiteral("NUMMER"), 1);
    q2.SetField(QStringLiteral("BEM"), QStringLiteral("offen"));
    q2.SetField(QStringLiteral("DATENFELD"), bytes(18));
    q2.Post();
    QVERIFY(data.transactionOpen());

    q2.Close();
    q2.Open();
    // The uncommitted row is found, including its 18-byte blob.
    QCOMPARE(q2.RecordCount(), 1);
    QCOMPARE(q2.FieldByName(QStringLiteral("DATENFELD")).AsBlob(), bytes(18));
    QVERIFY2(data.transactionOpen(), "a read must not end a transaction holding a change");

    // Undone, it is gone for the next read, which runs directly again.
    data.rollback();
    data.setCommitEachChange(true);
    q2.Close();
    q2.Open();
    QCOMPARE(q2.RecordCount(), 0);
}

// Two statements fail when prepared; the other two fail while rows are fetched, since ID - ID is
// zero for every KINDS row and VC || 'x' is never a number.
void TestStorageDirectRead::failureGivesTheEnginesMessage_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("engineText");
    QTest::newRow("unknown table") << QStringLiteral("select * from NIRGENDS") << QStringLiteral("NIRGENDS");
    QTest::newRow("unknown column") << QStringLiteral("select WOHIN from units") << QStringLiteral("WOHIN");
    QTest::newRow("divide while fetching") << QStringLiteral("select 1 / (ID - ID) from KINDS")
                                           << QStringLiteral("divide by zero");
    QTest::newRow("conversion while fetching")
        << QStringLiteral("select cast(VC || 'x' as integer) from KINDS") << QStringLiteral("conversion error");
}

void TestStorageDirectRead::failureGivesTheEnginesMessage()
{
    QFETCH(QString, sql);
    QFETCH(QString, engineText);
    TDataModule1 &data = *m_data;
    // Counts statements and transactions of this attachment, so anything a failed read leaves
    // allocated shows as a higher number.
    const QString monitor = QStringLiteral(
        "select (select count(*) from mon$statements s where s.mon$attachment_id = current_connection), "
        "(select count(*) from mon$transactions t where t.mon$attachment_id = current_connection) "
        "from rdb$database");
    // Returns "statements/transactions", or an empty string if the monitor query fails.
    const auto allocated = [&] {
        QSqlQuery q(data.database());
        q.setForwardOnly(true);
        if (!q.exec(monitor) || !q.next())
            return QString();
        return q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    };

    // What the operator saw before: the module's text of the driver's error.
    QString expected;
    {
        const DriverRows driver = readThroughDriver(data.database(), sql);
        QVERIFY(driver.error.isValid());
        // The module's text for the driver's error; the rollback afterwards ends whatever
        // transaction the failed read left.
        expected = data.errorText(driver.error);
        data.rollback();
    }
    QVERIFY2(expected.contains(engineText, Qt::CaseInsensitive), qPrintable(expected));
    // Taken after that rollback, so it is the baseline for the direct reads.
    const QString allocatedBefore = allocated();
    QVERIFY(!allocatedBefore.isEmpty());

    DataCursor &cursor = data.TestQuery;
    cursor.Close();
    cursor.SQL.setLines({sql});
    // Three attempts, so anything left over by one failure would show in the counts or in an open
    // transaction on the next.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QVERIFY(!data.transactionOpen());
        try {
            cursor.Open();
            QFAIL("the statement was expected to fail");
        } catch (const DatabaseError &e) {
            // The message and DatabaseError::textOf must both equal the text the driver path gave.
            QCOMPARE(e.message(), expected);
            QCOMPARE(DatabaseError::textOf(e), expected);
        }
        // A failed Open leaves the cursor inactive.
        QVERIFY(!cursor.Active());
    }
    // The failed reads left no statement and no transaction behind.
    QCOMPARE(allocated(), allocatedBefore);
    data.rollback();
    // The connection still works after the failures, and the four units rows committed earlier are
    // all there.
    QCOMPARE(countOf(data.database(), QStringLiteral("select count(*) from units where ID < 5")), 4);
    data.rollback();
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestStorageDirectRead)
#include "tst_storage_directread.moc"
