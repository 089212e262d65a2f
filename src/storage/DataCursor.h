#pragma once
// A row cursor over one select statement: the statement text set line by line,
// all rows loaded into memory on open (a measurement list is small, and walking
// it then costs no round trips), a current row, an after-scroll hook, calculated
// fields, and row changes through the table's fixed update statements.
//
// Scroll events follow the usual dataset rules: Open, First, Last, Append,
// Delete and a successful Locate always run AfterScroll; Next and Prior run it
// only when the row changes.

#include "storage/CursorHook.h"
#include "storage/FieldValue.h"
#include "storage/SqlLines.h"
#include "storage/UpdateStatements.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlQuery;
class RowSink;
class TDataModule1;

class DataCursor {
public:
    enum class State { Inactive, Browse, Insert, Edit };

    DataCursor(TDataModule1 &owner, QString name);
    DataCursor(const DataCursor &) = delete;
    DataCursor &operator=(const DataCursor &) = delete;

    QString name() const { return m_name; }

    // Statement text; changing it closes the cursor.
    SqlLines SQL;

    // Runs after the current row changed (and once after every open).
    CursorHook<> AfterScroll;
    // Computes the calculated fields of one row: handler(cursor, row), which
    // calls setCalcValue(row, ...). Runs for every row on open and after a post.
    CursorHook<DataCursor &, int> OnCalcFields;

    // Declares calculated text fields (e.g. "GRUPPEN", "Dauer").
    void setCalculatedFields(const QStringList &names);
    // The table this cursor changes rows of (needed for Append/Edit/Post/Delete).
    void setUpdateStatements(const UpdateStatements &statements);

    // With a sink, the sink also gets the columns and every row while they
    // are read (the calculated fields come after the last row).
    void Open(RowSink *sink = nullptr);
    void Close();
    bool Active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Runs the statement only to learn its columns; no rows are read.
    void OpenStructure();

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    int RecordCount() const { return int(m_rows.size()); }
    int RecNo() const { return m_current; } // 0-based, -1 when there is no row
    // Makes a row current (runs AfterScroll).
    void setRecNo(int row);

    // Column look-up without regard to case; an unknown name throws DatabaseError.
    FieldValue FieldByName(const QString &field) const;
    bool HasField(const QString &field) const;
    QStringList FieldNames() const { return m_fieldNames; }
    // Any row, without moving the cursor (used by list builders and calculations).
    FieldValue valueAt(int row, const QString &field) const;
    // The same by column (from columnOf), for walks over many rows.
    int columnOf(const QString &field) const { return fieldIndex(field); }
    FieldValue valueAt(int row, int column) const;
    void setCalcValue(int row, const QString &field, const QVariant &value);

    // Moves to the first row whose field equals value; true when found.
    bool Locate(const QString &field, const QVariant &value);

    // Row changes. Append starts a new row whose ID comes from the table's generator.
    // Post of an edited row first checks that the stored row is still the one
    // read; otherwise it throws ConcurrentChangeError and stays in Edit.
    void Append();
    void Edit();
    void SetField(const QString &field, const QVariant &value);
    void Post();
    void Cancel();
    void Delete();

    // Runs the statement text, which returns no rows (bulk deletes).
    void ExecSQL();

private:
    // Runs the statement text; names gets the columns of the result.
    QSqlQuery runSelect(QStringList &names);
    // Reads all rows directly through the engine's client in a short
    // transaction of their own (the fast way for long lists); false when
    // they must be read in the module's transaction instead.
    bool readCommitted(QStringList &names, QList<QList<QVariant>> &rows, RowSink *sink);
    // Reads all rows through the database layer in the module's transaction.
    void readInTransaction(QStringList &names, QList<QList<QVariant>> &rows, RowSink *sink);
    int fieldIndex(const QString &field) const; // -1 when unknown
    int requireField(const QString &field) const;
    void setRows(const QStringList &names, QList<QList<QVariant>> rows);
    void computeCalcFields(int row);
    void scrolled();
    void requireActive(const char *operation) const;
    // The stored row with this ID (the table's refresh statement); found
    // tells whether there is one, present which columns the statement gave.
    QList<QVariant> refreshRow(const QVariant &id, bool *found = nullptr, QList<bool> *present = nullptr);
    // Throws ConcurrentChangeError when the stored row differs from the
    // current row as read (or is gone).
    void requireRowAsRead();

    TDataModule1 &m_owner;
    QString m_name;
    State m_state = State::Inactive;
    QStringList m_fieldNames;          // as the engine reports them, calculated fields last
    QHash<QString, int> m_fieldIndex;  // upper-case name -> column
    QStringList m_calcFields;
    QList<QList<QVariant>> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_hasUpdates = false;
    UpdateStatements m_updates;
    QList<QVariant> m_buffer; // row being inserted or edited
    QVariant m_oldId;
    int m_positionBeforeInsert = -1;
};
