#pragma once
// The trend points of every athlete of the athlete list as it stands (the
// selected group), for the group view: each athlete's measurements of a mode
// are read through a cursor of their own and built into the mode's list
// once, so each point is the figure that athlete's list shows. Query1 and
// Query2 are not moved.

#include "acquisition/Mode.h"
#include "presentation/Trend.h"

#include <QLocale>
#include <vector>

struct AppSettings;
class TDataModule1;

namespace GroupTrend {

// "Name, Vorname" and the points per athlete, in the list's order. Throws
// DatabaseError when the database cannot be read.
std::vector<AthletePoints> points(TDataModule1 &data, const AppSettings &settings, Mode mode,
                                  const QLocale &locale = QLocale());

} // namespace GroupTrend
