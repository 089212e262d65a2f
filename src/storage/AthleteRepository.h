#pragma once
// Storing and deleting athletes through the athlete cursor Query1.
//
// Saving posts the row, commits, and re-queries the athlete list with the
// current filter and order: the first athlete of that list becomes current
// (not the one just saved) and the athlete-row handler runs for it.

#include "storage/AthleteRecord.h"

#include <optional>

class TDataModule1;
class AthleteListQuery;
class MeasurementEditsLists;

class AthleteRepository {
public:
    AthleteRepository(TDataModule1 &data, AthleteListQuery &list);

    // The current athlete of Query1 (none when the list is empty or closed).
    std::optional<long long> currentId() const;
    AthleteRecord current() const;

    // New athlete; returns its ID (from the generator).
    long long insert(const AthleteRecord &record);
    // Change the athlete with this ID; false when it no longer exists (the
    // list is re-queried all the same). asShown: the athlete as the operator
    // was shown it; when the stored athlete differs from it (another station
    // changed it meanwhile), nothing is stored and ConcurrentChangeError
    // (kind Changed, with the stored row) is thrown.
    bool change(long long id, const AthleteRecord &record,
                const std::optional<AthleteRecord> &asShown = std::nullopt);

    // Deletes the athlete's measurements, then the athlete (committed), re-queries
    // the athlete list and the measurements, and makes the first athlete current.
    void remove(long long id, MeasurementEditsLists &lists);

private:
    void store(const AthleteRecord &record);
    // After a refused row: cancel it and re-query the list (handler runs).
    void showListAsBefore();

    TDataModule1 &m_data;
    AthleteListQuery &m_list;
};
