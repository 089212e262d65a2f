#pragma once
// The CSV export of the main window's "Exportieren" commands (ExportIt),
// without any widget: the current athlete (What = 0) or every athlete of the
// athlete list under its current filter (What = 1), each as the block of the
// current mode's writer, from the lists as data.
//
// The athletes are read from Query1 as it stands; neither Query1 nor Query2
// is moved. Each athlete's measurements are read through a cursor of its own
// with the text the athlete-row handler gives Query2, and every list and
// jump list is built the way the main window builds it.

#include "reports/CsvWriter.h"

#include <QLocale>
#include <QString>
#include <optional>

struct AppSettings;
class TDataModule1;

class CsvExport {
public:
    enum What { CurrentAthlete = 0, AthleteList = 1 };

    enum class Result {
        NothingToWrite, // the mode is not 1..6
        Written,
        Failed,         // error() says why (the file, or the database)
    };

    CsvExport(TDataModule1 &data, const AppSettings &settings, const QLocale &locale = QLocale());

    // The lines of the export; nullopt when the mode is not 1..6. Throws
    // DatabaseError when the database cannot be read.
    std::optional<CsvWriter> lines(int What, int currentMode);

    // After the save dialog: the lines, then the file (its old contents stay
    // when it cannot be written).
    Result ExportIt(int What, int currentMode, const QString &fileName);
    QString error() const { return m_error; }

    // The measurement ID of the last multiple-jump row of the last block
    // written (0: none). Selecting that row leaves the main window as the
    // export walk through the lists would.
    long long lastSeriesId() const { return m_lastSeriesId; }

private:
    void addBlock(CsvWriter &MyList, int athleteRow, int currentMode);

    TDataModule1 &m_data;
    const AppSettings &m_settings;
    QLocale m_locale;
    QString m_error;
    long long m_lastSeriesId = 0;
};
