#include "storage/AthleteRecord.h"

#include "storage/DataCursor.h"

AthleteRecord AthleteRecord::fromCurrentRow(const DataCursor &cursor)
{
    AthleteRecord r;
    r.name = cursor.FieldByName(QStringLiteral("Name")).AsString();
    r.vorname = cursor.FieldByName(QStringLiteral("Vorname")).AsString();
    r.geb = cursor.FieldByName(QStringLiteral("Geb")).AsDate();
    const FieldValue sex = cursor.FieldByName(QStringLiteral("Geschlecht"));
    r.geschlecht = sex.IsNull() ? -1 : sex.AsInteger();
    r.bemerkung1 = cursor.FieldByName(QStringLiteral("Bemerkung1")).AsString();
    r.gruppe = cursor.FieldByName(QStringLiteral("Gruppe")).AsString();
    return r;
}
