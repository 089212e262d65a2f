#include "storage/MeasurementSaver.h"

#include "acquisition/MeasurementState.h"
#include "settings/AppSettings.h"
#include "storage/CharacterCount.h"
#include "storage/CursorHook.h"
#include "storage/DatabaseError.h"
#include "storage/MeasurementEdits.h"
#include "storage/RecoveryStore.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

namespace {
QHash<QString, QVariant> columnValues(const PendingMeasurement &row, long long id)
{
    return {
        {QStringLiteral("ID"), id},
        {QStringLiteral("REF_ID"), row.refId},
        {QStringLiteral("DATUM"), row.datum},
        {QStringLiteral("NUMMER"), row.nummer},
        {QStringLiteral("RESERVE1"), row.reserve1},
        {QStringLiteral("BEM"), row.bem},
        {QStringLiteral("DATENFELD"), row.datenfeld},
        {QStringLiteral("COUNTDOWN"), row.countdown},
        {QStringLiteral("HOPPINGOPT"), row.hoppingOpt ? QVariant(*row.hoppingOpt) : QVariant()},
    };
}

// The athlete of a measurement no longer exists.
class MissingAthleteError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Holds back the commit after the post, so the row and its commit are one step.
class CommitAtEnd {
public:
    explicit CommitAtEnd(TDataModule1 &data) : m_data(data), m_previous(data.commitEachChange())
    {
        m_data.setCommitEachChange(false);
    }
    ~CommitAtEnd() { m_data.setCommitEachChange(m_previous); }

private:
    TDataModule1 &m_data;
    bool m_previous;
};
} // namespace

MeasurementSaver::MeasurementSaver(TDataModule1 &data, RecoveryStore &recovery, const AppSettings &settings)
    : m_data(data), m_recovery(recovery), m_settings(settings), m_clock([] { return QDateTime::currentDateTime(); })
{
}

int MeasurementSaver::ntgMode(int currentMode, std::size_t supportPhases)
{
    if (currentMode != 2 && currentMode != 3)
        return currentMode;
    return supportPhases >= 3 ? 3 : 2;
}

QByteArray MeasurementSaver::recordBytes(const MeasurementState &state)
{
    // Never a null array: a measurement without records is stored as an empty blob.
    QByteArray bytes(qsizetype(state.RawRecords.size() * TimerRecord::RecordSize), '\0');
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (const _Timer &r : state.RawRecords) {
        TimerRecord::toBytes(r, p);
        p += TimerRecord::RecordSize;
    }
    return bytes;
}

void MeasurementSaver::lockAthlete(TDataModule1 &data, long long athleteId)
{
    // Another station may have deleted the athlete (and its measurements)
    // while this one still showed it: a row stored now would belong to no
    // athlete and never be listed. The lock keeps the athlete from being
    // deleted until the new row is committed in the same transaction.
    data.beginWork();
    QSqlQuery q(data.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select ID from sportler where ID = :ID with lock")))
        data.fail(q.lastError());
    q.bindValue(QStringLiteral(":ID"), athleteId);
    if (!q.exec())
        data.fail(q.lastError());
    const bool exists = q.next();
    q.finish();
    if (!exists) {
        data.rollback();
        throw MissingAthleteError(QCoreApplication::translate("MeasurementSaver",
                                                        "Der Sportler (Nr. %1) wurde inzwischen an einem anderen "
                                                        "Arbeitsplatz gelöscht. Die Messung kann ihm nicht mehr "
                                                        "zugeordnet werden.")
                                .arg(athleteId));
    }
    data.holdTransaction();
}

long long MeasurementSaver::insertRow(TDataModule1 &data, const PendingMeasurement &row)
{
    CommitAtEnd commitAtEnd(data);
    DataCursor &q = data.Query2;
    long long id = 0;
    if (q.Active()) {
        // Inserting and posting must not evaluate anything.
        q.AfterScroll.detach();
        try {
            q.Append();
            id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            const auto values = columnValues(row, id);
            for (auto it = values.begin(); it != values.end(); ++it)
                q.SetField(it.key(), it.value());
            lockAthlete(data, row.refId);
            q.Post();
        } catch (...) {
            q.Cancel();
            q.AfterScroll.attach();
            throw;
        }
        q.AfterScroll.attach();
    } else {
        // No measurement query open (e.g. storing a recovered measurement at
        // start-up): the same fixed insert statement, directly.
        id = data.nextGeneratorValue(data.UpdateSQL2.generator);
        lockAthlete(data, row.refId);
        const QString sql = data.UpdateSQL2.insertSql.join(QLatin1Char('\n'));
        QSqlQuery insert(data.database());
        if (!insert.prepare(sql))
            data.fail(insert.lastError());
        const auto values = columnValues(row, id);
        for (auto it = values.begin(); it != values.end(); ++it)
            insert.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!insert.exec())
            data.fail(insert.lastError());
        insert.finish();
    }
    data.CommitRetaining();
    return id;
}

