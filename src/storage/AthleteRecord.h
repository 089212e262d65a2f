#pragma once
// The fields of one athlete as the athlete dialog edits them.

#include <QDate>
#include <QString>
#include <QVariantMap>

class DataCursor;

struct AthleteRecord {
    // Characters of the text columns.
    static constexpr int NameLength = 50;
    static constexpr int VornameLength = 50;
    static constexpr int Bemerkung1Length = 100;
    static constexpr int GruppeLength = 100;

    QString name;       // NAME, "Identifikation"
    QString vorname;    // VORNAME
    QDate geb;          // GEB; invalid = not given (stored as NULL)
    int geschlecht = -1; // 0 "männl.", 1 "weibl.", -1 not given
    QString bemerkung1; // BEMERKUNG1
    QString gruppe;     // GRUPPE, the group string

    // The current row of an athlete cursor.
    static AthleteRecord fromCurrentRow(const DataCursor &cursor);
    // A row as column values keyed by the upper-case column name.
    static AthleteRecord fromValues(const QVariantMap &row);

    bool operator==(const AthleteRecord &o) const = default;
};
