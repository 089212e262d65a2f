#pragma once
// The athlete-row and measurement-row handlers (Query1AfterScroll,
// Query2AfterScroll) and the re-queries of the measurement query, without any
// widget: what to show goes to a MeasurementListsObserver.
//
// Building a list evaluates each row once (through the evaluation's list
// builders); the views then show the row that is current at the end, which is
// the row the list rules make current (the last row for the Wirbelo and CMJ
// lists, the first list row for the NTG and sideways lists).

#include "evaluation/StoredMeasurement.h"

#include <QLocale>
#include <vector>

struct AppSettings;
struct MeasurementState;
class TDataModule1;
class DataCursor;
class MeasurementListsObserver;
class Zeitprotokoll;

class MeasurementListController {
public:
    // Installs Query1AfterScroll and Query2AfterScroll as the row hooks of
    // Query1 and Query2. state is the program's one per-measurement state.
    MeasurementListController(TDataModule1 &data, const AppSettings &settings, MeasurementState &state,
                              MeasurementListsObserver &observer, const QLocale &locale = QLocale());
    MeasurementListController(const MeasurementListController &) = delete;
    MeasurementListController &operator=(const MeasurementListController &) = delete;

    // The athlete-row handler: re-queries the athlete's measurements of the
    // current mode and has the mode's list filled.
    void Query1AfterScroll();
    // The measurement-row handler: caption line, export command, and the
    // evaluation of the current measurement.
    void Query2AfterScroll();

    // Re-query Query2 in the reset / reopen variant (each opening runs Query2AfterScroll).
    void ClearQuery2();
    void ReOpenQuery2();

    // Refills the list of the current mode from Query2 as it is (used after a
    // deletion); modes 2 to 6 only, as the deletion command does.
    void refillCurrentList();

    // The timing log the evaluations and the Wirbelo list walk write to (none by default).
    void setZeitprotokoll(Zeitprotokoll *log) { m_log = log; }

    // A stored row as plain data.
    static StoredMeasurement storedMeasurement(const DataCursor &cursor, int row);
    // With readMilliseconds, the time each row took to read is appended there.
    static std::vector<StoredMeasurement> allRows(const DataCursor &cursor,
                                                  std::vector<qint64> *readMilliseconds = nullptr);

    // The caption line for the current row of Query2 in a mode.
    QString captionFor(const DataCursor &query2, int mode) const;

    // The current athlete's ID (0 when the athlete list is empty or closed).
    long long currentAthleteId() const;

private:
    void showCurrentRow(int mode, const MeasurementState *evaluated);
    void buildList(int mode);

    TDataModule1 &m_data;
    const AppSettings &m_settings;
    MeasurementState &m_state;
    MeasurementListsObserver &m_observer;
    QLocale m_locale;
    Zeitprotokoll *m_log = nullptr;
};
