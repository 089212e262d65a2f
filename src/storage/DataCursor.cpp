/*
 * An in-memory cursor over one select statement: Open reads every row at once, through the direct
 * Firebird reader or, while the module has an open transaction, through QSqlQuery, and keeps the
 * rows as value lists with the calculated columns appended at the end. Navigation moves an index
 * and runs AfterScroll. Edits go through a buffer (Append or Edit, SetField, then Post or Cancel);
 * Post runs the insert or modify statement and reloads the row with the refresh statement.
 * Changing SQL closes the cursor, so the next Open runs the new text.
 */
#include "storage/DataCursor.h"

#include "storage/BackgroundRelease.h"
#include "storage/ConcurrentChangeError.h"
#include "storage/DatabaseError.h"
#include "storage/FirebirdSelect.h"
#include "storage/RowSink.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The texts of the cursor's own errors, ready for translation.
QString tr(const char *text)
{
    return QCoreApplication::translate("DataCursor", text);
}

QStringList parameterNames(const QString &sql)
{
    // Collects :NAME placeholders in order; for "where ID = :OLD_ID" it yields OLD_ID, and a name
    // written twice is listed twice.
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    auto it = re.globalMatch(sql);
    while (it.hasNext())
        names.append(it.next().captured(1));
    return names;
}
} // namespace

DataCursor::DataCursor(TDataModule1 &owner, QString name)
    : m_owner(owner), m_name(std::move(name))
{
    // Closing on every change of the statement text is what lets Open, which does nothing on an
    // active cursor, read the new statement.
    SQL.setOnChange([this] { Close(); });
}

void DataCursor::setCalculatedFields(const QStringList &names)
{
    m_calcFields = names;
}

void DataCursor::setUpdateStatements(const UpdateStatements &statements)
{
    // Append, Edit and Delete refuse to work until statements have been set here.
    m_updates = statements;
    m_hasUpdates = true;
}

void DataCursor::requireActive(const char *operation) const
{
    if (!Active())
        throw DatabaseError(tr("%1: Operation nicht möglich, die Abfrage ist geschlossen (%2).")
                                .arg(m_name, QString::fromLatin1(operation)));
}

QSqlQuery DataCursor::runSelect(QStringList &names)
{
    m_owner.Connect();
    QSqlQuery q(m_owner.database());
    // The rows are copied into memory in one pass, so the query never has to scroll back.
    q.setForwardOnly(true);
    if (!q.exec(SQL.text()))
        m_owner.fail(q.lastError());
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    return q;
}

bool DataCursor::readCommitted(QStringList &names, QList<QList<QVariant>> &rows, RowSink *sink)
{
    // A change the module's open transaction has not committed yet is only
    // seen inside that transaction, which the direct reader cannot join.
    if (m_owner.Connected() && m_owner.transactionOpen())
        return false;
    if (!m_owner.Connected())
        m_owner.Connect();
    const auto blobEnd = m_owner.connectionSettings().namesHost() ? FirebirdSelect::BlobEnd::EndStatus
                                                                  : FirebirdSelect::BlobEnd::StatedLength;
    FirebirdSelect::Result result =
        FirebirdSelect::read(m_owner.database(), SQL.text(), int(m_calcFields.size()), blobEnd, sink);
    switch (result.outcome) {
    // The false return sends the read on to readInTransaction.
    case FirebirdSelect::Outcome::NotHandled:
        return false;
    case FirebirdSelect::Outcome::Failed:
        m_owner.fail(result.error);
    case FirebirdSelect::Outcome::Read:
        break;
    }
    names = std::move(result.names);
    rows = std::move(result.rows);
    return true;
}

void DataCursor::readInTransaction(QStringList &names, QList<QList<QVariant>> &rows, RowSink *sink)
{
    QSqlQuery q = runSelect(names);
    if (sink)
        sink->columns(names);
    const int n = int(names.size());
    while (q.next()) {
        QList<QVariant> row;
        // Room is reserved for the calculated columns that setRows appends to each row.
        row.reserve(n + m_calcFields.size());
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        if (sink)
            sink->row(row);
        rows.append(std::move(row));
    }
    // q.next() also returns false on a read error; checking lastError afterwards tells a failed
    // read from the end of the rows.
    if (q.lastError().isValid())
        m_owner.fail(q.lastError());
    q.finish();
}

