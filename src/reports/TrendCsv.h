#pragma once
// The trend table as an extra CSV file ("Verlauf exportieren"): a heading
// line (the athlete's name, first name and date of birth, or the group),
// the table's column captions and one line per day, newest first. Like the
// export's blocks every line begins with the separator; encoding and file
// writing are CsvWriter's.

#include "presentation/Trend.h"
#include "reports/CsvWriter.h"

#include <QStringList>

namespace TrendCsv {

CsvWriter lines(const QStringList &heading, const TrendData &trend);

} // namespace TrendCsv
