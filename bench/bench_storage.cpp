// An athlete with 100 to 10,000 stored Wirbelo measurements: reading the
// list variant of the measurement query, and reading plus building the list
// rows (every row evaluated once). The rows are generated once per size into
// a temporary embedded database.

#include "acquisition/MeasurementState.h"
#include "evaluation/MeasurementLists.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseFile.h"
#include "storage/StoredRows.h"
#include "storage/MeasurementQueryText.h"
#include "storage/MeasurementSaver.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "RecordScript.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

_Timer record(double seconds, int channel, bool mat1Pressed, bool mat2Pressed, uint16_t tot)
{
    return RecordScript::make(RecordScript::ticksOf(seconds), uint8_t(channel),
                              uint8_t((mat1Pressed ? 0 : 1) | (mat2Pressed ? 0 : 2)), tot);
}

// A Wirbelo measurement of 3 s countdown and 5 s exercise, about 7 contacts a second.
QByteArray wirbeloBlob(int variant)
{
    MeasurementState s;
    bool left = true;
    uint16_t tot = 1;
    const double step = 1.0 / (6.5 + (variant % 7) * 0.1);
    for (double t = 0.4; t < 8.0; t += step) {
        s.RawRecords.push_back(record(t, left ? 1 : 2, left, !left, tot++));
        s.RawRecords.push_back(record(t + 0.07, left ? 1 : 2, false, false, tot++));
        left = !left;
    }
    return MeasurementSaver::recordBytes(s);
}

struct BenchDatabase {
    QTemporaryDir dir;
    AppSettings settings;
    MeasurementState state;
    TDataModule1 data;

    explicit BenchDatabase(int measurements)
    {
        DatabaseConnectionSettings s = DatabaseConnectionSettings::resolve(settings, dir.path());
        DatabaseFile::create(s);
        data.setConnection(s);
        data.UpgradeSchema();
        data.Connect();
        QSqlQuery q(data.database());
        // A failed insert would leave the benchmark timing empty lists.
        const auto check = [&q](bool ok) {
            if (!ok)
                qFatal("bench_storage: cannot fill the database: %s", qPrintable(q.lastError().text()));
        };
        check(q.exec(QStringLiteral("insert into sportler (ID, NAME, VORNAME) values (1, 'Bench', 'Mark')")));
        check(q.prepare(data.UpdateSQL2.insertSql.join(QLatin1Char('\n'))));
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        for (int i = 1; i <= measurements; ++i) {
            q.bindValue(QStringLiteral(":ID"), i);
            q.bindValue(QStringLiteral(":REF_ID"), 1);
            q.bindValue(QStringLiteral(":NUMMER"), 1);
            q.bindValue(QStringLiteral(":DATUM"), start.addSecs(i * 600));
            q.bindValue(QStringLiteral(":BEM"), QStringLiteral("Messung %1").arg(i));
            q.bindValue(QStringLiteral(":DATENFELD"), wirbeloBlob(i));
            q.bindValue(QStringLiteral(":RESERVE1"), 80);
            q.bindValue(QStringLiteral(":COUNTDOWN"), 3);
            q.bindValue(QStringLiteral(":HOPPINGOPT"), QVariant());
            check(q.exec());
        }
        data.CommitRetaining();
    }

    std::vector<StoredMeasurement> readList()
    {
        DataCursor &q2 = data.Query2;
        q2.Close();
        q2.SQL.setLines(MeasurementQueryText::listVariant(1, 1));
        q2.Open();
        return StoredRows::readAll(q2);
    }
};

BenchDatabase &databaseOf(int measurements)
{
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

void BM_ReadAndBuildMeasurementList(benchmark::State &state)
{
    BenchDatabase &db = databaseOf(int(state.range(0)));
    const MeasurementLists lists(db.settings, QLocale(QLocale::German, QLocale::Germany));
    for (auto _ : state) {
        const auto rows = db.readList();
        ListBuildResult built = lists.wirbeloList(rows, Mode::Wirbelo);
        benchmark::DoNotOptimize(built.rows.data());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadMeasurementList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadAndBuildMeasurementList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
