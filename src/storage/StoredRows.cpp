#include "storage/StoredRows.h"

#include "storage/DataCursor.h"

namespace {
std::optional<int> optionalInt(const FieldValue &v)
{
    if (v.IsNull())
        return std::nullopt;
    return v.AsInteger();
}

std::optional<int> optionalField(const DataCursor &cursor, int row, const QString &field)
{
    if (!cursor.HasField(field))
        return std::nullopt;
    return optionalInt(cursor.valueAt(row, field));
}

} // namespace

namespace StoredRows {

StoredMeasurement read(const DataCursor &c, int row)
{
    StoredMeasurement m;
    m.ID = c.valueAt(row, QStringLiteral("ID")).value().toLongLong();
    m.REF_ID = c.valueAt(row, QStringLiteral("REF_ID")).value().toLongLong();
    m.Nummer = c.valueAt(row, QStringLiteral("NUMMER")).AsInteger();
    m.Datum = c.valueAt(row, QStringLiteral("DATUM")).AsDateTime();
    m.Bem = c.valueAt(row, QStringLiteral("BEM")).AsString();
    m.Datenfeld = c.valueAt(row, QStringLiteral("DATENFELD")).AsBlob();
    m.Reserve1 = c.valueAt(row, QStringLiteral("RESERVE1")).AsInteger();
    m.Countdown = optionalField(c, row, QStringLiteral("COUNTDOWN"));
    m.HoppingOpt = optionalField(c, row, QStringLiteral("HOPPINGOPT"));
    return m;
}

std::vector<StoredMeasurement> readAll(const DataCursor &cursor)
{
    std::vector<StoredMeasurement> rows;
    rows.reserve(std::size_t(cursor.RecordCount()));
    for (int r = 0; r < cursor.RecordCount(); ++r)
        rows.push_back(read(cursor, r));
    return rows;
}

} // namespace StoredRows
