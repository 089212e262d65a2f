#pragma once
// The computations on the contacts of one measurement that the evaluation
// runs after the replay: merging both channels, the window frequencies of
// mode 1, the window means and the coefficient.

#include "acquisition/MeasurementState.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace WirbeloEvaluation {

// KontakteAlle := KontakteLinks (Chan 1) then KontakteRechts (Chan 2),
// stable-sorted by Start (a left entry precedes a right entry of equal Start).
void MergeKontakte(MeasurementState &s);

// Window frequencies, MaxFrequenz, MaxFrequenzZeit, MittelFrequenz and the
// sample rows, with C = s.Countdown. The closing contact of a window is found
// with a linear two-pointer walk; it is the first contact whose Start is
// strictly greater than S + 1, exactly as a scan from the list start finds it.
void InsertKontaktIntoFreq(MeasurementState &s);

// KonLi, KonRe, HubLi, HubRe: means of the phases wholly inside the second
// before MaxFrequenzZeit (Start > T - 1 and Stop < T), 0 when there is none.
void HubKontaktBerechnung(MeasurementState &s);

// The coefficient from the unrounded means: 100 * MaxFrequenz / (a * 1000).
double Koeff(const MeasurementState &s);

// The closing contact index j for contact i by the definition (a scan from
// the start of the list); -1 when there is none. Reference for tests.
int closingContactByScan(const std::vector<Runter_Ex> &contacts, int i);

// The smoothed curve shown instead of the raw frequencies: a uniform cubic
// B-spline with the raw points as control points (end points repeated, so
// the curve starts and ends at the first and last point), sampled 4 times per
// segment. Like any approximating spline it does not pass through the inner
// points ("interpolation off"), it only smooths them.
std::vector<FrequencyPoint> smoothedCurve(const std::vector<FrequencyPoint> &points);

// Texts of a sample row: "Nr.", "Position" and "Frequenz" ("%2.2f").
QStringList sampleRowTexts(const SampleRow &row, const QLocale &locale);

// Bottom-axis label of the frequency chart: the label read as a number,
// minus C, in the shortest general format. Unreadable labels stay as they are.
QString axisLabel(const QString &label, int C, const QLocale &locale);

} // namespace WirbeloEvaluation
