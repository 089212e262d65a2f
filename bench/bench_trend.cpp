// The trend of an athlete with 1,000 stored hopping measurements. The list
// walk evaluates every row once and keeps each row's key figures beside it;
// the trend (series, best, mean, days) is then made from those figures
// without evaluating anything again. Budget: the trend (texts of the day
// table included) costs under a quarter of the list walk it comes with
// (compare BM_TrendFromTheList with BM_ListWalk), well under 10 ms for
// 1,000 measurements, so it is ready as soon as the list is.

#include "RecordScript.h"

#include "evaluation/MeasurementLists.h"
#include "presentation/Trend.h"
#include "settings/AppSettings.h"

#include <benchmark/benchmark.h>

namespace {

// Twelve hops with slightly different flights; one measurement every two days.
std::vector<StoredMeasurement> hoppingMeasurements(int count)
{
    std::vector<StoredMeasurement> rows;
    for (int m = 0; m < count; ++m) {
        RecordScript s(true, true);
        s.tot(1).release(1, 1.0).release(2, 1.0);
        double t = 1.35;
        for (int i = 0; i < 12; ++i) {
            s.tot(uint16_t(10 + i)).press(1, t).press(2, t + 0.01).release(1, t + 0.2).release(2, t + 0.21);
            t += 0.55 + 0.001 * ((m + i) % 17);
        }
        StoredMeasurement row;
        row.ID = count - m;
        row.REF_ID = 1;
        row.Nummer = 6;
        // Newest first, as the measurement query orders them.
        row.Datum = QDateTime(QDate(2024, 1, 1), QTime(10, 0)).addDays(2 * (count - m));
        row.Datenfeld = s.blob();
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_ListWalk(benchmark::State &state)
{
    const AppSettings settings;
    const MeasurementLists lists(settings, QLocale::c());
    const auto rows = hoppingMeasurements(int(state.range(0)));
    for (auto _ : state) {
        ListBuildResult built = lists.ntgList(rows, Mode::Hopping);
        benchmark::DoNotOptimize(built.trend.data());
    }
}
BENCHMARK(BM_ListWalk)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TrendFromTheList(benchmark::State &state)
{
    const AppSettings settings;
    const MeasurementLists lists(settings, QLocale::c());
    const ListBuildResult built = lists.ntgList(hoppingMeasurements(int(state.range(0))), Mode::Hopping);
    for (auto _ : state) {
        TrendData trend = Trend::athlete(Mode::Hopping, built.trend, QLocale::c());
        benchmark::DoNotOptimize(trend.series.data());
    }
    state.counters["points"] = double(built.trend.size());
}
BENCHMARK(BM_TrendFromTheList)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
