#pragma once
// A database in a temporary folder with athletes, groups and measurements
// whose raw records are made-up jumps and contacts, and a CSV reader to read
// exported files back as a spreadsheet would.

#include "AthleteTestFixture.h"
#include "device/TimerRecord.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <vector>

class ExportFixture : public AthleteTestFixture {
public:
    // An athlete with a date of birth (invalid: none).
    long long athlete(const QString &name, const QString &vorname, const QDate &geb = QDate(),
                      const QString &gruppe = QString());
    // A measurement stored at 09:<minute> on 1 April 2024.
    long long measurement(long long athleteId, int nummer, const std::vector<_Timer> &records, int minute,
                          const QString &bem = QString());
    // The data directory (Data.gdb inside).
    QString dataDirectory() const;
};

// Records of a CSV file: fields split at ";" outside double quotes, a
// doubled quote inside quotes read as one; records end with CR LF.
QList<QStringList> readCsv(const QString &text);