bool MeasurementSaver::storesRow(const MeasurementState &state)
{
    return state.AcceptedRecords.size() != 2;
}

PendingMeasurement MeasurementSaver::rowWithoutRecords(const MeasurementState &state, long long athleteId,
                                                       int currentMode, int elapsedTenths,
                                                       int countdownInEffect) const
{
    PendingMeasurement row;
    row.refId = athleteId;
    row.datum = m_clock();
    row.nummer = ntgMode(currentMode, state.Stuetzphasen.size());
    row.reserve1 = elapsedTenths;
    // The default note is typed without a length limit; BEM holds 100
    // characters, and a longer text would keep every measurement out.
    row.bem = CharacterCount::left(m_settings.Bemerkung, MeasurementEdits::NoteLength);
    row.countdown = countdownInEffect;
    if (m_settings.hoppingOptionOn())
        row.hoppingOpt = m_settings.HoppingCount;
    return row;
}

SaveOutcome MeasurementSaver::InsertDataIntoTable(const MeasurementState &state, long long athleteId,
                                                  int &currentMode, int elapsedTenths, int countdownInEffect)
{
    SaveOutcome outcome;
    m_keptFile.clear();
    if (storesRow(state)) {
        PendingMeasurement row = rowWithoutRecords(state, athleteId, currentMode, elapsedTenths, countdownInEffect);
        currentMode = row.nummer;
        row.datenfeld = recordBytes(state);
        try {
            outcome.id = insertRow(m_data, row);
        } catch (const DatabaseError &error) {
            // The row could not be stored: keep the measurement in a file.
            QString kept;
            try {
                kept = m_recovery.keep(row);
                m_keptFile = kept;
            } catch (const std::exception &writeError) {
                throw DatabaseError(error.message() + QStringLiteral("\n\n")
                                    + QCoreApplication::translate("MeasurementSaver",
                                                                  "Die Messung konnte auch nicht in einer "
                                                                  "Sicherungsdatei abgelegt werden: %1")
                                          .arg(QString::fromLocal8Bit(writeError.what())));
            }
            // Without its athlete the measurement cannot be stored later
            // either; the file keeps its records all the same.
            const bool athleteGone = dynamic_cast<const MissingAthleteError *>(&error) != nullptr;
            throw DatabaseError(error.message() + QStringLiteral("\n\n")
                                + (athleteGone ? QCoreApplication::translate("MeasurementSaver",
                                                                             "Die Messung wurde nicht in der "
                                                                             "Datenbank gespeichert, aber in der "
                                                                             "Datei \"%1\" gesichert.")
                                               : QCoreApplication::translate("MeasurementSaver",
                                                                             "Die Messung wurde nicht in der "
                                                                             "Datenbank gespeichert, aber in der "
                                                                             "Datei \"%1\" gesichert. Sie kann beim "
                                                                             "nächsten Start nachgetragen werden."))
                                      .arg(kept));
        }
        outcome.stored = true;
        outcome.row = row;
    }
    if (m_reload)
        m_reload();
    return outcome;
}
