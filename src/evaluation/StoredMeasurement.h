#pragma once
// One row of the table units as plain data.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct StoredMeasurement {
    long long ID = 0;
    long long REF_ID = 0;
    int Nummer = 0;                 // the mode the measurement was stored in
    QDateTime Datum;
    QString Bem;
    QByteArray Datenfeld;           // the raw records, 9 bytes each
    int Reserve1 = 0;               // recorded duration in tenths of a second
    std::optional<int> Countdown;   // NULL reads as 3
    std::optional<int> HoppingOpt;  // NULL reads as 0 (no target)

    int countdownOrDefault() const { return Countdown.value_or(3); }
    int hoppingTargetOrDefault() const { return HoppingOpt.value_or(0); }
};
