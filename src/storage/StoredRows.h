#pragma once
// The rows of the measurement query (units) as plain data.

#include "evaluation/StoredMeasurement.h"

#include <QtGlobal>

#include <vector>

class DataCursor;

namespace StoredRows {

StoredMeasurement read(const DataCursor &cursor, int row);
// Every row of the cursor. With readMilliseconds, the time each row took to
// convert is appended there, one entry per row.
std::vector<StoredMeasurement> readAll(const DataCursor &cursor, std::vector<qint64> *readMilliseconds = nullptr);

} // namespace StoredRows
