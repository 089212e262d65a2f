#include "evaluation/KeyFigures.h"

#include "evaluation/JumpMath.h"
#include "evaluation/NumberFormat.h"

#include <vector>

namespace {

using NumberFormat::valueOfF;
using NumberFormat::valueOfFixed;

// Efficiency and height of each jump-list row that shows both: the row's
// support and flight in whole milliseconds as displayed, then the texts'
// rounding (efficiency 3 significant digits, height 1 decimal).
struct JumpValues {
    bool shown = false;
    double efficiency = 0;
    double height = 0;
};

std::vector<JumpValues> jumpListValues(const MeasurementState &s)
{
    const auto &phases = s.Stuetzphasen;
    std::vector<JumpValues> values(phases.size());
    for (size_t i = 0; i + 1 < phases.size(); ++i) {
        if (phases[i].Time == 0)
            continue;
        const double support = valueOfFixed(phases[i].Time * 1000, 0) / 1000;
        const double flight = valueOfFixed((phases[i + 1].Start - phases[i].Stop) * 1000, 0) / 1000;
        values[i] = {true, valueOfF(CalcEff(flight, support), 3, 2), valueOfF(JumpHeight(flight) * 100, 3, 1)};
    }
    return values;
}

// Mean over the rows that show a jump (a series).
KeyFigures seriesMeans(const MeasurementState &s)
{
    double height = 0, efficiency = 0;
    int n = 0;
    for (const JumpValues &v : jumpListValues(s)) {
        if (!v.shown)
            continue;
        height += v.height;
        efficiency += v.efficiency;
        ++n;
    }
    if (n == 0)
        return {};
    return {height / n, efficiency / n};
}

// The averages row of hopping: all rows but the first two and the last two,
// an empty text counting as 0, printed with two decimals; none below 5 rows.
KeyFigures hoppingAverages(const MeasurementState &s)
{
    const std::vector<JumpValues> values = jumpListValues(s);
    if (values.size() < 5)
        return {};
    double height = 0, efficiency = 0;
    for (size_t r = 2; r + 2 < values.size(); ++r) {
        height += values[r].height;
        efficiency += values[r].efficiency;
    }
    const double n = double(values.size() - 4);
    return {valueOfFixed(height / n, 2), valueOfFixed(efficiency / n, 2)};
}

// A single jump shows its height and efficiency in the NTG row itself when it
// has exactly two support phases; otherwise its jump list counts.
KeyFigures singleJump(const MeasurementState &s)
{
    const auto &S = s.Stuetzphasen;
    if (S.size() != 2)
        return seriesMeans(s);
    const double flight = S[1].Start - S[0].Stop;
    return {valueOfF(JumpHeight(flight) * 100, 4, 2), valueOfF(CalcEff(flight, S[0].Time), 4, 2)};
}

} // namespace

namespace KeyFigure {

KeyFigures of(const StoredMeasurement &row, const MeasurementState &s)
{
    switch (row.Nummer) {
    case 1: return {valueOfF(s.MaxFrequenz, 4, 2), valueOfF(s.MittelFrequenz, 4, 2)};
    case 2: return singleJump(s);
    case 3: return seriesMeans(s);
    case 4: return {double(s.Seitliches.Anzahl_Richtiger_Kontakte), std::nullopt};
    case 5: return {valueOfFixed(JumpHeight(s.Cmj.FlugzeitCMJ) * 100, 2), std::nullopt};
    case 6: return hoppingAverages(s);
    default: return {};
    }
}

} // namespace KeyFigure
