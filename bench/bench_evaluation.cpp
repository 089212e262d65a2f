// Replay + evaluation + list row texts of one stored measurement per mode.
// Budgets: realistic cases under 50 us each, the long case at least
// 10 million records per second, cost linear in the number of records.

#include "BenchMeasurements.h"
#include "RecordScript.h"

#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/MeasurementLists.h"

#include <benchmark/benchmark.h>

namespace {

// Alternating feet, `perFootHz` contacts per second per foot, for `seconds`
// after a 3 s countdown; contacts last 60% of a step.
StoredMeasurement stepping(double seconds, double perFootHz, int nummer = 1)
{
    RecordScript s;
    const double step = 1.0 / (2 * perFootHz);
    // The steps cover countdown and exercise together: seconds 8 at 10 Hz give about 11 / 0.05 =
    // 220 steps.
    const int steps = int((seconds + 3) / step);
    for (int i = 0; i < steps; ++i) {
        const double t = 0.01 + i * step;
        // Channels alternate 1, 2, 1, ... and each contact lasts 60% of a step; the uint16_t cast
        // wraps tot once there are more than 65,536 steps, as in the 100-minute case.
        s.tot(uint16_t(i)).press(1 + i % 2, t).release(1 + i % 2, t + 0.6 * step);
    }
    StoredMeasurement m;
    m.ID = 1;
    m.Nummer = nummer;
    m.Datum = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
    m.Datenfeld = s.blob();
    // Reserve1 is in tenths and covers countdown plus exercise plus one tenth: 8 s gives 10 * 11 +
    // 1 = 111.
    m.Reserve1 = int(10 * (seconds + 3)) + 1;
    return m;
}

StoredMeasurement jumps(int supports, int nummer)
{
    RecordScript s(true, true);
    // Both feet leave the mats at 1 s, so the series starts in the air.
    s.tot(1).release(1, 1.0).release(2, 1.0);
    double t = 1.4;
    for (int i = 0; i < supports; ++i) {
        // Each support presses both feet 10 ms apart and releases them 0.2 s later; the tot values
        // start at 10.
        s.tot(uint16_t(10 + i)).press(1, t).press(2, t + 0.01).release(1, t + 0.2).release(2, t + 0.21);
        // Between the last release at t + 0.21 and the next press at t + 0.61 there are 0.40 s of
        // flight.
        t += 0.61;
    }
    StoredMeasurement m;
    m.ID = 1;
    m.Nummer = nummer;
    m.Datum = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
    m.Datenfeld = s.blob();
    m.HoppingOpt = 30;
    return m;
}

StoredMeasurement sideways()
{
    RecordScript s;
    s.press(1, 0.5);
    double t = 1.0;
    for (int i = 0; i < 30; ++i) {
        const int from = 1 + i % 2;
        // Each crossing releases one mat and presses the other 0.15 s later, 30 times, starting on
        // mat 1.
        s.release(from, t).press(3 - from, t + 0.15);
        t += 0.45;
    }
    StoredMeasurement m;
    m.Nummer = 4;
    m.Datenfeld = s.blob();
    return m;
}

StoredMeasurement cmj()
{
    RecordScript s(true, true);
    // Both feet stand from 0.2 s, leave at 1.0 and 1.01 s, and land at 1.45 s: about 0.44 s of
    // flight.
    s.press(1, 0.2).press(2, 0.2).release(1, 1.0).release(2, 1.01).press(1, 1.45).press(2, 1.46);
    StoredMeasurement m;
    m.Nummer = 5;
    m.Datenfeld = s.blob();
    return m;
}

// Settings, evaluator and list builder are made once outside the loop, so only evaluation and row
// texts are timed; every iteration reuses the same state s.
void run(benchmark::State &state, const StoredMeasurement &row, int mode, bool jumpList = false)
{
    const AppSettings settings;
    const QLocale locale = QLocale::c();
    const Evaluator evaluator(settings);
    const MeasurementLists lists(settings, locale);
    MeasurementState s;
    for (auto _ : state) {
        evaluator.ShowAuswertung(row, modeOf(mode), s);
        // Modes 2, 3 and 6 share ntgRow; any other mode is evaluated without building a row.
        switch (mode) {
        case 1:
            benchmark::DoNotOptimize(lists.wirbeloRow(row, s));
            break;
        case 2:
        case 3:
        case 6:
            benchmark::DoNotOptimize(lists.ntgRow(row, s, 1));
            if (jumpList) // the jump list and averages of the selected measurement
                benchmark::DoNotOptimize(JumpList::build(s, modeOf(mode), settings, locale));
            break;
        case 4:
            benchmark::DoNotOptimize(lists.sidewaysRow(row, s, 1));
            break;
        case 5:
            benchmark::DoNotOptimize(lists.cmjRow(row, s, 1));
            break;
        }
    }
    // Items are stored records, blob size divided by RecordSize, so the report shows records per
    // second, the unit of the 10-million budget.
    state.SetItemsProcessed(int64_t(state.iterations()) * (row.Datenfeld.size() / TimerRecord::RecordSize));
}

void BM_Mode1_Realistic(benchmark::State &state)
{
    run(state, stepping(8, 10), 1);
}
void BM_Mode3_JumpSeries20(benchmark::State &state)
{
    run(state, jumps(20, 3), 3);
}
void BM_Mode6_Hopping30(benchmark::State &state)
{
    run(state, jumps(30, 6), 6);
}
void BM_Mode3_JumpSeries20_WithJumpList(benchmark::State &state)
{
    run(state, jumps(20, 3), 3, true);
}
void BM_Mode6_Hopping30_WithJumpList(benchmark::State &state)
{
    run(state, jumps(30, 6), 6, true);
}
void BM_Mode4_Sideways(benchmark::State &state)
{
    run(state, sideways(), 4);
}
void BM_Mode5_Cmj(benchmark::State &state)
{
    run(state, cmj(), 5);
}

// Rapid contacts for state.range(0) minutes; range 10 is the long case.
void BM_Mode1_LongRapid(benchmark::State &state)
{
    // Range(1, 100) with multiplier 10 runs 1, 10 and 100 minutes at 10 contacts per foot per
    // second.
    const StoredMeasurement row = stepping(60.0 * double(state.range(0)), 10);
    run(state, row, 1);
    // Complexity is fitted against the record count, not the minutes.
    state.SetComplexityN(row.Datenfeld.size() / TimerRecord::RecordSize);
}

// The Wirbelo list of an athlete with state.range(0) stored measurements
// (what an athlete switch evaluates), newest first, with the timing log on;
// state.range(1) threads (0: as many as pay off).
void BM_WirbeloList(benchmark::State &state)
{
    const int count = int(state.range(0));
    std::vector<StoredMeasurement> rows;
    rows.reserve(size_t(count));
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    // The rows are built newest first; wirbeloBlob(i) varies the step rate with i % 7, so
    // neighbouring rows differ.
    for (int i = count; i >= 1; --i) {
        StoredMeasurement m;
        m.ID = i;
        m.REF_ID = 1;
        m.Nummer = 1;
        m.Datum = start.addSecs(qint64(i) * 600);
        m.Bem = QStringLiteral("Messung %1").arg(i);
        m.Datenfeld = BenchMeasurements::wirbeloBlob(i);
        m.Reserve1 = 80;
        m.Countdown = 3;
        rows.push_back(std::move(m));
    }
    const AppSettings settings;
    MeasurementLists lists(settings, QLocale(QLocale::German, QLocale::Germany));
    lists.setThreads(size_t(state.range(1)));
    Zeitprotokoll log;
    lists.setZeitprotokoll(&log);
    for (auto _ : state)
        benchmark::DoNotOptimize(lists.wirbeloList(rows, Mode::Wirbelo));
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

} // namespace

// This makes 15 runs, 5 row counts times 3 thread settings; real time is used because CPU time of
// the calling thread would miss the worker threads.
BENCHMARK(BM_WirbeloList)
    ->ArgsProduct({{10, 30, 100, 1000, 10000}, {1, 2, 0}})
    ->ArgNames({"rows", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Mode1_Realistic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode3_JumpSeries20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode6_Hopping30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode3_JumpSeries20_WithJumpList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode6_Hopping30_WithJumpList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode4_Sideways)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode5_Cmj)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode1_LongRapid)->RangeMultiplier(10)->Range(1, 100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
