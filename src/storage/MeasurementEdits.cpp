#include "storage/MeasurementEdits.h"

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
    if (!q2.Active() || q2.IsEmpty() || !q2.HasField(QStringLiteral("BEM")))
        return QString();
    return q2.FieldByName(QStringLiteral("BEM")).AsString();
}

void MeasurementEdits::applyNote(const std::optional<QString> &text)
{
    if (text) {
        DataCursor &q2 = m_data.Query2;
        const QVariant id = (q2.Active() && !q2.IsEmpty()) ? q2.FieldByName(QStringLiteral("ID")).value() : QVariant();
        m_lists.ClearQuery2();
        if (!id.isNull() && q2.Locate(QStringLiteral("ID"), id)) {
            q2.Edit();
            q2.SetField(QStringLiteral("BEM"), *text);
            q2.Post();
            makeDurable(m_data);
        }
        m_lists.ReOpenQuery2();
    }
    m_lists.Query1AfterScroll();
}

bool MeasurementEdits::deleteMeasurement(long long id, std::optional<long long> athleteToRestore)
{
    DataCursor &q2 = m_data.Query2;
    bool deleted = false;
    m_lists.ClearQuery2();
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
    if (confirmed)
        deleteUnitsOf(m_data, athleteId);
    m_lists.ReOpenQuery2();
    m_lists.Query1AfterScroll();
}

void MeasurementEdits::deleteUnitsOf(TDataModule1 &data, long long athleteId)
{
    data.Connect();
    QSqlQuery q(data.database());
    if (!q.prepare(QStringLiteral("delete from units\nwhere REF_ID = :REF_ID")))
        data.fail(q.lastError());
    q.bindValue(QStringLiteral(":REF_ID"), athleteId);
    if (!q.exec())
        data.fail(q.lastError());
    q.finish();
    data.afterWrite();
    makeDurable(data);
}
