#pragma once
// A measurement that is to become a units row: every stored column except ID.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct PendingMeasurement {
    long long refId = 0;            // REF_ID: the athlete
    int nummer = 0;                 // NUMMER: the mode after the NTG rule
    QDateTime datum;                // DATUM
    int reserve1 = 0;               // RESERVE1: ElapsedTenths
    QString bem;                    // BEM: the default note
    QByteArray datenfeld;           // DATENFELD: the raw records, 9 bytes each
    int countdown = 3;              // COUNTDOWN
    std::optional<int> hoppingOpt;  // HOPPINGOPT: only when the hop target option is on

    bool operator==(const PendingMeasurement &o) const = default;
};
