/*
 * Builds trend data from list points without widgets: one series per key figure for an athlete, or
 * one series per athlete on the first key figure for a group. Each series is sorted oldest first
 * and then gets its best value and mean. Separately, dayRows groups every point by calendar date
 * into a table of tests, best and mean per figure, newest day first. figureNames and decimals
 * decide how many figures are read and how they are printed, and both the series and the day table
 * use them.
 */
#include "presentation/Trend.h"

#include "evaluation/NumberFormat.h"

#include <algorithm>
#include <map>

namespace {

std::optional<double> figure(const KeyFigures &f, int which)
{
    // Index 0 reads the first key figure and every other index reads the second; figureNames gives
    // at most two names, so f is only ever 0 or 1.
    return which == 0 ? f.first : f.second;
}

void markBestAndMean(TrendSeries &s)
{
    // An empty series keeps best and mean unset, so the view shows no value for them.
    if (s.samples.empty())
        return;
    double sum = 0;
    for (const TrendSample &p : s.samples) {
        sum += p.value;
        // The strict comparison keeps the earliest of equal values because samples are already
        // oldest first: values 3, 5, 5 make the first 5 the best.
        if (!s.best || p.value > s.best->value)
            s.best = p;
    }
    // Mean over every sample, e.g. 2, 4 and 6 give 4.
    s.mean = sum / double(s.samples.size());
}

// points[i] with its list row i, oldest first (stable: the list order among equal dates).
std::vector<int> oldestFirst(const std::vector<TrendPoint> &points)
{
    std::vector<int> order(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        order[i] = int(i);
    // The indices are sorted rather than the points, so each sample can keep its position in the
    // list; stable_sort keeps list order among equal timestamps.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return points[size_t(a)].date < points[size_t(b)].date;
    });
    return order;
}

// Per day (newest first): number of tests, best and mean of each key figure
// (a mean of whole numbers gets one decimal).
std::vector<ListRow> dayRows(const std::vector<const TrendPoint *> &points, int figures, int decimals,
                             const QLocale &locale)
{
    struct Day {
        int tests = 0;
        std::vector<std::optional<double>> best;
        std::vector<double> sum;
        std::vector<int> count;
    };
    // The std::map keys on the calendar date, so all points of one day merge and days come out
    // ascending; the reverse loop below turns that into newest first.
    std::map<QDate, Day> days;
    for (const TrendPoint *p : points) {
        Day &d = days[p->date.date()];
        // The resizes only take effect on a day's first point and give each figure an unset best
        // and a zero sum and count.
        d.best.resize(size_t(figures));
        d.sum.resize(size_t(figures));
        d.count.resize(size_t(figures));
        ++d.tests;
        for (int f = 0; f < figures; ++f) {
            const std::optional<double> v = figure(p->figures, f);
            // A point without this figure still counts as a test, so a day can show two tests with
            // a mean over only one value.
            if (!v)
                continue;
            auto &best = d.best[size_t(f)];
            if (!best || *v > *best)
                best = *v;
            d.sum[size_t(f)] += *v;
            ++d.count[size_t(f)];
        }
    }
    std::vector<ListRow> rows;
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        const Day &d = it->second;
        ListRow row;
        // The date caption uses the locale's short date format, without a time.
        row.caption = locale.toString(it->first, QLocale::ShortFormat);
        row.subItems << QString::number(d.tests);
        for (int f = 0; f < figures; ++f) {
            const int n = d.count[size_t(f)];
            // Best is printed with the mode's decimals and the mean with at least one, so Sideways
            // contacts 3 and 4 show a best of 4 and a mean of 3.5 in locale form; a figure with no
            // values gives empty text.
            row.subItems << Trend::text(d.best[size_t(f)], decimals, locale)
                         << Trend::text(n ? std::optional<double>(d.sum[size_t(f)] / n) : std::nullopt,
                                        std::max(decimals, 1), locale);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList dayColumns(const QStringList &figures)
{
    // Column order matches dayRows' sub-items: tests, then a best/mean pair per figure.
    QStringList columns{Trend::tr("Datum"), Trend::tr("Tests")};
    for (const QString &f : figures)
        columns << Trend::tr("Bestwert %1").arg(f) << Trend::tr("Mittelwert %1").arg(f);
    return columns;
}

} // namespace

QStringList Trend::figureNames(Mode mode)
{
    switch (mode) {
    case Mode::Wirbelo: return {tr("Max Hz"), tr("Ø Freq")};
    case Mode::NtgSingle: return {tr("Sprunghöhe (cm)")};
    case Mode::NtgSeries:
    case Mode::Hopping: return {tr("Ø Sprunghöhe (cm)"), tr("Ø Effizienz")};
    case Mode::Sideways: return {tr("Kontakte")};
    case Mode::Cmj: return {tr("Flughöhe (cm)")};
    }
    // Reached only for a value outside the listed enumerators; no figures then means no series and
    // day rows with only a test count.
    return {};
}

int Trend::decimals(Mode mode)
{
    // Sideways counts contacts, which are whole numbers; every other mode prints two decimals.
    return mode == Mode::Sideways ? 0 : 2;
}

QString Trend::text(std::optional<double> value, int decimals, const QLocale &locale)
{
    return value ? NumberFormat::fixed(*value, 0, decimals, locale) : QString();
}

TrendData Trend::athlete(Mode mode, const std::vector<TrendPoint> &points, const QLocale &locale)
{
    TrendData t;
    t.figureNames = figureNames(mode);
    t.decimals = decimals(mode);
    t.dayColumns = dayColumns(t.figureNames);
    // The sort is done once and reused for every figure.
    const std::vector<int> order = oldestFirst(points);
    for (int f = 0; f < int(t.figureNames.size()); ++f) {
        TrendSeries s;
        s.name = t.figureNames[f];
        for (int i : order) {
            const TrendPoint &p = points[size_t(i)];
            // Each sample stores i, its index in the list order of points, not its position after
            // sorting.
            if (const std::optional<double> v = figure(p.figures, f))
                s.samples.push_back({p.date, *v, i});
        }
        markBestAndMean(s);
        t.series.push_back(std::move(s));
    }
    std::vector<const TrendPoint *> all;
    for (const TrendPoint &p : points)
        all.push_back(&p);
    // The day table takes all points in list order, because the map in dayRows sorts them by date
    // anyway.
    t.days = dayRows(all, int(t.figureNames.size()), t.decimals, locale);
    return t;
}

TrendData Trend::group(Mode mode, const std::vector<AthletePoints> &athletes, const QLocale &locale)
{
    TrendData t;
    // A group follows only the first key figure; mid also keeps an empty list empty.
    t.figureNames = figureNames(mode).mid(0, 1);
    t.decimals = decimals(mode);
    t.dayColumns = dayColumns(t.figureNames);
    std::vector<const TrendPoint *> all;
    for (const AthletePoints &a : athletes) {
        TrendSeries s;
        s.name = a.name;
        for (int i : oldestFirst(a.points)) {
            const TrendPoint &p = a.points[size_t(i)];
            if (p.figures.first)
                s.samples.push_back({p.date, *p.figures.first, -1});
        }
        markBestAndMean(s);
        t.series.push_back(std::move(s));
        for (const TrendPoint &p : a.points)
            all.push_back(&p);
    }
    t.days = dayRows(all, int(t.figureNames.size()), t.decimals, locale);
    return t;
}
