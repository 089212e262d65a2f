#pragma once
// Everything a report prints, as data: the athlete, the mode's list as shown,
// the jump block of every multiple-jump measurement and, for the mode-1
// frequency view, the curve and the samples of the current measurement.

#include "acquisition/MeasurementState.h"
#include "presentation/ListTable.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

// Which page of mode 1 is shown; the preview prints that one.
enum class ReportView { List, Frequency, None };

// The jump list of one measurement and, in mode 6, its averages row.
struct JumpBlock {
    ListTable jumps;
    std::optional<ListRow> averages;
};

// The frequency view of one mode-1 measurement.
struct FrequencyDetails {
    QString caption;                     // date, time and duration of the measurement
    std::vector<FrequencyPoint> curve;   // the smoothed curve, seconds since the recording start
    int countdown = 3;                   // the axis counts from the exercise start
    double maxFrequency = 0;
    ListTable samples;                   // the contact samples list
};

// The page heading: the athlete line, today's date, the interface language.
struct ReportHeading {
    QString name;                        // the athlete's "Name" and "Vorname"
    QString vorname;
    QDate today;
    QLocale locale;
    bool english = false;                // user-interface language English

    QString athleteLine() const { return name + QStringLiteral(" , ") + vorname; }
};

struct ReportInput {
    int mode = 0;
    ReportView view = ReportView::List;
    ReportHeading heading;
    ListTable list;                      // the mode's list, shownWidths filled
    std::vector<std::optional<JumpBlock>> jumpBlocks; // one entry per list row
    std::optional<FrequencyDetails> frequency;
};
