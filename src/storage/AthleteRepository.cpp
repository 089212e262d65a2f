#include "storage/AthleteRepository.h"

#include "storage/AthleteListQuery.h"
#include "storage/ConcurrentChangeError.h"
#include "storage/CursorHook.h"
#include "storage/MeasurementEdits.h"
#include "storage/MeasurementEditsLists.h"
#include "storage/TDataModule1.h"

#include <QSqlQuery>

namespace {
void makeDurable(TDataModule1 &data)
{
    if (!data.commitEachChange())
        data.CommitRetaining();
}

// An empty field is stored as an empty text, not as NULL.
QVariant text(const QString &value)
{
    return QVariant(value.isNull() ? QStringLiteral("") : value);
}
} // namespace

AthleteRepository::AthleteRepository(TDataModule1 &data, AthleteListQuery &list) : m_data(data), m_list(list) {}

std::optional<long long> AthleteRepository::currentId() const
{
    const DataCursor &q1 = m_data.Query1;
    if (!q1.Active() || q1.IsEmpty() || q1.RecNo() < 0)
        return std::nullopt;
    return q1.FieldByName(QStringLiteral("ID")).value().toLongLong();
}

AthleteRecord AthleteRepository::current() const
{
    return AthleteRecord::fromCurrentRow(m_data.Query1);
}

void AthleteRepository::store(const AthleteRecord &r)
{
    DataCursor &q1 = m_data.Query1;
    // Every value travels as a bound parameter of the update statements.
    q1.SetField(QStringLiteral("NAME"), text(r.name));
    q1.SetField(QStringLiteral("VORNAME"), text(r.vorname));
    q1.SetField(QStringLiteral("GEB"), r.geb.isValid() ? QVariant(r.geb) : QVariant(QMetaType(QMetaType::QDate)));
    q1.SetField(QStringLiteral("GESCHLECHT"), r.geschlecht);
    q1.SetField(QStringLiteral("BEMERKUNG1"), text(r.bemerkung1));
    q1.SetField(QStringLiteral("GRUPPE"), text(r.gruppe));
    q1.Post();
    makeDurable(m_data);
}

void AthleteRepository::showListAsBefore()
{
    // The database refused the row: drop it, so the cursor does not stay on a
    // row that was never stored, and show the filtered, sorted list again.
    {
        DetachedHook detached(m_data.Query1.AfterScroll);
        m_data.Query1.Cancel();
    }
    m_list.Query1Sort();
}

long long AthleteRepository::insert(const AthleteRecord &record)
{
    DataCursor &q1 = m_data.Query1;
    long long id = 0;
    try {
        // The handler would only reload measurements of rows about to be replaced.
        DetachedHook detached(q1.AfterScroll);
        m_list.Query1NoSort();
        q1.Append();
        id = q1.FieldByName(QStringLiteral("ID")).value().toLongLong();
        store(record);
        q1.Last();
    } catch (...) {
        showListAsBefore();
        throw;
    }
    m_list.Query1Sort();
    return id;
}

bool AthleteRepository::change(long long id, const AthleteRecord &record,
                               const std::optional<AthleteRecord> &asShown)
{
    DataCursor &q1 = m_data.Query1;
    bool found = false;
    try {
        DetachedHook detached(q1.AfterScroll);
        m_list.Query1NoSort();
        found = q1.Locate(QStringLiteral("ID"), id);
        if (found && asShown && AthleteRecord::fromCurrentRow(q1) != *asShown) {
            QVariantMap stored;
            for (const QString &field : q1.FieldNames())
                stored.insert(field.toUpper(), q1.FieldByName(field).value());
            throw ConcurrentChangeError(ConcurrentChangeError::Kind::Changed, stored);
        }
        if (found) {
            q1.Edit();
            store(record);
            q1.Last();
        }
    } catch (...) {
        showListAsBefore();
        throw;
    }
    m_list.Query1Sort();
    return found;
}

void AthleteRepository::remove(long long id, MeasurementEditsLists &lists)
{
    {
        // The measurements and the athlete go in one transaction: should the
        // athlete's row be refused (another station is storing a measurement
        // for it right now), the measurements stay as well.
        const bool commitEach = m_data.commitEachChange();
        m_data.setCommitEachChange(false);
        try {
            MeasurementEdits::deleteUnitsOf(m_data, id, false);
            m_data.beginWork();
            QSqlQuery q(m_data.database());
            if (!q.prepare(QStringLiteral("delete from Sportler\nwhere ID = :ID")))
                m_data.fail(q.lastError());
            q.bindValue(QStringLiteral(":ID"), id);
            if (!q.exec())
                m_data.fail(q.lastError());
            q.finish();
            m_data.afterWrite();
            m_data.CommitRetaining();
        } catch (...) {
            m_data.rollback();
            m_data.setCommitEachChange(commitEach);
            throw;
        }
        m_data.setCommitEachChange(commitEach);
    }

    m_list.Query1Sort();
    lists.ReOpenQuery2();
    if (m_data.Query1.Active())
        m_data.Query1.First();
}
