#pragma once
// The progress of an athlete (or a group) over time in one mode, without any
// widget: per key figure of the mode a series of the measurements' values
// (oldest first) with the best value and the mean over the shown range, and
// a table of the days (newest first): tests, best and mean per key figure.
// The values come from the list rows (ListTable::trend), so nothing is
// evaluated again.

#include "acquisition/Mode.h"
#include "evaluation/KeyFigures.h"
#include "evaluation/ListRow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <optional>
#include <vector>

// One measurement in a series: its date, value and the list row it stands
// for (-1 in a group series, where it stands for no row of the list).
struct TrendSample {
    QDateTime date;
    double value = 0;
    int row = -1;
};

struct TrendSeries {
    QString name;
    std::vector<TrendSample> samples; // oldest first
    std::optional<TrendSample> best;  // the highest value (the earliest of equals)
    std::optional<double> mean;       // over all samples
};

struct TrendData {
    // The key figures of the mode (list column captions).
    QStringList figureNames;
    // One series per key figure (athlete), or per athlete for the first key
    // figure (group).
    std::vector<TrendSeries> series;
    // Number of decimals the values are printed with (means at least one).
    int decimals = 2;
    // "Datum", "Tests", then "Bestwert"/"Mittelwert" per key figure.
    QStringList dayColumns;
    std::vector<ListRow> days; // newest first; caption = date text
};

// One athlete's trend points for the group view.
struct AthletePoints {
    QString name;
    std::vector<TrendPoint> points;
};

class Trend {
    Q_DECLARE_TR_FUNCTIONS(Trend)
public:
    // The key figures a mode follows (one or two).
    static QStringList figureNames(Mode mode);
    // Decimals of a mode's key figures as the lists print them.
    static int decimals(Mode mode);

    // An athlete's trend from the list's points (in list order: sample.row is
    // the index into points).
    static TrendData athlete(Mode mode, const std::vector<TrendPoint> &points, const QLocale &locale);
    // A group: one series per athlete (first key figure), days over all of them.
    static TrendData group(Mode mode, const std::vector<AthletePoints> &athletes, const QLocale &locale);

    // A value as the trend table prints it (empty without one).
    static QString text(std::optional<double> value, int decimals, const QLocale &locale);
};
