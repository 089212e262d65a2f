// An athlete with 100 to 10,000 stored Wirbelo measurements: opening the
// units cursor over the list variant of the measurement query, reading its
// rows as measurements, and reading plus building the list rows (every row
// evaluated once). The rows are generated once per size into
// a temporary embedded database.

#include "acquisition/MeasurementState.h"
#include "evaluation/MeasurementLists.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseFile.h"
#include "storage/StoredRows.h"
#include "storage/MeasurementQueryText.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "BenchMeasurements.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Each instance holds one athlete's database in its own temporary directory: the file is created,
// the schema upgraded and the connection opened before the rows are stored.
struct BenchDatabase {
    QTemporaryDir dir;
    AppSettings settings;
    MeasurementState state;
    TDataModule1 data;

    explicit BenchDatabase(int measurements)
    {
        // The database lives in the temporary directory, which QTemporaryDir removes when the
        // BenchDatabase is destroyed.
        DatabaseConnectionSettings s = DatabaseConnectionSettings::resolve(settings, dir.path());
        DatabaseFile::create(s);
        data.setConnection(s);
        data.UpgradeSchema();
        data.Connect();
        // With one first name, athlete ID 1 gets all the measurements, which is the athlete the
        // list query reads.
        BenchMeasurements::store(data, {QStringLiteral("Mark")}, measurements);
    }

    DataCursor &openList()
    {
        DataCursor &q2 = data.Query2;
        // Closing first makes the new SQL text take effect, and each call runs the query again.
        q2.Close();
        q2.SQL.setLines(MeasurementQueryText::listVariant(1, 1));
        q2.Open();
        return q2;
    }

    std::vector<StoredMeasurement> readList() { return StoredRows::readAll(openList()); }
};

BenchDatabase &databaseOf(int measurements)
{
    // Each size is built once and shared by every benchmark and repetition, so generating the rows
    // is never timed; the databases live until the program exits.
    static std::map<int, std::unique_ptr<BenchDatabase>> cache;
    auto &slot = cache[measurements];
    if (!slot)
        slot = std::make_unique<BenchDatabase>(measurements);
    return *slot;
}

void BM_ReadMeasurementList(benchmark::State &state)
{
    BenchDatabase &db = databaseOf(int(state.range(0)));
    for (auto _ : state) {
        auto rows = db.readList();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetComplexityN(state.range(0));
}

// Only the database read: the units cursor opened over the athlete's rows.
void BM_OpenUnitsCursor(benchmark::State &state)
{
    BenchDatabase &db = databaseOf(int(state.range(0)));
    for (auto _ : state) {
        const DataCursor &q2 = db.openList();
        // A cursor that holds fewer rows than were stored ends the run with an error instead of
        // timing a partial read.
        if (q2.RecordCount() != state.range(0))
            state.SkipWithError("the cursor did not read every row");
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReadAndBuildMeasurementList(benchmark::State &state)
{
    BenchDatabase &db = databaseOf(int(state.range(0)));
    // The list builder is made outside the loop; only the read and the evaluation of every row are
    // timed.
    const MeasurementLists lists(db.settings, QLocale(QLocale::German, QLocale::Germany));
    for (auto _ : state) {
        const auto rows = db.readList();
        // wirbeloList evaluates each row read, so this is the read plus the list build together.
        ListBuildResult built = lists.wirbeloList(rows, Mode::Wirbelo);
        benchmark::DoNotOptimize(built.rows.data());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadMeasurementList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_OpenUnitsCursor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadAndBuildMeasurementList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    // A Qt application object must exist before the database is opened.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
