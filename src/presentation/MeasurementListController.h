#pragma once
// The athlete-row and measurement-row handlers (Query1AfterScroll,
// Query2AfterScroll), the re-queries of the measurement query and the
// selection of a list row, without any widget: the rows go to the ListStore,
// everything else to a MeasurementListsObserver.
//
// Building a list evaluates each row once (through the evaluation's list
// builders); the views then show the row that is current at the end, which is
// the row the list rules make current (the last row for the Wirbelo and CMJ
// lists, the first list row for the NTG and sideways lists).

#include "acquisition/Mode.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/StoredMeasurement.h"
#include "presentation/ListKind.h"
#include "storage/MeasurementEditsLists.h"

#include <QLocale>
#include <functional>
#include <vector>

struct AppSettings;
struct MeasurementState;
class TDataModule1;
class DataCursor;
class ListStore;
class MeasurementListsObserver;
class Zeitprotokoll;

class MeasurementListController final : public MeasurementEditsLists {
public:
    // Installs Query1AfterScroll and Query2AfterScroll as the row hooks of
    // Query1 and Query2. state is the program's one per-measurement state.
    MeasurementListController(TDataModule1 &data, const AppSettings &settings, MeasurementState &state,
                              ListStore &store, MeasurementListsObserver &observer,
                              const QLocale &locale = QLocale());
    MeasurementListController(const MeasurementListController &) = delete;
    MeasurementListController &operator=(const MeasurementListController &) = delete;

    // The athlete-row handler: re-queries the athlete's measurements of the
    // current mode and has the mode's list filled.
    void Query1AfterScroll() override;
    // The measurement-row handler: caption line, export command, and the
    // evaluation of the current measurement.
    void Query2AfterScroll();

    // Re-query Query2 in the reset / reopen variant (each opening runs Query2AfterScroll).
    void ClearQuery2() override;
    void ReOpenQuery2() override;

    // Refills the list of the current mode from Query2 as it is (used after a
    // deletion); modes 2 to 6 only, as the deletion command does.
    void refillCurrentList() override;

    // The operator selected a row of a measurement list: its measurement
    // becomes current and is shown (not while a measurement runs).
    void selectRow(ListKind list, int row);

    // The timing log the evaluations and the Wirbelo list walk write to (none by default).
    void setZeitprotokoll(Zeitprotokoll *log) { m_log = log; }

    // A stored row as plain data.
    static StoredMeasurement storedMeasurement(const DataCursor &cursor, int row);
    // With readMilliseconds, the time each row took to read is appended there.
    static std::vector<StoredMeasurement> allRows(const DataCursor &cursor,
                                                  std::vector<qint64> *readMilliseconds = nullptr);

    // The caption line for the current row of Query2 in a mode.
    QString captionFor(const DataCursor &query2, Mode mode) const;

    // The current athlete's ID (0 when the athlete list is empty or closed).
    long long currentAthleteId() const;

    ListStore &store() { return m_store; }
    // Runs whenever a stored row was evaluated into the state.
    void setOnEvaluated(std::function<void()> fn) { m_onEvaluated = std::move(fn); }

private:
    void showCurrentRow(Mode mode, const MeasurementState *evaluated);
    ListBuildResult build(ListKind list, const std::vector<StoredMeasurement> &rows, Mode mode,
                          const std::vector<qint64> &readMilliseconds = {}) const;
    // Hands the built rows, ids and trend to the store (they are moved out of built).
    void show(ListKind list, ListBuildResult &built);
    bool locate(long long id);

    TDataModule1 &m_data;
    const AppSettings &m_settings;
    MeasurementState &m_state;
    ListStore &m_store;
    MeasurementListsObserver &m_observer;
    QLocale m_locale;
    std::function<void()> m_onEvaluated;
    Zeitprotokoll *m_log = nullptr;
};
