/*
 * Reads and changes the athlete groups held in the data module's Query4 cursor, and rewrites
 * athletes' group strings through Query1 when a group is removed. Every lookup opens Query4 on
 * demand and scans it by row index, so the first row with a name wins. Changes post through the
 * cursor and are then made durable, either by the module's per-change commit or by an explicit
 * CommitRetaining. Removal suspends Query1's handlers and per-change commits so that all the
 * athlete rewrites and the group deletion are committed together.
 */
#include "storage/GroupRepository.h"

#include "storage/CursorHook.h"
#include "storage/GroupStrings.h"
#include "storage/GroupToken.h"
#include "storage/TDataModule1.h"

#include <QSqlQuery>

namespace {
const QString kName = QStringLiteral("BEZEICHNUNG");
const QString kId = QStringLiteral("ID");

// When per-change commits are off, as they are inside a OneCommit, this commits the change itself.
void makeDurable(TDataModule1 &data)
{
    if (!data.commitEachChange())
        data.CommitRetaining();
}

// Posts many rows and commits once, whatever the data module does after each change.
class OneCommit {
public:
    // The previous flag is saved and restored in the destructor, so it comes back when the scope
    // ends, also when an exception leaves it.
    explicit OneCommit(TDataModule1 &data) : m_data(data), m_was(data.commitEachChange())
    {
        m_data.setCommitEachChange(false);
    }
    ~OneCommit() { m_data.setCommitEachChange(m_was); }
    OneCommit(const OneCommit &) = delete;
    OneCommit &operator=(const OneCommit &) = delete;

private:
    TDataModule1 &m_data;
    bool m_was;
};
} // namespace

GroupRepository::GroupRepository(TDataModule1 &data) : m_data(data) {}

void GroupRepository::ensureOpen() const
{
    // Query4 is opened only when inactive, so the rows stay as last read until reload re-runs the
    // query.
    if (!m_data.Query4.Active())
        m_data.Query4.Open();
}

void GroupRepository::reload()
{
    // Closing before opening forces the statement to run again, even when the cursor is already
    // active.
    m_data.Query4.Close();
    m_data.Query4.Open();
}

QList<GroupRepository::Row> GroupRepository::rows() const
{
    ensureOpen();
    const DataCursor &q4 = m_data.Query4;
    QList<Row> result;
    for (int row = 0; row < q4.RecordCount(); ++row)
        result.append(Row{q4.valueAt(row, kId).AsInteger(), q4.valueAt(row, kName).AsString()});
    return result;
}

QStringList GroupRepository::names() const
{
    ensureOpen();
    const DataCursor &q4 = m_data.Query4;
    QStringList result;
    for (int row = 0; row < q4.RecordCount(); ++row)
        result.append(q4.valueAt(row, kName).AsString());
    return result;
}

std::optional<int> GroupRepository::idOfName(const QString &name) const
{
    ensureOpen();
    const DataCursor &q4 = m_data.Query4;
    for (int row = 0; row < q4.RecordCount(); ++row) {
        // With duplicate names, later rows with the same name are never returned.
        if (q4.valueAt(row, kName).AsString() == name)
            return q4.valueAt(row, kId).AsInteger();
    }
    return std::nullopt;
}

QString GroupRepository::groupStringFor(const QStringList &checkedNames) const
{
    QString groupString;
    for (const QString &name : checkedNames) {
        // Names without a group are skipped, and the order follows checkedNames: ["A","B"] with
        // IDs 3 and 7 gives "G3&G7&".
        if (const auto id = idOfName(name))
            groupString += GroupToken::token(*id);
    }
    return groupString;
}

int GroupRepository::add(const QString &name)
{
    ensureOpen();
    DataCursor &q4 = m_data.Query4;
    q4.Append();
    // The ID is read from the appended record before Post, so it must already be set when Append
    // returns.
    const int id = q4.FieldByName(kId).AsInteger();
    // A null name is stored as an empty string.
    q4.SetField(kName, name.isNull() ? QStringLiteral("") : name);
    q4.Post();
    makeDurable(m_data);
    return id;
}

bool GroupRepository::rename(const QString &oldName, const QString &newName)
{
    const std::optional<int> id = idOfName(oldName);
    DataCursor &q4 = m_data.Query4;
    // Locate also moves Query4 onto the row; when the ID is no longer among the rows read, nothing
    // is changed.
    if (!id || !q4.Locate(kId, *id))
        return false;
    q4.Edit();
    q4.SetField(kName, newName.isNull() ? QStringLiteral("") : newName);
    try {
        q4.Post();
    } catch (...) {
        // Cancel takes Query4 out of edit mode before the exception goes on to the caller.
        q4.Cancel();
        throw;
    }
    makeDurable(m_data);
    return true;
}

bool GroupRepository::remove(const QString &name)
{
    const std::optional<int> id = idOfName(name);
    if (!id)
        return false;
    DataCursor &q1 = m_data.Query1;
    {
        // GRUPPEN is recomputed when the caller re-queries the list; the row
        // handler would only reload measurements of rows about to be replaced.
        DetachedHook noCalc(q1.OnCalcFields);
        DetachedHook noScroll(q1.AfterScroll);
        // Declared after the hooks, so per-change commits are restored before the hooks. Nothing
        // in the loop is committed until the CommitRetaining after the group row is deleted.
        OneCommit batch(m_data);
        // Every athlete, also those outside the current group filter.
        q1.SQL.setLines({QStringLiteral("select * from sportler")});
        q1.Open();
        for (q1.First(); !q1.Eof(); q1.Next()) {
            const QString groupString = q1.FieldByName(QStringLiteral("GRUPPE")).AsString();
            // Athletes without the token are not edited at all, so they are not posted.
            if (!GroupToken::contains(groupString, *id))
                continue;
            q1.Edit();
            q1.SetField(QStringLiteral("GRUPPE"), GroupStrings::withoutFirstToken(groupString, *id));
            q1.Post();
        }
        DataCursor &q4 = m_data.Query4;
        // The group row goes only after every athlete's string has lost its token.
        if (q4.Locate(kId, *id))
            q4.Delete();
        m_data.CommitRetaining();
    }
    return true;
}

int GroupRepository::nameMaxLength() const
{
    // Connect comes first because database() is used directly here rather than through a cursor.
    m_data.Connect();
    QSqlQuery q(m_data.database());
    q.setForwardOnly(true);
    // A fixed statement over the system tables; nothing from outside goes in.
    const bool ok = q.exec(QStringLiteral("select f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH\n"
                                          "from RDB$RELATION_FIELDS r\n"
                                          "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE\n"
                                          "where r.RDB$RELATION_NAME = 'BGRUPPEN'\n"
                                          "and r.RDB$FIELD_NAME = 'BEZEICHNUNG'"));
    if (!ok)
        m_data.fail(q.lastError());
    int length = 0;
    if (q.next())
        length = q.value(0).isNull() ? q.value(1).toInt() : q.value(0).toInt();
    q.finish();
    m_data.endRead();
    // With no row, a null result or zero, the length falls back to 100.
    return length > 0 ? length : 100;
}
