#pragma once
// The key figures of one stored measurement, the numbers a coach follows
// over time: mode 1 the maximum and mean frequency; a single jump (mode 2)
// and the CMJ (mode 5) the jump height (and the single jump's efficiency);
// a jump series (mode 3) the mean jump height and mean efficiency of its
// jump list; hopping (mode 6) those of its averages row; sideways jumping
// (mode 4) the correct contacts. Each is the number the list text shows
// (rounded as printed), so a trend and a list never disagree.

#include "acquisition/MeasurementState.h"
#include "evaluation/StoredMeasurement.h"

#include <QDateTime>
#include <optional>

struct KeyFigures {
    // Maximum frequency, jump height (mean for a series), correct contacts.
    std::optional<double> first;
    // Mean frequency, efficiency (mean for a series); none in modes 4 and 5.
    std::optional<double> second;

    bool operator==(const KeyFigures &o) const = default;
};

// One measurement of a trend: when it was taken and its key figures.
struct TrendPoint {
    QDateTime date;
    KeyFigures figures;

    bool operator==(const TrendPoint &o) const = default;
};

namespace KeyFigure {

// The key figures of a stored row from its evaluated state (by the row's own
// mode number; a number that names no mode has none).
KeyFigures of(const StoredMeasurement &row, const MeasurementState &state);

} // namespace KeyFigure
