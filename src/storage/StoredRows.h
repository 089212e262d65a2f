#pragma once
// The rows of the measurement query (units) as plain data.

#include "evaluation/StoredMeasurement.h"
#include "storage/RowSink.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class DataCursor;

namespace StoredRows {

StoredMeasurement read(const DataCursor &cursor, int row);
// Every row of the cursor. With readMilliseconds, the time each row took to
// convert is appended there, one entry per row.
std::vector<StoredMeasurement> readAll(const DataCursor &cursor, std::vector<qint64> *readMilliseconds = nullptr);

} // namespace StoredRows

namespace StoredRows {
struct Columns;
}

// Turns the rows of the measurement query into plain data while the cursor
// reads them and hands each on with the time it took to read.
class StoredRowReader final : public RowSink {
public:
    using Handler = std::function<void(StoredMeasurement row, qint64 readMilliseconds)>;
    explicit StoredRowReader(Handler handler);
    ~StoredRowReader() override;

    void columns(const QStringList &names) override;
    void row(const QList<QVariant> &values) override;

    // False when the result lacks a column of a measurement (its rows were
    // not handed on; reading them from the cursor reports the column).
    bool readable() const { return m_readable; }

private:
    Handler m_handler;
    std::unique_ptr<StoredRows::Columns> m_columns;
    bool m_readable = false;
    QElapsedTimer m_clock;
};
