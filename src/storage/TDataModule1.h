#pragma once
// The database components: one connection (IBDatabase1), one transaction
// (IBTransaction1), the working cursors and the start-up schema upgrade.
//
// Start-up order: setConnection(); DatabaseFile::createIfMissing() (optional);
// UpgradeSchema() (makes the connection; its error is shown to the operator);
// OpenQueries() (Query4, Query1, Query2).
//
// Every change is made durable at once: a post, delete or statement without
// result rows is followed by CommitRetaining(), so an abnormal end of the
// program loses nothing that the operator saw stored.
//
// Several stations may share one database on a server. So that each one sees
// what the others committed, no transaction outlives the operation it serves:
// a cursor reads its rows in a transaction of its own that ends right after
// the rows are in memory, a change commits at once, and while the program
// waits for the operator no transaction (and so no old snapshot) is open.

#include "storage/DataCursor.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/UpdateStatements.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr);
    ~TDataModule1() override; // commits the open transaction and disconnects

    // IBDatabase1: where and as whom to connect. Set before anything connects.
    void setConnection(const DatabaseConnectionSettings &settings);
    const DatabaseConnectionSettings &connectionSettings() const { return m_settings; }

    void Connect();          // no-op when connected; throws DatabaseError
    void Disconnect();       // commits, then closes the connection
    bool Connected() const;

    // Adds COUNTDOWN and HOPPINGOPT to units when missing. Connects first.
    void UpgradeSchema();
    // The upgrade scripts that ran in this module's lifetime ("IBScript1", "IBScript2").
    QStringList scriptsRun() const { return m_scriptsRun; }

    // Opens Query4, Query1 and Query2 with their start-up texts, in this order.
    void OpenQueries();

    // IBTransaction1: make everything so far durable; the next statement
    // starts a new transaction (and so sees what other stations committed).
    void CommitRetaining();
    // Ends the current transaction when it holds no uncommitted change: called
    // once a read has its rows, so no snapshot stays open while idle.
    void endRead();
    // Whether a transaction is open (it may be only a read).
    bool transactionOpen() const { return m_inTransaction; }
    // Starts a transaction unless one is open; connects first. Throws DatabaseError.
    void beginWork() { Connect(); }
    // Marks the open transaction as one to commit, not to end as a mere read
    // (for example after taking a row lock that must last until the commit).
    void holdTransaction() { m_pendingWrite = m_inTransaction; }

    // Next value of one of the three generators.
    int nextGeneratorValue(const QString &generator);

    // Called after each change (cursors and plain statements).
    void afterWrite();
    // Turns the immediate commit after each change off (the saving routine
    // posts and commits as one step).
    void setCommitEachChange(bool on) { m_commitEachChange = on; }
    bool commitEachChange() const { return m_commitEachChange; }

    QSqlDatabase database() const;
    // Turns an engine error into the operator's text (German explanation for
    // known cases, then the database layer's text).
    QString errorText(const QSqlError &error) const;
    // Rolls back what the failed operation left uncommitted and throws
    // DatabaseError, or ConcurrentChangeError when another connection's change
    // stood in the way.
    [[noreturn]] void fail(const QSqlError &error);
    // Rolls back the open transaction, if any (after a failed or refused change).
    void rollback();

    // The start-up statement texts.
    static QStringList query1StartText();
    static QStringList query2StartText();
    static QStringList query4Text();
    static QStringList upgradeScript1();
    static QStringList upgradeScript2();

    DataCursor Query1;     // athletes
    DataCursor Query2;     // measurements of the current athlete and mode
    DataCursor Query4;     // groups, in table order
    DataCursor TestQuery;  // the schema probe

    const UpdateStatements UpdateSQL1; // sportler
    const UpdateStatements UpdateSQL2; // units
    const UpdateStatements UpdateSQL3; // BGruppen

private:
    void ensureTransaction();
    void runScript(const QString &name, const QStringList &script);
    void query1CalcFields(DataCursor &cursor, int row);
    void query2CalcFields(DataCursor &cursor, int row);

    QString m_connectionName;
    DatabaseConnectionSettings m_settings;
    QStringList m_scriptsRun;
    bool m_commitEachChange = true;
    bool m_inTransaction = false;
    bool m_pendingWrite = false; // the open transaction holds uncommitted changes
};
