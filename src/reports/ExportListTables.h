#pragma once
// The lists the CSV export reads, built as data from the stored rows exactly
// as the main window's lists are: the measurement list of a mode and the
// jump list of one multiple-jump measurement.

#include "evaluation/StoredMeasurement.h"
#include "presentation/ListTable.h"
#include "settings/AppSettings.h"

#include <QLocale>
#include <vector>

namespace ExportListTables {

// The measurement list of a mode (1..6): Wirbelo, NTG, sideways or CMJ.
ListKind kindOfMode(int mode);
// The sub-item that holds the measurement ID in a measurement list.
int idSubItem(ListKind kind);

// The mode's measurement list from the athlete's rows of the mode (newest
// first), with the ID of each row.
ListTable measurementList(int mode, const std::vector<StoredMeasurement> &rows, const AppSettings &settings,
                          const QLocale &locale);

// The jump list of one measurement, evaluated in the current mode (in mode 6
// with the averaged rows marked).
ListTable jumpList(const StoredMeasurement &row, int mode, const AppSettings &settings, const QLocale &locale);

} // namespace ExportListTables
