/*
 * Collects one trend series per row of Query1. For each athlete it opens a separate cursor on the
 * measurements of that athlete and mode, reads every row, and runs them through the same list
 * build the mode's list uses; only the trend part of the result is kept. The name is built from
 * NAME and VORNAME.
 */
#include "presentation/GroupTrend.h"

#include "evaluation/MeasurementLists.h"
#include "presentation/MeasurementListBuild.h"
#include "presentation/MeasurementListController.h"
#include "presentation/ModeTable.h"
#include "storage/MeasurementQueryText.h"
#include "storage/TDataModule1.h"

namespace GroupTrend {

std::vector<AthletePoints> points(TDataModule1 &data, const AppSettings &settings, Mode mode,
                                  const QLocale &locale)
{
    std::vector<AthletePoints> athletes;
    const DataCursor &q1 = data.Query1;
    // An inactive Query1 or an unknown mode yields an empty vector, without running any query.
    if (!q1.Active() || !knownMode(modeNumber(mode)))
        return athletes;
    const MeasurementLists lists(settings, locale);
    for (int row = 0; row < q1.RecordCount(); ++row) {
        AthletePoints a;
        a.name = q1.valueAt(row, QStringLiteral("NAME")).AsString();
        const QString vorname = q1.valueAt(row, QStringLiteral("VORNAME")).AsString();
        // With an empty VORNAME the name is NAME alone, without the comma.
        if (!vorname.isEmpty())
            a.name += QStringLiteral(", ") + vorname;
        // A new cursor per athlete leaves Query1 where it was; there is one database query per row
        // of Query1.
        DataCursor units(data, QStringLiteral("TrendQuery"));
        units.SQL.setLines(MeasurementQueryText::listVariant(q1.valueAt(row, QStringLiteral("ID")).value().toLongLong(),
                                                             modeNumber(mode)));
        units.Open();
        const std::vector<StoredMeasurement> rows = MeasurementListController::allRows(units);
        a.points = buildMeasurementList(lists, ModeTable::row(mode).list, rows, mode).trend;
        athletes.push_back(std::move(a));
    }
    return athletes;
}

} // namespace GroupTrend
