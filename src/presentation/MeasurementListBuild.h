#pragma once
// The measurement list of a kind, built from stored rows (newest first) by
// the evaluation's list builders; every row is evaluated once. The window's
// list controller, the reports and the export all build their lists here.

#include "evaluation/MeasurementLists.h"
#include "presentation/ListKind.h"

#include <optional>
#include <vector>

// The evaluation's list that shows a kind of measurement list (the NTG list
// for a kind that is not a measurement list).
MeasurementLists::Kind measurementListKind(ListKind kind);

ListBuildResult buildMeasurementList(const MeasurementLists &lists, ListKind kind,
                                     const std::vector<StoredMeasurement> &rows, Mode mode,
                                     const std::vector<qint64> &readMilliseconds = {});

// The measurement list a stored mode number is shown in (the NTG list for a
// number that names no mode, as the window does).
ListKind measurementListOf(int modeNumber);
