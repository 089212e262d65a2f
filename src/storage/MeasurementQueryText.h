#pragma once
// The three texts of the measurement query, line by line. The athlete ID is
// written in as a number; nothing typed by the operator ever goes in.

#include <QStringList>

namespace MeasurementQueryText {

// The mode line of the list and reset variants.
QString modeLine(int mode);

// Query1AfterScroll: the athlete's measurements of the mode, newest first.
QStringList listVariant(long long athleteId, int mode);
// ClearQuery2: the same rows, no ordering.
QStringList resetVariant(long long athleteId, int mode);
// ReOpenQuery2: mode 1, or every other mode at once; athlete 0 when the athlete list is empty.
QStringList reopenVariant(long long athleteId, int mode);

} // namespace MeasurementQueryText
