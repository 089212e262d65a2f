/*
 * Fills an AthleteRecord from six upper-case columns through one template, so a live cursor row
 * and a plain value map are read by the same code; each source only supplies a lambda that turns a
 * column name into a FieldValue.
 */
#include "storage/AthleteRecord.h"

#include "storage/DataCursor.h"

namespace {
template <typename Read>
AthleteRecord fromColumns(Read read)
{
    AthleteRecord r;
    r.name = read(QStringLiteral("NAME")).AsString();
    r.vorname = read(QStringLiteral("VORNAME")).AsString();
    r.geb = read(QStringLiteral("GEB")).AsDate();
    const FieldValue sex = read(QStringLiteral("GESCHLECHT"));
    // A NULL sex column becomes -1, the record's "not given"; any other value is taken as its
    // integer.
    r.geschlecht = sex.IsNull() ? -1 : sex.AsInteger();
    r.bemerkung1 = read(QStringLiteral("BEMERKUNG1")).AsString();
    r.gruppe = read(QStringLiteral("GRUPPE")).AsString();
    return r;
}
} // namespace

AthleteRecord AthleteRecord::fromCurrentRow(const DataCursor &cursor)
{
    return fromColumns([&](const QString &column) { return cursor.FieldByName(column); });
}

AthleteRecord AthleteRecord::fromValues(const QVariantMap &row)
{
    return fromColumns([&](const QString &column) { return FieldValue(row.value(column)); });
}
