#include "presentation/MeasurementListBuild.h"

#include "presentation/ModeTable.h"

ListBuildResult buildMeasurementList(const MeasurementLists &lists, ListKind kind,
                                     const std::vector<StoredMeasurement> &rows, Mode mode,
                                     const std::vector<qint64> &readMilliseconds)
{
    switch (kind) {
    case ListKind::Wirbelo: return lists.wirbeloList(rows, mode, readMilliseconds);
    case ListKind::Sideways: return lists.sidewaysList(rows, mode);
    case ListKind::Cmj: return lists.cmjList(rows, mode);
    default: return lists.ntgList(rows, mode);
    }
}

ListKind measurementListOf(int modeNumber)
{
    const std::optional<Mode> known = knownMode(modeNumber);
    return known ? ModeTable::row(*known).list : ListKind::Ntg;
}
