/*
 * Builds the CSV export's lists as ListTable data. measurementList maps the mode to its list kind,
 * builds the rows through buildMeasurementList and reads each row's ID from the kind's ID
 * sub-item. jumpList evaluates one stored measurement into a fresh MeasurementState and builds the
 * jump rows from that state.
 */
#include "reports/ExportListTables.h"

#include "acquisition/MeasurementState.h"
#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/MeasurementLists.h"
#include "presentation/MeasurementListBuild.h"

namespace ExportListTables {

ListKind kindOfMode(int mode)
{
    return measurementListOf(mode);
}

int idSubItem(ListKind kind)
{
    switch (kind) {
    // Indices into subItems, so they count after the caption.
    case ListKind::Wirbelo: return 10;
    case ListKind::Ntg: return 9;
    case ListKind::Sideways: return 7;
    case ListKind::Cmj: return 5;
    default: return -1;
    }
}

ListTable measurementList(int mode, const std::vector<StoredMeasurement> &rows, const AppSettings &settings,
                          const QLocale &locale)
{
    const MeasurementLists lists(settings, locale);
    ListTable table;
    table.kind = kindOfMode(mode);
    table.columns = ListColumns::columns(table.kind);
    ListBuildResult built = buildMeasurementList(lists, table.kind, rows, modeOf(mode));
    table.rows = std::move(built.rows);
    table.selectedRow = built.selectedRow;
    const int idColumn = idSubItem(table.kind);
    for (const ListRow &r : table.rows)
        table.ids.push_back(r.subItems.value(idColumn).toLongLong());
    return table;
}

ListTable jumpList(const StoredMeasurement &row, int mode, const AppSettings &settings, const QLocale &locale)
{
    MeasurementState state;
    // ShowAuswertung fills state, and JumpList::build reads the jumps from it, so the evaluation
    // must run first.
    Evaluator(settings).ShowAuswertung(row, modeOf(mode), state);
    ListTable table;
    table.kind = ListKind::Jumps;
    table.columns = ListColumns::columns(ListKind::Jumps);
    table.rows = JumpList::build(state, modeOf(mode), settings, locale).rows;
    // Jump rows carry no measurement ID; each entry is 0 so that ids keeps the same length as
    // rows.
    table.ids.assign(table.rows.size(), 0);
    return table;
}

} // namespace ExportListTables
