#pragma once
// Round tick steps and localised labels for the value axes of the charts:
// ticks at 0 and at multiples of 1, 2 or 5 times a power of ten, labels with
// as many decimals as the step needs and the user's decimal separator.

class QChart;
class QValueAxis;

namespace ChartAxisTicks {

// The smallest step of 1, 2 or 5 times a power of ten that divides span into
// at most maxIntervals intervals (1 for an empty span).
double roundStep(double span, int maxIntervals);
// Decimals the labels of that step need (0 for whole steps).
int decimalsOf(double step);

// Range min..max with round ticks anchored at 0 and labels to match.
void apply(QValueAxis *axis, double min, double max, int maxIntervals);
// Numbers of the chart's axes in the user's locale (decimal separator).
void localise(QChart *chart);

} // namespace ChartAxisTicks
