/*
 * Owns one named QIBASE connection and the cursors Query1 (sportler), Query2 (units), Query4
 * (BGruppen) and TestQuery; the constructor wires their update statements, calculated fields and
 * start texts. Two flags track the transaction: m_inTransaction is set once a transaction is
 * started, and m_pendingWrite once a write happened in it. Connect opens the database if needed
 * and always leaves a transaction open. endRead commits only when nothing was written, afterWrite
 * marks a write, and CommitRetaining ends the transaction. Every database failure goes through
 * fail, which rolls back and throws ConcurrentChangeError or DatabaseError. UpgradeSchema adds the
 * units columns COUNTDOWN and HOPPINGOPT when they are missing.
 */
#include "storage/TDataModule1.h"

#include "storage/ConcurrentChangeError.h"
#include "storage/DatabaseError.h"
#include "storage/DauerText.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/GroupToken.h"

#include <QAtomicInt>
#include <QSqlQuery>
#include <optional>

namespace {
// Shared by all instances, so each module gets its own connection name and never shares a
// QSqlDatabase entry with another.
QAtomicInt connectionCounter;

bool isEngineInstanceConflict(const QSqlError &error)
{
    // Both texts are searched because the engine's message may appear in either of them.
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    return text.contains(QLatin1String("already opened with engine instance"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("incompatible with current"), Qt::CaseInsensitive);
}

// Another transaction changed or locked the same row (update conflict, lock
// conflict on a no-wait or timed-out lock, deadlock).
bool isConcurrentUpdate(const QSqlError &error)
{
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    return text.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("lock conflict on no wait transaction"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}
} // namespace

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent),
      Query1(*this, QStringLiteral("Query1")),
      Query2(*this, QStringLiteral("Query2")),
      Query4(*this, QStringLiteral("Query4")),
      TestQuery(*this, QStringLiteral("TestQuery")),
      UpdateSQL1(UpdateStatements::sportler()),
      UpdateSQL2(UpdateStatements::units()),
      UpdateSQL3(UpdateStatements::bgruppen())
{
    // fetchAndAddRelaxed returns the old value: the first module is "wirbelo-db-0", the next
    // "wirbelo-db-1".
    m_connectionName = QStringLiteral("wirbelo-db-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    Query1.setUpdateStatements(UpdateSQL1);
    Query2.setUpdateStatements(UpdateSQL2);
    Query4.setUpdateStatements(UpdateSQL3);
    Query1.setCalculatedFields({QStringLiteral("GRUPPEN")});
    Query2.setCalculatedFields({QStringLiteral("Dauer")});
    // These handlers fill the calculated fields declared just above: GRUPPEN for athletes and
    // Dauer for units.
    Query1.OnCalcFields.install([this](DataCursor &c, int row) { query1CalcFields(c, row); });
    Query2.OnCalcFields.install([this](DataCursor &c, int row) { query2CalcFields(c, row); });
    // Per SqlLines, setting the lines fires the owning cursor's change callback.
    Query1.SQL.setLines(query1StartText());
    Query2.SQL.setLines(query2StartText());
    Query4.SQL.setLines(query4Text());
}

TDataModule1::~TDataModule1()
{
    // The transaction's default action at the end of the program is commit.
    Disconnect();
    // Disconnect runs first, so the connection is committed and closed before its entry is
    // removed.
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void TDataModule1::setConnection(const DatabaseConnectionSettings &settings)
{
    // The new settings take effect at the next Connect.
    Disconnect();
    m_settings = settings;
}

QSqlDatabase TDataModule1::database() const
{
    // open=false: only looks up the entry and does not try to open it.
    return QSqlDatabase::database(m_connectionName, false);
}

bool TDataModule1::Connected() const
{
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

void TDataModule1::Connect()
{
    // Already open: only starts a new transaction if the last one was committed.
    if (Connected()) {
        ensureTransaction();
        return;
    }
    if (m_settings.location.isEmpty())
        throw DatabaseError(tr("Es ist keine Datenbank angegeben."));
    // Without a host, the embedded engine is prepared before the driver opens the file.
    if (!m_settings.namesHost())
        FirebirdEnvironment::prepareEmbeddedEngine();
    // On reconnect the registered entry is reused; it is added only once per module.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? database()
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
    if (!db.isValid())
        throw DatabaseError(tr("Der Datenbanktreiber QIBASE ist nicht verfügbar."));
    db.setDatabaseName(m_settings.location);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db.setPassword(QString());
        fail(error);
    }
    ensureTransaction();
}

void TDataModule1::Disconnect()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    Query1.Close();
    Query2.Close();
    Query4.Close();
    TestQuery.Close();
    QSqlDatabase db = database();
    if (db.isOpen()) {
        // An open transaction is committed, not rolled back, before the connection closes.
        if (m_inTransaction)
            db.commit();
        db.close();
    }
    m_inTransaction = false;
    m_pendingWrite = false;
}

void TDataModule1::ensureTransaction()
{
    if (m_inTransaction)
        return;
    QSqlDatabase db = database();
    // fail throws, so m_inTransaction is set only once the transaction has actually started.
    if (!db.transaction())
        fail(db.lastError());
    m_inTransaction = true;
    m_pendingWrite = false;
}

void TDataModule1::CommitRetaining()
{
    if (!Connected() || !m_inTransaction)
        return;
    QSqlDatabase db = database();
    const bool committed = db.commit();
    // The flags are cleared before fail is called, so its rollback finds no transaction and does
    // not issue another call.
    m_inTransaction = false;
    m_pendingWrite = false;
    if (!committed)
        fail(db.lastError());
}

void TDataModule1::endRead()
{
    // A read-only transaction is committed at once; one holding a write stays open for whoever
    // commits it.
    if (m_inTransaction && !m_pendingWrite)
        CommitRetaining();
}

void TDataModule1::rollback()
{
    if (m_inTransaction && Connected())
        database().rollback();
    m_inTransaction = false;
    m_pendingWrite = false;
}

void TDataModule1::afterWrite()
{
    // Marked only inside a transaction; in commit-each-change mode the commit that follows clears
    // the flag again.
    m_pendingWrite = m_inTransaction;
    if (m_commitEachChange)
        CommitRetaining();
}

int TDataModule1::nextGeneratorValue(const QString &generator)
{
    // Only the three known generators; the name is never outside input.
    static const QStringList known = {QStringLiteral("GEN_SPORTLER_ID"), QStringLiteral("GEN_UNITS_ID"),
                                      QStringLiteral("GEN_BGRUPPEN_ID")};
    // The name is formatted into the statement text, so only these three names, in any case, are
    // accepted.
    if (!known.contains(generator, Qt::CaseInsensitive))
        throw DatabaseError(tr("Unbekannter Generator: %1").arg(generator));
    Connect();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // gen_id(name, 1) steps the generator and returns its new value.
    if (!q.exec(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(generator.toUpper())))
        fail(q.lastError());
    if (!q.next())
        fail(q.lastError());
    const int value = q.value(0).toInt();
    q.finish();
    // A generator step is outside transaction control; nothing to keep open.
    endRead();
    return value;
}

QString TDataModule1::errorText(const QSqlError &error) const
{
    // An empty engine text is replaced by a generic message.
    QString raw = error.text().trimmed();
    if (raw.isEmpty())
        raw = tr("Unbekannter Datenbankfehler.");
    // The password is never shown; should an engine ever echo it, blank it.
    if (m_settings.password.size() >= 4)
        raw.replace(m_settings.password, QStringLiteral("****"));
    // Checked before the error type, so an engine-instance conflict gets its own message even when
    // it is also a ConnectionError.
    if (isEngineInstanceConflict(error)) {
        return tr("Die Datenbank \"%1\" wird bereits von einem anderen Programm verwendet und kann "
                  "deshalb nicht geöffnet werden. Bitte beenden Sie das andere Programm und versuchen "
                  "Sie es erneut.")
                   .arg(m_settings.location)
               + QStringLiteral("\n\n") + raw;
    }
    if (error.type() == QSqlError::ConnectionError)
        return tr("Die Datenbank \"%1\" kann nicht geöffnet werden.").arg(m_settings.location)
               + QStringLiteral("\n\n") + raw;
    return raw;
}

void TDataModule1::fail(const QSqlError &error)
{
    // Nothing half done stays behind for the next operation to commit.
    rollback();
    // Update conflicts, lock conflicts and deadlocks become ConcurrentChangeError of kind Busy;
    // every other error becomes DatabaseError. Both carry errorText.
    if (isConcurrentUpdate(error))
        throw ConcurrentChangeError(ConcurrentChangeError::Kind::Busy, {}, errorText(error));
    throw DatabaseError(errorText(error));
}

QStringList TDataModule1::query1StartText()
{
    return {QStringLiteral("SELECT * FROM sportler"), QStringLiteral("order by Name")};
}

QStringList TDataModule1::query2StartText()
{
    return {QStringLiteral("SELECT * FROM units")};
}

QStringList TDataModule1::query4Text()
{
    return {QStringLiteral("select * from BGruppen")};
}

QStringList TDataModule1::upgradeScript1()
{
    // Each script adds one SmallInt column and then commits.
    return {QStringLiteral("alter table units add Countdown SmallInt;"), QStringLiteral("commit work;")};
}

QStringList TDataModule1::upgradeScript2()
{
    return {QStringLiteral("alter table units add HoppingOpt SmallInt;"), QStringLiteral("commit work;")};
}

void TDataModule1::UpgradeSchema()
{
    Connect();
    TestQuery.SQL.Clear();
    TestQuery.SQL.Add(QStringLiteral("select * from units"));
    TestQuery.OpenStructure();
    // The columns are checked first, so on a database that was already upgraded neither script
    // runs.
    const bool hasCountdown = TestQuery.HasField(QStringLiteral("Countdown"));
    const bool hasHopping = TestQuery.HasField(QStringLiteral("HoppingOpt"));
    TestQuery.Close();
    if (!hasCountdown)
        runScript(QStringLiteral("IBScript1"), upgradeScript1());
    if (!hasHopping)
        runScript(QStringLiteral("IBScript2"), upgradeScript2());
}

void TDataModule1::runScript(const QString &name, const QStringList &script)
{
    // ";" ends a statement; "commit work" ends the transaction (a new one follows).
    const QStringList statements = script.join(QLatin1Char('\n')).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList valid;
    for (const QString &s : statements) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            valid.append(t);
    }
    if (valid.isEmpty())
        return;
    for (const QString &statement : valid) {
        if (statement.compare(QLatin1String("commit work"), Qt::CaseInsensitive) == 0
            || statement.compare(QLatin1String("commit"), Qt::CaseInsensitive) == 0) {
            // A commit statement ends the current transaction; the Connect before the next
            // statement starts a new one.
            CommitRetaining();
            continue;
        }
        Connect();
        QSqlQuery q(database());
        if (!q.exec(statement))
            fail(q.lastError());
        // The statement counts as a write, so endRead will not commit it; the commit after the
        // loop ends whatever is left open.
        m_pendingWrite = true;
    }
    CommitRetaining();
    // fail throws before this line, so a script that failed is never recorded as run.
    m_scriptsRun.append(name);
}

void TDataModule1::OpenQueries()
{
    // Query4 opens first because Query1's GRUPPEN field reads it and stays empty while Query4 is
    // not active.
    Query4.Open();
    Query1.Open();
    Query2.Open();
}

void TDataModule1::query1CalcFields(DataCursor &cursor, int row)
{
    // Names of the athlete's groups, in the table order of the groups.
    const QString groupString = cursor.valueAt(row, QStringLiteral("GRUPPE")).AsString();
    QStringList names;
    if (!groupString.isEmpty() && Query4.Active()) {
        for (int g = 0; g < Query4.RecordCount(); ++g) {
            if (GroupToken::contains(groupString, Query4.valueAt(g, QStringLiteral("ID")).AsInteger()))
                names.append(Query4.valueAt(g, QStringLiteral("BEZEICHNUNG")).AsString());
        }
    }
    // The names of the matching groups, joined with ", ": two matches, "A" and "B", give "A, B".
    cursor.setCalcValue(row, QStringLiteral("GRUPPEN"), names.join(QStringLiteral(", ")));
}

void TDataModule1::query2CalcFields(DataCursor &cursor, int row)
{
    // Without a RESERVE1 column the row gets no Dauer value.
    if (!cursor.HasField(QStringLiteral("RESERVE1")))
        return;
    // Each row's duration uses that row's own countdown (NULL as 3), so the
    // text does not depend on which measurement was evaluated last.
    std::optional<int> countdown;
    if (cursor.HasField(QStringLiteral("COUNTDOWN"))) {
        const FieldValue c = cursor.valueAt(row, QStringLiteral("COUNTDOWN"));
        if (!c.IsNull())
            countdown = c.AsInteger();
    }
    cursor.setCalcValue(row, QStringLiteral("Dauer"),
                        DauerText::forRow(cursor.valueAt(row, QStringLiteral("RESERVE1")).AsInteger(), countdown));
}
