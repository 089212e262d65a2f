#pragma once
// The jump list (one row per support phase) and the hopping averages, built
// from the current state; used live after every event and for the selected
// stored measurement.

#include "acquisition/MeasurementState.h"
#include "acquisition/Mode.h"
#include "evaluation/ListRow.h"
#include "settings/AppSettings.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

struct JumpListResult {
    std::vector<ListRow> rows;          // one per support phase; sub-item 6 "." on averaged hopping rows
    // Mode 6 only: the averages row and the warning drawn over it ("" = none).
    std::optional<ListRow> averages;
    QString warning;
    // Exactly two support phases, "EinzelMessung" on and mode not 6: the
    // caller stops the running measurement.
    bool stopSingleJump = false;
    // Exactly two support phases: the jump height (metres) for the
    // full-screen result, shown when that window is showing.
    std::optional<double> fullScreenHeight;
};

namespace JumpList {

// InsertNewDataIntoListView (and, in mode 6, CalcHoppingData) from state.
JumpListResult build(const MeasurementState &state, Mode currentMode, const AppSettings &settings,
                     const QLocale &locale);

// CalcHoppingData on rows already built: marks the averaged rows and returns
// the averages row; "X" when there are fewer than 5 rows.
ListRow hoppingAverages(std::vector<ListRow> &rows, const QLocale &locale);

// Format("Achtung nur %d von %d Sprüngen") when target > 0 and the averages
// caption is a whole number below it; "" otherwise (also for "X").
QString hoppingWarning(const ListRow &averages, int target);

} // namespace JumpList