void DataCursor::Open(RowSink *sink)
{
    // An open cursor is not read again; to reread, close it first, as setting SQL does.
    if (Active())
        return;
    QStringList names;
    QList<QList<QVariant>> rows;
    if (!readCommitted(names, rows, sink))
        readInTransaction(names, rows, sink);
    // The rows are in memory: the read transaction ends here, so the next
    // open sees what other stations committed in the meantime.
    m_owner.endRead();
    setRows(names, std::move(rows));
    m_state = State::Browse;
    // Calculated values are computed once for every loaded row, through OnCalcFields.
    for (int r = 0; r < m_rows.size(); ++r)
        computeCalcFields(r);
    // After opening, the first row is current and bof is set; eof and a current row of -1 only
    // come with an empty result.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    // AfterScroll runs once after the open, as for a move to the first row.
    scrolled();
}

void DataCursor::OpenStructure()
{
    Close();
    QStringList names;
    // The select runs only to learn the column names; no rows are kept, leaving an active cursor
    // with no current row.
    runSelect(names).finish();
    m_owner.endRead();
    setRows(names, {});
    m_state = State::Browse;
    m_current = -1;
    m_bof = m_eof = true;
}

void DataCursor::setRows(const QStringList &names, QList<QList<QVariant>> rows)
{
    m_fieldNames = names;
    m_fieldNames.append(m_calcFields);
    m_fieldIndex.clear();
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        // Keys are upper-case and the first column of a name wins: with two columns named ID, ID
        // finds the first one, and a calculated field named like a table column is never found.
        const QString key = m_fieldNames.at(i).toUpper();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, i);
    }
    const int width = int(m_fieldNames.size());
    // Each row is widened to the full width; the calculated columns start as null values.
    for (auto &row : rows)
        row.resize(width);
    m_rows = std::move(rows);
}

void DataCursor::Close()
{
    m_state = State::Inactive;
    // Large row lists are freed on a pool thread, and m_rows is left empty either way.
    BackgroundRelease::release(m_rows);
    // A pending edit is dropped with the buffer, so a Post after Close does nothing.
    m_buffer.clear();
    m_current = -1;
    m_eof = m_bof = true;
}

void DataCursor::computeCalcFields(int row)
{
    // Without calculated fields the handler never runs.
    if (m_calcFields.isEmpty())
        return;
    OnCalcFields.run(*this, row);
}

void DataCursor::scrolled()
{
    AfterScroll.run();
}

void DataCursor::First()
{
    requireActive("First");
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    scrolled();
}

void DataCursor::Last()
{
    requireActive("Last");
    // On an empty list current is -1 and both bof and eof are set.
    m_current = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    scrolled();
}

void DataCursor::Next()
{
    requireActive("Next");
    // At the last row Next only sets eof, without moving and without AfterScroll; scan loops such
    // as the athlete search stop on that flag.
    if (m_rows.isEmpty() || m_current >= m_rows.size() - 1) {
        m_eof = true;
        return;
    }
    ++m_current;
    m_bof = false;
    m_eof = false;
    scrolled();
}

void DataCursor::Prior()
{
    requireActive("Prior");
    // At the first row, or with no row, Prior only sets bof and does not run AfterScroll.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    --m_current;
    m_bof = false;
    m_eof = false;
    scrolled();
}

void DataCursor::setRecNo(int row)
{
    requireActive("RecNo");
    // An out-of-range row is ignored, with no error and no scroll.
    if (row < 0 || row >= m_rows.size())
        return;
    m_current = row;
    m_bof = row == 0;
    m_eof = false;
    scrolled();
}

int DataCursor::fieldIndex(const QString &field) const
{
    // Names are kept upper-case; most callers spell them so, which spares
    // the upper-case copy in the per-row lookups of a long list.
    const auto exact = m_fieldIndex.constFind(field);
    if (exact != m_fieldIndex.constEnd())
        return exact.value();
    // The fallback lookup upper-cases the name; an unknown name gives -1.
    return m_fieldIndex.value(field.toUpper(), -1);
}

int DataCursor::requireField(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DatabaseError(tr("%1: Feld '%2' nicht gefunden.").arg(m_name, field));
    return i;
}

bool DataCursor::HasField(const QString &field) const
{
    return fieldIndex(field) >= 0;
}

FieldValue DataCursor::FieldByName(const QString &field) const
{
    const int i = requireField(field);
    // While inserting or editing, reads come from the buffer, so a value set by SetField reads
    // back before Post.
    if (m_state == State::Insert || m_state == State::Edit)
        return FieldValue(m_buffer.value(i));
    // No current row gives an empty FieldValue rather than an error; an unknown field still throws
    // in requireField.
    if (m_current < 0)
        return FieldValue();
    return FieldValue(m_rows.at(m_current).at(i));
}

FieldValue DataCursor::valueAt(int row, const QString &field) const
{
    const int i = requireField(field);
    if (row < 0 || row >= m_rows.size())
        return FieldValue();
    return FieldValue(m_rows.at(row).at(i));
}

