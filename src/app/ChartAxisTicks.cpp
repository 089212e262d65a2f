#include "app/ChartAxisTicks.h"

#include <QChart>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

double ChartAxisTicks::roundStep(double span, int maxIntervals)
{
    if (!(span > 0) || maxIntervals < 1)
        return 1.0;
    const double raw = span / maxIntervals;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        // A hair of tolerance: 10 / 5 must give 2, not the next step up.
        if (factor * power >= raw * (1 - 1e-9))
            return factor * power;
    }
    return 10.0 * power;
}

int ChartAxisTicks::decimalsOf(double step)
{
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return decimals;
}

void ChartAxisTicks::apply(QValueAxis *axis, double min, double max, int maxIntervals)
{
    const double step = roundStep(max - min, maxIntervals);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    // Every setter lays the axis out again. Between the range and the step
    // the axis would lay out the new range with the old step (or the old
    // range with the new one), which can mean thousands of ticks for a
    // moment; the coarser of the two steps keeps that in between cheap.
    axis->setTickInterval(std::max(step, axis->tickInterval()));
    axis->setRange(min, max);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimalsOf(step)));
}

void ChartAxisTicks::localise(QChart *chart)
{
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
}
