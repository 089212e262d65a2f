// What the operator waits for: another athlete is selected in the main
// window and its Wirbelo list appears. Timed end to end in the real window on
// the offscreen platform: the query, the evaluation of every stored
// measurement, the list texts, the list widgets, the chart and the painting.
// Two athletes with the same number of measurements; every iteration
// switches to the other one.
//
// Budget: under 50 ms with 1,000 and under 200 ms with 10,000 measurements.

#include "BenchMeasurements.h"
#include "acquisition/MeasurementState.h"
#include "app/AppFonts.h"
#include "app/MeasurementListView.h"
#include "app/TForm1.h"
#include "app/WirbeloApplication.h"
#include "device/PortMap.h"
#include "presentation/ListStore.h"
#include "settings/AppIniStore.h"
#include "storage/TDataModule1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct SwitchBench {
    QTemporaryDir dir;
    AppSettings settings;
    std::unique_ptr<AppIniStore> ini;
    QMap<int, QString> noPorts;
    PortMap ports{&noPorts};
    MeasurementState state;
    TDataModule1 data;
    std::unique_ptr<TForm1> window;

    explicit SwitchBench(int measurements)
    {
        AppSettings initial;
        initial.Modus = 1;
        ini = std::make_unique<AppIniStore>(dir.filePath(QStringLiteral("app.ini")));
        ini->write(initial);
        TForm1Services services;
        services.settings = &settings;
        services.ini = ini.get();
        services.dataDirectory = DataDirectory(dir.path() + QLatin1Char('/'));
        services.data = &data;
        services.state = &state;
        services.ports = &ports;
        services.programFolder = QCoreApplication::applicationDirPath();
        window = std::make_unique<TForm1>(services);
        window->resize(1400, 900);
        window->show(); // creates the database
        if (!window->dataAvailable())
            qFatal("bench_athleteswitch: no database");
        BenchMeasurements::store(data, {QStringLiteral("Anna"), QStringLiteral("Bert")}, measurements);
        data.Query1.Close();
        data.Query1.Open();
        window->fillAthleteGrid();
    }

};

// The windows of the runs; closed before the application ends.
std::map<int, std::unique_ptr<SwitchBench>> benches;

SwitchBench &benchOf(int measurements)
{
    auto &slot = benches[measurements];
    if (!slot)
        slot = std::make_unique<SwitchBench>(measurements);
    return *slot;
}

void BM_SwitchAthlete(benchmark::State &state)
{
    const int measurements = int(state.range(0));
    SwitchBench &b = benchOf(measurements);
    long long athlete = 1;
    for (auto _ : state) {
        athlete = 3 - athlete;
        b.data.Query1.Locate(QStringLiteral("ID"), athlete);
        QApplication::processEvents(); // the lists and the chart are painted
    }
    if (b.window->ListView4->rowCount() != measurements)
        state.SkipWithError("the list does not show the athlete's measurements");
    state.SetComplexityN(measurements);
}

BENCHMARK(BM_SwitchAthlete)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The window's share of a switch: the rows as built go into the list store
// and the Wirbelo list shows them, its last row selected and scrolled to.
void BM_ShowList(benchmark::State &state)
{
    const int measurements = int(state.range(0));
    SwitchBench &b = benchOf(measurements);
    b.data.Query1.Locate(QStringLiteral("ID"), 1);
    QApplication::processEvents();
    ListStore &store = b.window->listStore();
    const ListTable shown = store.table(ListKind::Wirbelo);
    for (auto _ : state) {
        store.setRows(ListKind::Wirbelo, shown.rows, shown.ids, int(shown.rows.size()) - 1);
        QApplication::processEvents();
    }
    if (b.window->ListView4->rowCount() != measurements)
        state.SkipWithError("the list does not show the athlete's measurements");
}

BENCHMARK(BM_ShowList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, so the switch runs as in the program.
    WirbeloApplication app(argc, argv);
    AppFonts::registerTahoma();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benches.clear();
    return 0;
}
