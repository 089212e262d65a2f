/*
 * Edits stored measurements through the Query2 cursor, or through direct SQL on the units table,
 * and leaves list refreshes to MeasurementEditsLists. A note is written only when the stored note
 * still matches the one shown. A concurrent change caught on Post is sorted into Gone or Conflict.
 * Cursor edits reset Query2 with ClearQuery2 before Locate and reopen it afterwards.
 * Query1AfterScroll runs last in the note paths.
 */
#include "storage/MeasurementEdits.h"

#include "storage/ConcurrentChangeError.h"
#include "storage/MeasurementEditsLists.h"
#include "storage/TDataModule1.h"

#include <QSqlQuery>

namespace {
// The data module commits after each change unless a batch turned that off;
// these edits must be durable either way.
void makeDurable(TDataModule1 &data)
{
    if (!data.commitEachChange())
        data.CommitRetaining();
}
} // namespace

MeasurementEdits::MeasurementEdits(TDataModule1 &data, MeasurementEditsLists &lists)
    : m_data(data), m_lists(lists)
{
}

QString MeasurementEdits::currentNote() const
{
    const DataCursor &q2 = m_data.Query2;
    // With no row or no BEM column, the note box starts empty.
    if (!q2.Active() || q2.IsEmpty() || !q2.HasField(QStringLiteral("BEM")))
        return QString();
    return q2.FieldByName(QStringLiteral("BEM")).AsString();
}

std::optional<MeasurementEdits::NoteEdit> MeasurementEdits::currentNoteEdit() const
{
    const DataCursor &q2 = m_data.Query2;
    // A RecNo below zero also counts as having no current measurement.
    if (!q2.Active() || q2.IsEmpty() || q2.RecNo() < 0)
        return std::nullopt;
    return NoteEdit{q2.FieldByName(QStringLiteral("ID")).value().toLongLong(), currentNote()};
}

MeasurementEdits::NoteOutcome MeasurementEdits::applyNote(const std::optional<QString> &text)
{
    // Without a current measurement, an entered note still resets and reopens Query2, but the
    // result is Cancelled because nothing is stored.
    if (const std::optional<NoteEdit> edit = currentNoteEdit())
        return storeNote(*edit, text);
    if (text) {
        m_lists.ClearQuery2();
        m_lists.ReOpenQuery2();
    }
    m_lists.Query1AfterScroll();
    return {}; // no measurement: nothing to store

}

MeasurementEdits::NoteOutcome MeasurementEdits::storeNote(const NoteEdit &edit, const std::optional<QString> &text)
{
    NoteOutcome outcome;
    if (text) {
        DataCursor &q2 = m_data.Query2;
        // Gone stays the result when Locate does not find the ID.
        outcome.kind = NoteOutcome::Kind::Gone;
        // Locate then searches the rows of the reset query.
        m_lists.ClearQuery2();
        if (q2.Locate(QStringLiteral("ID"), edit.id)) {
            const QString stored = q2.FieldByName(QStringLiteral("BEM")).AsString();
            if (stored != edit.shownNote) {
                // Another station changed the note after it was shown here.
                outcome = {NoteOutcome::Kind::Conflict, stored};
            } else {
                try {
                    q2.Edit();
                    q2.SetField(QStringLiteral("BEM"), *text);
                    q2.Post();
                    makeDurable(m_data);
                    outcome.kind = NoteOutcome::Kind::Stored;
                } catch (const ConcurrentChangeError &e) {
                    // Cancel leaves edit mode first. If the row is re-read and turns out to be
                    // gone, storedNote gives none and the result stays Gone.
                    q2.Cancel();
                    if (e.kind() == ConcurrentChangeError::Kind::Deleted)
                        outcome.kind = NoteOutcome::Kind::Gone;
                    else if (const std::optional<QString> now = storedNote(edit.id))
                        outcome = {NoteOutcome::Kind::Conflict, *now};
                }
            }
        }
        // Query2 is reopened whatever the outcome was, so the measurement side shows the stored
        // state.
        m_lists.ReOpenQuery2();
    }
    m_lists.Query1AfterScroll();
    return outcome;
}

std::optional<QString> MeasurementEdits::storedNote(long long id)
{
    m_data.beginWork();
    QSqlQuery q(m_data.database());
    q.setForwardOnly(true);
    // The ID goes in as a bound parameter.
    if (!q.prepare(QStringLiteral("select BEM from units where ID = :ID")))
        m_data.fail(q.lastError());
    q.bindValue(QStringLiteral(":ID"), id);
    if (!q.exec())
        m_data.fail(q.lastError());
    std::optional<QString> note;
    // No row means the measurement was deleted, so the result is none.
    if (q.next())
        note = q.value(0).toString();
    q.finish();
    m_data.endRead();
    return note;
}

bool MeasurementEdits::deleteMeasurement(long long id, std::optional<long long> athleteToRestore)
{
    DataCursor &q2 = m_data.Query2;
    bool deleted = false;
    m_lists.ClearQuery2();
    // When the ID is not found, nothing is deleted and no list is refilled, but the athlete is
    // still restored.
    if (q2.Locate(QStringLiteral("ID"), id)) {
        q2.Delete();
        makeDurable(m_data);
        deleted = true;
        m_lists.ReOpenQuery2();
        m_lists.refillCurrentList();
    }
    if (athleteToRestore)
        m_data.Query1.Locate(QStringLiteral("ID"), *athleteToRestore);
    return deleted;
}

void MeasurementEdits::deleteAll(long long athleteId, bool confirmed)
{
    // When not confirmed, nothing is deleted, but Query2 is still reopened and the row handler
    // still runs.
    if (confirmed)
        deleteUnitsOf(m_data, athleteId);
    m_lists.ReOpenQuery2();
    m_lists.Query1AfterScroll();
}

void MeasurementEdits::deleteUnitsOf(TDataModule1 &data, long long athleteId, bool commit)
{
    data.beginWork();
    QSqlQuery q(data.database());
    // All units with this REF_ID are deleted, whatever their mode.
    if (!q.prepare(QStringLiteral("delete from units\nwhere REF_ID = :REF_ID")))
        data.fail(q.lastError());
    q.bindValue(QStringLiteral(":REF_ID"), athleteId);
    if (!q.exec())
        data.fail(q.lastError());
    q.finish();
    data.afterWrite();
    // With commit false, the change waits for the caller's commit together with its other changes.
    if (commit)
        makeDurable(data);
}
