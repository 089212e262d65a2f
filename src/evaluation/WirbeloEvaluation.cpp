/*
 * Derives the contact results of one measurement from the left and right contact lists in
 * MeasurementState. MergeKontakte builds the sorted KontakteAlle. InsertKontaktIntoFreq relies on
 * that sorted order for its frequency points, MaxFrequenz, MaxFrequenzZeit, mean and sample rows.
 * HubKontaktBerechnung takes its window end from MaxFrequenzZeit, and Koeff combines its means
 * with MaxFrequenz, so the calls go in that order. The remaining functions shape the results for
 * display: the spline curve, the row texts and the axis labels.
 */
#include "evaluation/WirbeloEvaluation.h"

#include "evaluation/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace WirbeloEvaluation {
namespace {

Runter_Ex withChannel(const Runter_ &k, double chan)
{
    // Chan tells the channels apart in the merged list: 1.0 for left, 2.0 for right.
    return Runter_Ex{k.Start, k.Stop, k.Time, chan, k.Tag};
}

bool sortedByStart(const std::vector<Runter_> &v)
{
    return std::is_sorted(v.begin(), v.end(), [](const Runter_ &a, const Runter_ &b) { return a.Start < b.Start; });
}

template <typename Phase>
double windowMean(const std::vector<Phase> &phases, double T)
{
    double sum = 0;
    int count = 0;
    for (const Phase &p : phases) {
        // Both bounds are strict: with T = 10 a phase 9.2..9.8 counts, 8.9..9.5 and 9.5..10.0 do
        // not.
        if (p.Start > T - 1 && p.Stop < T) {
            sum += p.Time;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

} // namespace

void MergeKontakte(MeasurementState &s)
{
    const auto &L = s.KontakteLinks;
    const auto &R = s.KontakteRechts;
    auto &A = s.KontakteAlle;
    A.clear();
    A.reserve(L.size() + R.size());
    // The merge path only runs when both lists are already sorted; otherwise the stable sort below
    // gives the same order.
    if (sortedByStart(L) && sortedByStart(R)) {
        // Merging two sorted lists, left first on equal Start, is the
        // stable sort of "left entries, then right entries".
        size_t i = 0, j = 0;
        while (i < L.size() && j < R.size()) {
            // Strict less-than takes the left entry first on equal Start.
            if (R[j].Start < L[i].Start)
                A.push_back(withChannel(R[j++], 2.0));
            else
                A.push_back(withChannel(L[i++], 1.0));
        }
        for (; i < L.size(); ++i)
            A.push_back(withChannel(L[i], 1.0));
        for (; j < R.size(); ++j)
            A.push_back(withChannel(R[j], 2.0));
        return;
    }
    for (const auto &k : L)
        A.push_back(withChannel(k, 1.0));
    for (const auto &k : R)
        A.push_back(withChannel(k, 2.0));
    std::stable_sort(A.begin(), A.end(), [](const Runter_Ex &a, const Runter_Ex &b) { return a.Start < b.Start; });
}

int closingContactByScan(const std::vector<Runter_Ex> &contacts, int i)
{
    // The scan starts at index 0, not at i, and returns the first contact whose Start exceeds S +
    // 1; i must be a valid index.
    const double S = contacts[size_t(i)].Start;
    for (size_t j = 0; j < contacts.size(); ++j)
        if (contacts[j].Start > S + 1)
            return int(j);
    return -1;
}

void InsertKontaktIntoFreq(MeasurementState &s)
{
    const auto &A = s.KontakteAlle;
    const double C = s.Countdown;
    auto &points = s.FrequencyPoints;
    points.clear();
    points.reserve(A.size());

    // The Starts are sorted, so S + 1 never decreases and the first contact
    // beyond it can only move forward: one pass over the list.
    const size_t n = A.size();
    size_t j = 0;
    for (size_t i = 0; i < n; ++i) {
        const double S = A[i].Start;
        while (j < n && !(A[j].Start > S + 1))
            ++j;
        if (j == n)
            break; // no later contact closes a window either
        // k counts the contacts from i up to the closing one: Starts 0, 0.3, 0.6, 0.9, 1.2 with i
        // = 0 give j = 4, k = 4, f = 4 / 1.2 ≈ 3.33.
        const double k = double(j - i);
        const double closing = A[j].Start;
        // closing - S is above 1 by the choice of j, so the division never hits zero.
        const double f = k / (closing - S);
        // MaxFrequenz is only raised, never reset, so it starts from what the state holds; only
        // windows closing after the countdown count, but every window still becomes a point.
        if (f > s.MaxFrequenz && closing > C) {
            s.MaxFrequenz = f;
            s.MaxFrequenzZeit = closing;
        }
        points.push_back(FrequencyPoint{closing, f});
    }

    double sum = 0;
    for (const auto &p : points)
        sum += p.y;
    // The mean covers all points, including those before the countdown.
    s.MittelFrequenz = points.empty() ? 0 : sum / double(points.size());

    // Samples: the first half a second after the exercise start, then at the
    // next whole second after each segment that passed the sample position.
    auto &rows = s.SampleRows;
    rows.clear();
    double q = C + 0.5;
    for (size_t p = 0; p + 1 < points.size(); ++p) {
        const FrequencyPoint &a = points[p];
        const FrequencyPoint &b = points[p + 1];
        // Linear interpolation between neighbours: a = (3.2, 4), b = (3.8, 6), q = 3.5 give y = 4
        // + 2 · 0.3 / 0.6 = 5. A q exactly on a point gives no row.
        if (a.x < q && q < b.x) {
            const double y = a.y + (b.y - a.y) * (q - a.x) / (b.x - a.x);
            rows.push_back(SampleRow{int(rows.size()) + 1, true, q - C, y});
        }
        // E.g. b.x = 3.8 moves the next sample to 4.
        if (b.x > q)
            q = std::trunc(b.x) + 1;
    }
    // A last row is appended in every case; without points it has no values and shows as empty
    // texts.
    SampleRow last{int(rows.size()) + 1, false, 0, 0};
    if (!points.empty()) {
        last.HasValues = true;
        last.Position = points.back().x - C;
        last.Frequenz = points.back().y;
    }
    rows.push_back(last);
}

void HubKontaktBerechnung(MeasurementState &s)
{
    const double T = s.MaxFrequenzZeit;
    s.KonLi = windowMean(s.KontakteLinks, T);
    s.KonRe = windowMean(s.KontakteRechts, T);
    s.HubLi = windowMean(s.HubLinks, T);
    s.HubRe = windowMean(s.HubRechts, T);
}

double Koeff(const MeasurementState &s)
{
    double a = 0;
    // Both means positive gives their average; otherwise the nonzero one, and both zero gives 0.
    // E.g. KonLi 0.2, KonRe 0.3, MaxFrequenz 5: a = 0.25, coefficient = 500 / 250 = 2.
    if (s.KonLi > 0 && s.KonRe > 0)
        a = (s.KonLi + s.KonRe) / 2;
    else if (s.KonRe == 0)
        a = s.KonLi;
    else if (s.KonLi == 0)
        a = s.KonRe;
    return a > 0 ? 100 * s.MaxFrequenz / (a * 1000) : 0;
}

std::vector<FrequencyPoint> smoothedCurve(const std::vector<FrequencyPoint> &points)
{
    std::vector<FrequencyPoint> out;
    // Fewer than two points come back unchanged.
    if (points.size() < 2)
        return points;
    // Control points with each end repeated three times.
    std::vector<FrequencyPoint> c;
    c.reserve(points.size() + 4);
    c.push_back(points.front());
    c.push_back(points.front());
    c.insert(c.end(), points.begin(), points.end());
    c.push_back(points.back());
    c.push_back(points.back());
    constexpr int Factor = 4;
    // n points give n + 1 segments of 4 samples plus the end point: 2 points give 13.
    out.reserve((c.size() - 3) * Factor + 1);
    for (size_t i = 0; i + 3 < c.size(); ++i) {
        for (int step = 0; step < Factor; ++step) {
            // u stops short of 1, because u = 1 of one segment is u = 0 of the next; the final end
            // point is added after the loop. At u = 0 on three equal control points the weights
            // 1/6, 4/6, 1/6 sum to 1, so the curve starts exactly on the first point.
            const double u = double(step) / Factor;
            const double u2 = u * u, u3 = u2 * u;
            const double b0 = (1 - u) * (1 - u) * (1 - u) / 6;
            const double b1 = (3 * u3 - 6 * u2 + 4) / 6;
            const double b2 = (-3 * u3 + 3 * u2 + 3 * u + 1) / 6;
            const double b3 = u3 / 6;
            out.push_back(FrequencyPoint{b0 * c[i].x + b1 * c[i + 1].x + b2 * c[i + 2].x + b3 * c[i + 3].x,
                                         b0 * c[i].y + b1 * c[i + 1].y + b2 * c[i + 2].y + b3 * c[i + 3].y});
        }
    }
    out.push_back(points.back());
    return out;
}

QStringList sampleRowTexts(const SampleRow &row, const QLocale &locale)
{
    if (!row.HasValues)
        return {QString::number(row.Nr), QString(), QString()};
    return {QString::number(row.Nr), NumberFormat::fixed(row.Position, 2, 2, locale),
            NumberFormat::fixed(row.Frequenz, 2, 2, locale)};
}

QString axisLabel(const QString &label, int C, const QLocale &locale)
{
    bool ok = false;
    const double v = NumberFormat::parse(label, locale, &ok);
    if (!ok)
        return label;
    // Shifts the label by C so the axis counts from the exercise start: "13" with C = 3 becomes
    // "10".
    return NumberFormat::general(v - C, locale);
}

} // namespace WirbeloEvaluation
