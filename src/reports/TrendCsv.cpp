/*
 * Turns the trend data into CSV lines: the heading, the column captions, then each day's caption
 * with its sub-items.
 */
#include "reports/TrendCsv.h"

namespace TrendCsv {

CsvWriter lines(const QStringList &heading, const TrendData &trend)
{
    CsvWriter out;
    // The empty first field makes each line begin with the separator.
    out.addLine(QStringList{QString()} + heading);
    out.addLine(QStringList{QString()} + trend.dayColumns);
    for (const ListRow &day : trend.days)
        out.addLine(QStringList{QString(), day.caption} + day.subItems);
    return out;
}

} // namespace TrendCsv
