#pragma once
// One build of a measurement list. Every row is evaluated once, on several
// threads when there are enough rows; the list comes out the same as from one
// thread.
//
// A build can start before its rows are read: each row handed to add() (in
// query order) is evaluated on the helper threads while the next ones are
// read, and finish() evaluates what is left on the calling thread as well.
// So the reading and the evaluation of a long list overlap.

#include "acquisition/Mode.h"
#include "evaluation/MeasurementLists.h"

#include <memory>
#include <vector>

class ListBuild {
public:
    // A build whose rows come by add(). It reads lists (and its settings and
    // timing log) until it is finished or destroyed.
    ListBuild(const MeasurementLists &lists, MeasurementLists::Kind kind, Mode currentMode);
    // A build over rows that are all there (and outlive it). readMilliseconds[i]
    // is the time row i took to read (0 where not given).
    ListBuild(const MeasurementLists &lists, MeasurementLists::Kind kind, Mode currentMode,
              const std::vector<StoredMeasurement> &rows, const std::vector<qint64> &readMilliseconds = {});
    ~ListBuild(); // abandons an unfinished build
    ListBuild(const ListBuild &) = delete;
    ListBuild &operator=(const ListBuild &) = delete;

    // The next row in query order and the time it took to read.
    void add(StoredMeasurement row, qint64 readMilliseconds = 0);
    // The list of all rows handed in. Call it once.
    ListBuildResult finish();
    // After finish: the rows, in query order.
    const std::vector<StoredMeasurement> &rows() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
