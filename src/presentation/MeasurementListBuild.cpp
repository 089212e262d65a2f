/*
 * Maps the presentation's list kinds onto the evaluation's list kinds, runs one list build over
 * stored rows in a single call, and finds the list a stored mode number is shown in.
 */
#include "presentation/MeasurementListBuild.h"

#include "evaluation/ListBuild.h"
#include "presentation/ModeTable.h"

MeasurementLists::Kind measurementListKind(ListKind kind)
{
    switch (kind) {
    case ListKind::Wirbelo: return MeasurementLists::Kind::Wirbelo;
    case ListKind::Sideways: return MeasurementLists::Kind::Sideways;
    case ListKind::Cmj: return MeasurementLists::Kind::Cmj;
    // Every kind without its own case, Ntg, Frequency and Jumps among them, falls to the NTG list.
    default: return MeasurementLists::Kind::Ntg;
    }
}

ListBuildResult buildMeasurementList(const MeasurementLists &lists, ListKind kind,
                                     const std::vector<StoredMeasurement> &rows, Mode mode,
                                     const std::vector<qint64> &readMilliseconds)
{
    return ListBuild(lists, measurementListKind(kind), mode, rows, readMilliseconds).finish();
}

ListKind measurementListOf(int modeNumber)
{
    const std::optional<Mode> known = knownMode(modeNumber);
    return known ? ModeTable::row(*known).list : ListKind::Ntg;
}
