#pragma once
// The rows of the measurement query (units) as plain data.

#include "evaluation/StoredMeasurement.h"

#include <vector>

class DataCursor;

namespace StoredRows {

StoredMeasurement read(const DataCursor &cursor, int row);
std::vector<StoredMeasurement> readAll(const DataCursor &cursor);

} // namespace StoredRows