FieldValue DataCursor::valueAt(int row, int column) const
{
    // Unlike the name overload, this one never throws: a bad row or column gives an empty
    // FieldValue.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return FieldValue();
    return FieldValue(m_rows.at(row).at(column));
}

void DataCursor::setCalcValue(int row, const QString &field, const QVariant &value)
{
    const int i = requireField(field);
    // An unknown field throws, while a row out of range is silently ignored.
    if (row >= 0 && row < m_rows.size())
        m_rows[row][i] = value;
}

bool DataCursor::Locate(const QString &field, const QVariant &value)
{
    requireActive("Locate");
    const int i = requireField(field);
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows.at(r).at(i);
        // Null cells never match.
        if (v.isNull())
            continue;
        // When either side is a string both are compared as text; otherwise as variants or as
        // 64-bit integers, so an ID held as qlonglong 42 matches a search value of int 42.
        const bool equal = (value.typeId() == QMetaType::QString || v.typeId() == QMetaType::QString)
                               ? v.toString() == value.toString()
                               : v == value || v.toLongLong() == value.toLongLong();
        if (equal) {
            // The search always starts at row 0, so the first matching row becomes current
            // whatever was current before.
            m_current = r;
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    }
    return false;
}

void DataCursor::Append()
{
    requireActive("Append");
    if (!m_hasUpdates)
        throw DatabaseError(tr("%1: keine Änderungsanweisungen.").arg(m_name));
    // The buffer has a null slot for every column, the calculated ones included.
    m_buffer = QList<QVariant>(m_fieldNames.size());
    // The ID is drawn from the generator before the insert, so the caller can read it with
    // FieldByName before Post, as AthleteRepository::insert does.
    m_buffer[requireField(QStringLiteral("ID"))] = m_owner.nextGeneratorValue(m_updates.generator);
    // A new row has no old ID, so an OLD_ID parameter binds as null.
    m_oldId = QVariant();
    // The position is kept so that Cancel can go back to the row that was current.
    m_positionBeforeInsert = m_current;
    m_state = State::Insert;
    scrolled();
}

void DataCursor::Edit()
{
    requireActive("Edit");
    if (!m_hasUpdates)
        throw DatabaseError(tr("%1: keine Änderungsanweisungen.").arg(m_name));
    if (m_current < 0)
        throw DatabaseError(tr("%1: kein Datensatz zum Bearbeiten.").arg(m_name));
    // Edit works on a copy of the current row; the ID as read is kept for OLD_ID and for the check
    // in requireRowAsRead.
    m_buffer = m_rows.at(m_current);
    m_oldId = m_buffer.at(requireField(QStringLiteral("ID")));
    // Unlike Append, Edit does not run AfterScroll.
    m_state = State::Edit;
}

void DataCursor::SetField(const QString &field, const QVariant &value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DatabaseError(tr("%1: Feld '%2' kann nur beim Bearbeiten gesetzt werden.").arg(m_name, field));
    m_buffer[requireField(field)] = value;
}

void DataCursor::Cancel()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    const bool wasInsert = m_state == State::Insert;
    m_buffer.clear();
    m_state = State::Browse;
    // Only a cancelled insert restores the earlier position and runs AfterScroll; a cancelled edit
    // stays on its row without a scroll.
    if (wasInsert) {
        m_current = m_positionBeforeInsert;
        scrolled();
    }
}

QList<QVariant> DataCursor::refreshRow(const QVariant &id, bool *found, QList<bool> *present)
{
    // The refresh runs inside the module's work transaction, so after Post's statement it sees the
    // row just written.
    m_owner.beginWork();
    QSqlQuery q(m_owner.database());
    q.setForwardOnly(true);
    if (!q.prepare(m_updates.refreshSql.join(QLatin1Char('\n'))))
        m_owner.fail(q.lastError());
    q.bindValue(QStringLiteral(":ID"), id);
    if (!q.exec())
        m_owner.fail(q.lastError());
    QList<QVariant> row(m_fieldNames.size());
    // present marks the cursor columns the refresh statement returned, so columns it leaves out
    // are not compared.
    if (present)
        *present = QList<bool>(m_fieldNames.size(), false);
    const bool hasRow = q.next();
    if (found)
        *found = hasRow;
    if (hasRow) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            // Result columns are matched to cursor columns by name; names the cursor does not have
            // are skipped.
            const int at = fieldIndex(rec.fieldName(i));
            if (at >= 0) {
                row[at] = q.value(i);
                if (present)
                    (*present)[at] = true;
            }
        }
    }
    return row;
}

