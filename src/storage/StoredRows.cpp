#include "storage/StoredRows.h"

#include "storage/DataCursor.h"

#include <QElapsedTimer>

namespace {
std::optional<int> optionalInt(const FieldValue &v)
{
    if (v.IsNull())
        return std::nullopt;
    return v.AsInteger();
}

// The columns of a units row, looked up once per walk rather than once per
// value. A missing column raises the cursor's own error; the two columns
// added by the schema upgrade may be missing.
struct Columns {
    explicit Columns(const DataCursor &c)
        : id(required(c, QStringLiteral("ID"))),
          refId(required(c, QStringLiteral("REF_ID"))),
          nummer(required(c, QStringLiteral("NUMMER"))),
          datum(required(c, QStringLiteral("DATUM"))),
          bem(required(c, QStringLiteral("BEM"))),
          datenfeld(required(c, QStringLiteral("DATENFELD"))),
          reserve1(required(c, QStringLiteral("RESERVE1"))),
          countdown(c.columnOf(QStringLiteral("COUNTDOWN"))),
          hoppingOpt(c.columnOf(QStringLiteral("HOPPINGOPT")))
    {
    }
    static int required(const DataCursor &c, const QString &field)
    {
        const int column = c.columnOf(field);
        if (column < 0)
            c.valueAt(0, field); // throws "field not found"
        return column;
    }
    int id, refId, nummer, datum, bem, datenfeld, reserve1, countdown, hoppingOpt;
};

StoredMeasurement readRow(const DataCursor &c, const Columns &k, int row)
{
    StoredMeasurement m;
    m.ID = c.valueAt(row, k.id).value().toLongLong();
    m.REF_ID = c.valueAt(row, k.refId).value().toLongLong();
    m.Nummer = c.valueAt(row, k.nummer).AsInteger();
    m.Datum = c.valueAt(row, k.datum).AsDateTime();
    m.Bem = c.valueAt(row, k.bem).AsString();
    m.Datenfeld = c.valueAt(row, k.datenfeld).AsBlob();
    m.Reserve1 = c.valueAt(row, k.reserve1).AsInteger();
    if (k.countdown >= 0)
        m.Countdown = optionalInt(c.valueAt(row, k.countdown));
    if (k.hoppingOpt >= 0)
        m.HoppingOpt = optionalInt(c.valueAt(row, k.hoppingOpt));
    return m;
}
} // namespace

namespace StoredRows {

StoredMeasurement read(const DataCursor &cursor, int row)
{
    return readRow(cursor, Columns(cursor), row);
}

std::vector<StoredMeasurement> readAll(const DataCursor &cursor, std::vector<qint64> *readMilliseconds)
{
    // The timed walk behind the measurement list takes an empty result as an
    // empty list, whatever its columns.
    if (readMilliseconds && cursor.RecordCount() == 0)
        return {};
    const Columns columns(cursor);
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
