#include "evaluation/JumpList.h"

#include "acquisition/SingleJumpRule.h"
#include "evaluation/JumpMath.h"
#include "evaluation/NumberFormat.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace JumpList {
namespace {

// Time of the last contact phase per support-phase tag, sorted by tag.
struct TagTimes {
    std::vector<std::pair<int32_t, double>> byTag;

    explicit TagTimes(const std::vector<Runter_> &contacts)
    {
        byTag.reserve(contacts.size());
        for (const Runter_ &k : contacts)
            byTag.emplace_back(k.Tag, k.Time);
        // Stable, so the last contact of a tag stays the last of its run.
        std::stable_sort(byTag.begin(), byTag.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    }
    // 0 when no contact phase carries the tag.
    double lastTime(int32_t tag) const
    {
        const auto it = std::upper_bound(byTag.begin(), byTag.end(), tag,
                                         [](int32_t t, const auto &e) { return t < e.first; });
        return it == byTag.begin() || std::prev(it)->first != tag ? 0 : std::prev(it)->second;
    }
};

using ShownValues = std::array<double, 6>;

ListRow averagesOf(std::vector<ListRow> &rows, const std::vector<ShownValues> &shown, const QLocale &locale);

} // namespace

JumpListResult build(const MeasurementState &state, Mode currentMode, const AppSettings &settings,
                     const QLocale &locale)
{
    JumpListResult result;
    const auto &phases = state.Stuetzphasen;
    const TagTimes left(state.KontakteLinks);
    const TagTimes right(state.KontakteRechts);

    // The numbers each text shows are kept beside the rows, so efficiency,
    // height and the hopping averages use the displayed (rounded) values
    // without reading the texts back. An empty text counts as 0.
    std::vector<ShownValues> shown(phases.size(), ShownValues{});
    auto &rows = result.rows;
    rows.reserve(phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
        const Hoch_ &p = phases[i];
        ShownValues &v = shown[i];
        ListRow row;
        if (currentMode == Mode::Hopping)
            row.caption = i < 2 ? QStringLiteral("-") : QString::number(i + 1 - 2);
        else
            row.caption = QString::number(i + 1);
        row.subItems.reserve(7);
        row.subItems << (p.Time == 0 ? QString() : NumberFormat::fixed(p.Time * 1000, 3, 0, locale, v[0]))
                     << QString() << QString() << QString()
                     << NumberFormat::fixed(left.lastTime(p.Tag) * 1000, 4, 0, locale, v[4])
                     << NumberFormat::fixed(right.lastTime(p.Tag) * 1000, 4, 0, locale, v[5]);
        if (i > 0) {
            const double flight = p.Start - phases[i - 1].Stop;
            rows.back().subItems[1] = NumberFormat::fixed(flight * 1000, 3, 0, locale, shown[i - 1][1]);
        }
        rows.push_back(std::move(row));
    }

    // Efficiency and height from the whole milliseconds as displayed.
    for (size_t i = 0; i < rows.size(); ++i) {
        ListRow &row = rows[i];
        if (row.subItems[0].isEmpty() || row.subItems[1].isEmpty())
            continue;
        ShownValues &v = shown[i];
        const double support = v[0] / 1000;
        const double flight = v[1] / 1000;
        row.subItems[2] = NumberFormat::F(CalcEff(flight, support), 3, 2, locale, v[2]);
        row.subItems[3] = NumberFormat::F(JumpHeight(flight) * 100, 3, 1, locale, v[3]);
    }

    if (phases.size() == 2) {
        result.stopSingleJump = singleJumpStops(currentMode, settings, phases.size());
        result.fullScreenHeight = JumpHeight(phases[1].Start - phases[0].Stop);
    }

    if (currentMode == Mode::Hopping) {
        result.averages = averagesOf(rows, shown, locale);
        result.warning = hoppingWarning(*result.averages, state.HoppingTarget);
    }
    return result;
}

ListRow hoppingAverages(std::vector<ListRow> &rows, const QLocale &locale)
{
    std::vector<ShownValues> shown(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            shown[r][size_t(c)] = NumberFormat::parse(rows[r].subItems.value(c), locale);
    return averagesOf(rows, shown, locale);
}

namespace {

ListRow averagesOf(std::vector<ListRow> &rows, const std::vector<ShownValues> &shown, const QLocale &locale)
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

} // namespace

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