void DataCursor::requireRowAsRead()
{
    // The modify statement rewrites every column: it may only go ahead when
    // the stored row is still the one this cursor read, or another station's
    // change would be overwritten unseen. The check and the update share one
    // transaction; a change committed in between makes the update fail with
    // an update conflict, which fail() reports the same way.
    bool found = false;
    QList<bool> present;
    const QList<QVariant> stored = refreshRow(m_oldId, &found, &present);
    if (!found) {
        m_owner.rollback();
        throw ConcurrentChangeError(ConcurrentChangeError::Kind::Deleted, {});
    }
    const QList<QVariant> &asRead = m_rows.at(m_current);
    QVariantMap storedRow;
    bool same = true;
    // The calculated columns sit after the table columns and are left out of the comparison.
    const int tableColumns = int(m_fieldNames.size() - m_calcFields.size());
    for (int i = 0; i < tableColumns; ++i) {
        if (!present.at(i))
            continue;
        storedRow.insert(m_fieldNames.at(i).toUpper(), stored.at(i));
        // Values are compared as variants, and two nulls count as equal even when their types
        // differ.
        if (stored.at(i) != asRead.at(i) && !(stored.at(i).isNull() && asRead.at(i).isNull()))
            same = false;
    }
    if (!same) {
        // Rolling back ends the transaction opened for the check before the error leaves.
        m_owner.rollback();
        throw ConcurrentChangeError(ConcurrentChangeError::Kind::Changed, storedRow);
    }
}

void DataCursor::Post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    const bool inserting = m_state == State::Insert;
    m_owner.beginWork();
    // Only a modification is checked against the stored row; an insert goes straight to its
    // statement.
    if (!inserting)
        requireRowAsRead();
    const QString sql = (inserting ? m_updates.insertSql : m_updates.modifySql).join(QLatin1Char('\n'));
    QSqlQuery q(m_owner.database());
    if (!q.prepare(sql))
        m_owner.fail(q.lastError());
    // Every column travels as a bound value; nothing is pasted into the text.
    for (const QString &param : parameterNames(sql)) {
        // OLD_ID binds the ID as read when Edit began; every other parameter takes the buffer
        // column of the same name, and a name with no such column throws.
        const QVariant value = param.compare(QLatin1String("OLD_ID"), Qt::CaseInsensitive) == 0
                                   ? m_oldId
                                   : m_buffer.value(requireField(param));
        q.bindValue(QLatin1Char(':') + param, value);
    }
    if (!q.exec())
        m_owner.fail(q.lastError());
    q.finish();

    // The row is read back by its ID, so the list holds the row as stored rather than as the
    // buffer held it.
    QList<QVariant> row = refreshRow(m_buffer.at(requireField(QStringLiteral("ID"))));
    // Calculated values are not in the table; keep what the buffer had until recomputed.
    if (inserting) {
        // A new row goes to the end whatever the order of the select, and becomes current.
        m_rows.append(row);
        m_current = int(m_rows.size()) - 1;
    } else {
        m_rows[m_current] = row;
    }
    m_buffer.clear();
    m_state = State::Browse;
    m_bof = m_eof = false;
    computeCalcFields(m_current);
    m_owner.afterWrite();
}

void DataCursor::Delete()
{
    requireActive("Delete");
    if (m_current < 0)
        throw DatabaseError(tr("%1: kein Datensatz zum Löschen.").arg(m_name));
    if (!m_hasUpdates)
        throw DatabaseError(tr("%1: keine Änderungsanweisungen.").arg(m_name));
    m_owner.beginWork();
    QSqlQuery q(m_owner.database());
    if (!q.prepare(m_updates.deleteSql.join(QLatin1Char('\n'))))
        m_owner.fail(q.lastError());
    // The delete statement finds the row by the ID held in memory for the current row.
    q.bindValue(QStringLiteral(":OLD_ID"), m_rows.at(m_current).at(requireField(QStringLiteral("ID"))));
    if (!q.exec())
        m_owner.fail(q.lastError());
    q.finish();
    m_rows.removeAt(m_current);
    // After deleting the last row the one before it becomes current; deleting the only row leaves
    // -1.
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    m_bof = m_rows.isEmpty() || m_current == 0;
    m_owner.afterWrite();
    scrolled();
}

void DataCursor::ExecSQL()
{
    // ExecSQL runs the statement text without reading rows and leaves the cursor's rows, position
    // and state as they were.
    m_owner.Connect();
    QSqlQuery q(m_owner.database());
    if (!q.exec(SQL.text()))
        m_owner.fail(q.lastError());
    q.finish();
    m_owner.afterWrite();
}
