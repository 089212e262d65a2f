/*
 * Builds a throwaway database for one athlete test. The constructor creates a database file in a
 * temporary folder, connects a new data module to it and upgrades the schema; success is only
 * recorded, so the test can report the error text instead of crashing. Seeding helpers insert rows
 * through scalar, with IDs drawn from generators and a commit after each row, and they run before
 * start() opens the queries. The read helpers query the tables directly with positional
 * parameters, while listedNames and currentName read Query1's cursor.
 */
#include "AthleteTestFixture.h"

#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"
#include "storage/MeasurementSaver.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

void useOwnEngineLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return; // set by the caller, or inherited from the parent test process
    // Static, so the folder lives until the process ends; the XXXXXX is replaced by random
    // characters, which gives each test process its own folder.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("wirbelo-athletes-lock-XXXXXX")));
    // If no folder could be made, the variable stays unset.
    if (folder.isValid())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder.path()));
}

AthleteTestFixture::AthleteTestFixture()
{
    // m_dir is built before this body runs; when it is invalid, m_valid stays false and
    // START_FIXTURE fails with this text.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    m_connection.location = m_dir.filePath(QStringLiteral("Data.gdb"));
    m_connection.user = settings.DatabaseUser;
    m_connection.password = settings.DatabasePassword;
    // A DatabaseError from the create, connect or upgrade step ends up here. m_valid is set only
    // after all three succeed, so a half-built fixture reports itself invalid.
    try {
        DatabaseFile::create(m_connection);
        data = std::make_unique<TDataModule1>();
        data->setConnection(m_connection);
        data->UpgradeSchema();
        m_valid = true;
    } catch (const DatabaseError &e) {
        m_error = e.message();
    }
}

// Binds values by position to the ? placeholders, in list order, and returns the first column of
// the first row, or an invalid QVariant when there is no row, as for the inserts.
QVariant AthleteTestFixture::scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(data->database());
    if (!q.prepare(sql))
        data->fail(q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        data->fail(q.lastError());
    return q.next() ? q.value(0) : QVariant();
}

int AthleteTestFixture::addGroup(const QString &name)
{
    // The ID is taken before the insert and returned, so on a fresh database groups get 1, 2, 3…
    // in the order they are added.
    const int id = data->nextGeneratorValue(QStringLiteral("GEN_BGRUPPEN_ID"));
    scalar(QStringLiteral("insert into BGruppen (ID, BEZEICHNUNG) values (?, ?)"), {id, name});
    // Each seeded row is committed at once.
    data->CommitRetaining();
    return id;
}

long long AthleteTestFixture::addAthlete(const QString &name, const QString &vorname, const QString &gruppe)
{
    const int id = data->nextGeneratorValue(QStringLiteral("GEN_SPORTLER_ID"));
    // An empty gruppe binds an empty string, so the athlete has no group tokens.
    scalar(QStringLiteral("insert into sportler (ID, NAME, VORNAME, GRUPPE, GESCHLECHT) values (?, ?, ?, ?, 0)"),
           {id, name, vorname, gruppe});
    data->CommitRetaining();
    return id;
}

long long AthleteTestFixture::addMeasurement(long long athleteId, int nummer, const QString &bem)
{
    PendingMeasurement row;
    row.refId = athleteId;
    row.nummer = nummer;
    // Each row is stamped one minute after the previous one: with two rows already in units, the
    // third gets 10:02.
    row.datum = QDateTime(QDate(2024, 5, 1), QTime(10, 0)).addSecs(60 * rowCount(QStringLiteral("units")));
    row.reserve1 = 153;
    row.bem = bem;
    return MeasurementSaver::insertRow(*data, row);
}

void AthleteTestFixture::start(bool withController)
{
    // With false, lists stays null, so neither the controller nor Query1AfterScroll runs.
    if (withController)
        lists = std::make_unique<MeasurementListController>(*data, settings, state, observer.store, observer);
    data->OpenQueries();
    // As at start-up, applying the mode loads the first athlete's measurements.
    if (lists)
        lists->Query1AfterScroll();
}

// The column name goes into the SQL as text because a placeholder can only bind a value, not a
// name.
QVariant AthleteTestFixture::athleteValue(long long id, const QString &column) const
{
    // The column name comes from the test code only.
    return scalar(QStringLiteral("select %1 from sportler where ID = ?").arg(column), {id});
}

QString AthleteTestFixture::athleteField(long long id, const QString &column) const
{
    return athleteValue(id, column).toString();
}

QString AthleteTestFixture::noteOf(long long unitId) const
{
    return scalar(QStringLiteral("select BEM from units where ID = ?"), {unitId}).toString();
}

int AthleteTestFixture::unitCount(long long athleteId) const
{
    return scalar(QStringLiteral("select count(*) from units where REF_ID = ?"), {athleteId}).toInt();
}

int AthleteTestFixture::rowCount(const QString &table) const
{
    // The table name is pasted into the SQL for the same reason; an empty values list binds
    // nothing.
    return scalar(QStringLiteral("select count(*) from %1").arg(table), {}).toInt();
}

QStringList AthleteTestFixture::listedNames() const
{
    QStringList names;
    for (int r = 0; r < data->Query1.RecordCount(); ++r)
        names.append(data->Query1.valueAt(r, QStringLiteral("NAME")).AsString());
    return names;
}

QString AthleteTestFixture::currentName() const
{
    return data->Query1.FieldByName(QStringLiteral("NAME")).AsString();
}
