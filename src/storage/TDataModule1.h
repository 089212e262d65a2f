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

    // IBTransaction1: make everything so far durable and go on in a new transaction.
    void CommitRetaining();

    // Next value of one of the three generators.
    int nextGeneratorValue(const QString &generator);

    // Called by the cursors after each change.
    void afterWrite();
    // Turns the immediate commit after each change off (the saving routine
    // posts and commits as one step).
    void setCommitEachChange(bool on) { m_commitEachChange = on; }
    bool commitEachChange() const { return m_commitEachChange; }

    QSqlDatabase database() const;
    // Turns an engine error into the operator's text (German explanation for
    // known cases, then the database layer's text).
    QString errorText(const QSqlError &error) const;
    [[noreturn]] void fail(const QSqlError &error) const;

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
};
