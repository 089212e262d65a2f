#include "storage/StoredRows.h"

#include "storage/DataCursor.h"

#include <QElapsedTimer>

namespace StoredRows {

// The columns of a units row, looked up once per walk rather than once per
// value. The two columns added by the schema upgrade may be missing (-1).
struct Columns {
    template <typename ColumnOf>
    explicit Columns(ColumnOf columnOf)
    {
        const auto required = [&](const QString &field) {
            const int column = columnOf(field);
            if (column < 0 && missing.isEmpty())
                missing = field;
            return column;
        };
        id = required(QStringLiteral("ID"));
        refId = required(QStringLiteral("REF_ID"));
        nummer = required(QStringLiteral("NUMMER"));
        datum = required(QStringLiteral("DATUM"));
        bem = required(QStringLiteral("BEM"));
        datenfeld = required(QStringLiteral("DATENFELD"));
        reserve1 = required(QStringLiteral("RESERVE1"));
        countdown = columnOf(QStringLiteral("COUNTDOWN"));
        hoppingOpt = columnOf(QStringLiteral("HOPPINGOPT"));
    }
    // The columns of a cursor; a missing column raises the cursor's own error.
    static Columns of(const DataCursor &c)
    {
        const Columns k([&](const QString &field) { return c.columnOf(field); });
        if (!k.missing.isEmpty())
            c.valueAt(0, k.missing); // throws "field not found"
        return k;
    }
    int id = -1, refId = -1, nummer = -1, datum = -1, bem = -1, datenfeld = -1, reserve1 = -1, countdown = -1,
        hoppingOpt = -1;
    QString missing; // the first required column the result lacks
};

} // namespace StoredRows

namespace {

using StoredRows::Columns;

std::optional<int> optionalInt(const FieldValue &v)
{
    if (v.IsNull())
        return std::nullopt;
    return v.AsInteger();
}

// One row; value(column) gives a column's FieldValue.
template <typename Value>
StoredMeasurement readRow(const Columns &k, Value value)
{
    StoredMeasurement m;
    m.ID = value(k.id).value().toLongLong();
    m.REF_ID = value(k.refId).value().toLongLong();
    m.Nummer = value(k.nummer).AsInteger();
    m.Datum = value(k.datum).AsDateTime();
    m.Bem = value(k.bem).AsString();
    m.Datenfeld = value(k.datenfeld).AsBlob();
    m.Reserve1 = value(k.reserve1).AsInteger();
    if (k.countdown >= 0)
        m.Countdown = optionalInt(value(k.countdown));
    if (k.hoppingOpt >= 0)
        m.HoppingOpt = optionalInt(value(k.hoppingOpt));
    return m;
}

StoredMeasurement readRow(const DataCursor &c, const Columns &k, int row)
{
    return readRow(k, [&](int column) { return c.valueAt(row, column); });
}
} // namespace

namespace StoredRows {

StoredMeasurement read(const DataCursor &cursor, int row)
{
    return readRow(cursor, Columns::of(cursor), row);
}

std::vector<StoredMeasurement> readAll(const DataCursor &cursor, std::vector<qint64> *readMilliseconds)
{
    // The timed walk behind the measurement list takes an empty result as an
    // empty list, whatever its columns.
    if (readMilliseconds && cursor.RecordCount() == 0)
        return {};
    const Columns columns = Columns::of(cursor);
    std::vector<StoredMeasurement> rows;
    rows.reserve(std::size_t(cursor.RecordCount()));
    QElapsedTimer clock;
    for (int r = 0; r < cursor.RecordCount(); ++r) {
        if (readMilliseconds)
            clock.start();
        rows.push_back(readRow(cursor, columns, r));
        if (readMilliseconds)
            readMilliseconds->push_back(clock.elapsed());
    }
    return rows;
}

} // namespace StoredRows

StoredRowReader::StoredRowReader(Handler handler) : m_handler(std::move(handler)) {}

StoredRowReader::~StoredRowReader() = default;

void StoredRowReader::columns(const QStringList &names)
{
    // The first column of a name, whatever its case, as the cursor finds it.
    m_columns = std::make_unique<Columns>([&](const QString &field) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    });
    m_readable = m_columns->missing.isEmpty();
    m_clock.start();
}

void StoredRowReader::row(const QList<QVariant> &values)
{
    if (!m_readable)
        return;
    StoredMeasurement m = readRow(*m_columns, [&](int column) { return FieldValue(values.at(column)); });
    // The time since the previous row: fetching this one and its blob.
    const qint64 milliseconds = m_clock.restart();
    m_handler(std::move(m), milliseconds);
}
