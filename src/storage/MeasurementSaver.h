#pragma once
// Storing the measurement just recorded as a new units row (InsertDataIntoTable).
//
// A row that cannot be stored is written to a recovery file instead; the
// DatabaseError thrown then names that file. After a successful save (or when
// nothing is stored) the athlete's list is reloaded through the list
// controller's Query1AfterScroll.

#include "storage/PendingMeasurement.h"

#include <QString>
#include <functional>

struct AppSettings;
struct MeasurementState;
class TDataModule1;
class RecoveryStore;

struct SaveOutcome {
    bool stored = false;       // false: exactly two accepted records, nothing stored
    long long id = 0;          // ID of the new row
    PendingMeasurement row;    // what was written
};

class MeasurementSaver {
public:
    MeasurementSaver(TDataModule1 &data, RecoveryStore &recovery, const AppSettings &settings);

    // Runs after saving (or not saving): the athlete-row handler.
    void setReloadList(std::function<void()> reload) { m_reload = std::move(reload); }
    // The clock of DATUM (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // state: the measurement just recorded. currentMode: in/out; the NTG rule
    // turns 2 or 3 into 2 (at most two support phases) or 3 (three or more).
    SaveOutcome InsertDataIntoTable(const MeasurementState &state, long long athleteId, int &currentMode,
                                    int elapsedTenths, int countdownInEffect);

    // The row a stop now would store, without its DATENFELD: what
    // InsertDataIntoTable writes (mode after the NTG rule, the default note,
    // the hop target) and what the journal of a running measurement keeps.
    PendingMeasurement rowWithoutRecords(const MeasurementState &state, long long athleteId, int currentMode,
                                         int elapsedTenths, int countdownInEffect) const;
    // False when the measurement holds exactly two accepted records: such a
    // measurement is not stored.
    static bool storesRow(const MeasurementState &state);
    // The recovery file the last InsertDataIntoTable kept because the
    // database refused the row; empty when it kept none.
    QString keptFile() const { return m_keptFile; }

    // The NTG rule alone.
    static int ntgMode(int currentMode, std::size_t supportPhases);
    // RawRecords as stored: 9 bytes each, in order.
    static QByteArray recordBytes(const MeasurementState &state);

    // Inserts a complete row through Query2 and commits; returns its ID.
    // Used by saving and by storing a recovered measurement. Throws
    // DatabaseError, and stores nothing, when the athlete no longer exists.
    static long long insertRow(TDataModule1 &data, const PendingMeasurement &row);
private:
    // Locks the athlete's row in a new transaction that stays open for the
    // insert; throws DatabaseError when there is no such athlete.
    static void lockAthlete(TDataModule1 &data, long long athleteId);

    TDataModule1 &m_data;
    RecoveryStore &m_recovery;
    const AppSettings &m_settings;
    std::function<void()> m_reload;
    std::function<QDateTime()> m_clock;
    QString m_keptFile;
};
