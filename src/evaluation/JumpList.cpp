#include "evaluation/JumpList.h"

#include "evaluation/JumpMath.h"
#include "evaluation/NumberFormat.h"

#include <QCoreApplication>
#include <array>
#include <unordered_map>

namespace JumpList {
namespace {

// Time of the last contact phase per support-phase tag.
std::unordered_map<int32_t, double> lastTimeByTag(const std::vector<Runter_> &contacts)
{
    std::unordered_map<int32_t, double> map;
    map.reserve(contacts.size());
    for (const Runter_ &k : contacts)
        map[k.Tag] = k.Time;
    return map;
}

double lookup(const std::unordered_map<int32_t, double> &map, int32_t tag)
{
    const auto it = map.find(tag);
    return it == map.end() ? 0 : it->second;
}

} // namespace

ListRow averagesOf(std::vector<ListRow> &rows, const std::vector<std::array<double, 6>> &shown,
                   const QLocale &locale);

JumpListResult build(const MeasurementState &state, int currentMode, const AppSettings &settings,
                     const QLocale &locale)
{
    JumpListResult result;
    const auto &phases = state.Stuetzphasen;
    const auto left = lastTimeByTag(state.KontakteLinks);
    const auto right = lastTimeByTag(state.KontakteRechts);

    auto &rows = result.rows;
    rows.reserve(phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
        const Hoch_ &p = phases[i];
        ListRow row;
        if (currentMode == 6)
            row.caption = i < 2 ? QStringLiteral("-") : QString::number(i + 1 - 2);
        else
            row.caption = QString::number(i + 1);
        row.subItems.reserve(7);
        row.subItems << (p.Time == 0 ? QString() : NumberFormat::fixed(p.Time * 1000, 3, 0, locale))
                     << QString() << QString() << QString()
                     << NumberFormat::fixed(lookup(left, p.Tag) * 1000, 4, 0, locale)
                     << NumberFormat::fixed(lookup(right, p.Tag) * 1000, 4, 0, locale);
        if (i > 0) {
            const double flight = p.Start - phases[i - 1].Stop;
            rows.back().subItems[1] = NumberFormat::fixed(flight * 1000, 3, 0, locale);
        }
        rows.push_back(std::move(row));
    }

    // Efficiency and height from the whole milliseconds as displayed
    // ("%3.0f" prints the value rounded half away from zero).
    for (size_t i = 0; i < rows.size(); ++i) {
        ListRow &row = rows[i];
        if (row.subItems[0].isEmpty() || row.subItems[1].isEmpty())
            continue;
        const double support = NumberFormat::roundHalfAwayFromZero(phases[i].Time * 1000) / 1000;
        const double flight =
            NumberFormat::roundHalfAwayFromZero((phases[i + 1].Start - phases[i].Stop) * 1000) / 1000;
        row.subItems[2] = NumberFormat::F(CalcEff(flight, support), 3, 2, locale);
        row.subItems[3] = NumberFormat::F(JumpHeight(flight) * 100, 3, 1, locale);
    }

    if (phases.size() == 2) {
        result.stopSingleJump = settings.EinzelMessung && currentMode != 6;
        result.fullScreenHeight = JumpHeight(phases[1].Start - phases[0].Stop);
    }

    if (currentMode == 6) {
        // The values as displayed, so the means are means of the rounded texts.
        std::vector<std::array<double, 6>> shown(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Hoch_ &p = phases[i];
            auto &v = shown[i];
            v[0] = NumberFormat::roundHalfAwayFromZero(p.Time * 1000);
            v[1] = rows[i].subItems[1].isEmpty()
                ? 0
                : NumberFormat::roundHalfAwayFromZero((phases[i + 1].Start - p.Stop) * 1000);
            const bool both = !rows[i].subItems[0].isEmpty() && !rows[i].subItems[1].isEmpty();
            v[2] = both ? NumberFormat::valueOfF(CalcEff(v[1] / 1000, v[0] / 1000), 3, 2) : 0;
            v[3] = both ? NumberFormat::valueOfF(JumpHeight(v[1] / 1000) * 100, 3, 1) : 0;
            v[4] = NumberFormat::roundHalfAwayFromZero(lookup(left, p.Tag) * 1000);
            v[5] = NumberFormat::roundHalfAwayFromZero(lookup(right, p.Tag) * 1000);
            if (rows[i].subItems[0].isEmpty())
                v[0] = 0;
        }
        result.averages = averagesOf(rows, shown, locale);
        result.warning = hoppingWarning(*result.averages, state.HoppingTarget);
    }
    return result;
}

ListRow hoppingAverages(std::vector<ListRow> &rows, const QLocale &locale)
{
    std::vector<std::array<double, 6>> shown(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            shown[r][size_t(c)] = NumberFormat::parse(rows[r].subItems.value(c), locale);
    return averagesOf(rows, shown, locale);
}

ListRow averagesOf(std::vector<ListRow> &rows, const std::vector<std::array<double, 6>> &shown,
                   const QLocale &locale)
{
    ListRow averages;
    if (rows.size() < 5) {
        averages.caption = QCoreApplication::translate("JumpList", "X");
        return averages;
    }
    const size_t n = rows.size() - 4;
    std::array<double, 6> sums{};
    // All rows but the first two and the last two; the means are means of
    // the displayed (rounded) texts. An empty text counts as 0.
    for (size_t r = 2; r + 2 < rows.size(); ++r) {
        rows[r].subItems.append(QStringLiteral("."));
        for (int c = 0; c < 6; ++c)
            sums[size_t(c)] += shown[r][size_t(c)];
    }
    const double d = double(n);
    averages.caption = QString::number(n);
    averages.subItems << NumberFormat::fixed(sums[0] / d, 3, 0, locale) << NumberFormat::fixed(sums[1] / d, 3, 0, locale)
                      << NumberFormat::fixed(sums[2] / d, 3, 2, locale) << NumberFormat::fixed(sums[3] / d, 3, 2, locale)
                      << NumberFormat::fixed(sums[4] / d, 3, 0, locale) << NumberFormat::fixed(sums[5] / d, 3, 0, locale);
    return averages;
}

QString hoppingWarning(const ListRow &averages, int target)
{
    if (target <= 0)
        return QString();
    bool ok = false;
    const int count = averages.caption.toInt(&ok);
    // No hop count ("X"): nothing to compare, no warning.
    if (!ok || count >= target)
        return QString();
    return QCoreApplication::translate("JumpList", "Achtung nur %1 von %2 Sprüngen").arg(count).arg(target);
}

} // namespace JumpList
