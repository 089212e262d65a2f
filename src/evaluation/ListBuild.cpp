#include "evaluation/ListBuild.h"

#include "evaluation/Evaluator.h"
#include "evaluation/RowFeed.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Kind = MeasurementLists::Kind;

// What the evaluation of one input row gives the list.
struct EvaluatedRow {
    bool listed = false; // it got a list row
    ListRow row;
    TrendPoint trend;
    QStringList logLines; // the lines its evaluation wrote to the timing log
    qint64 milliseconds = 0;
    int lastRecordIndex = -1;
};

// What a thread keeps of the rows it evaluates (in increasing order).
struct WorkerStates {
    MeasurementState last;        // the last row it evaluated (its scratch while it runs)
    std::size_t end = 0;          // the index after its last row
    MeasurementState firstListed; // its first row that got a list row
    int firstListedIndex = -1;
    std::vector<std::pair<std::size_t, EvaluatedRow>> done; // by input index
};

// The NTG and sideways lists select their first row at the end, which makes
// that measurement current again; the others leave the last row current.
bool selectsFirstRow(Kind kind)
{
    return kind == Kind::Ntg || kind == Kind::Sideways;
}

// The measurements a numbered list counts (by Nummer), listed or not.
bool counted(Kind kind, int nummer)
{
    const Mode m = modeOf(nummer);
    switch (kind) {
    case Kind::Ntg: return m == Mode::NtgSingle || m == Mode::NtgSeries || m == Mode::Hopping;
    case Kind::Sideways: return m == Mode::Sideways;
    case Kind::Cmj: return m == Mode::Cmj;
    case Kind::Wirbelo: break;
    }
    return false;
}

} // namespace

struct ListBuild::Private {
    Private(const MeasurementLists &l, Kind k, Mode m) : lists(l), kind(k), mode(m), log(l.zeitprotokoll()) {}

    // Evaluates one block of rows on a worker's thread. Each thread logs
    // into its own log; the lines are put together in row order at the end.
    void evaluate(WorkerStates &worker, const RowBlock &block) const
    {
        const bool logging = log != nullptr;
        Zeitprotokoll rowLog;
        const Evaluator evaluator(lists.settings(), logging ? &rowLog : nullptr);
        QElapsedTimer clock;
        for (std::size_t k = 0; k < block.count; ++k) {
            const std::size_t i = block.begin + k;
            const StoredMeasurement &row = *block.rows[k];
            EvaluatedRow e;
            if (logging) {
                rowLog.Clear();
                clock.start();
            }
            evaluator.ShowAuswertung(row, mode, worker.last);
            e.lastRecordIndex = int(worker.last.ReplayRecords.size()) - 1;
            if (std::optional<ListRow> r = lists.listRow(kind, row, worker.last)) {
                e.listed = true;
                e.row = std::move(*r);
                e.trend = {row.Datum, KeyFigure::of(row, worker.last)};
                if (selectsFirstRow(kind) && worker.firstListedIndex < 0) {
                    worker.firstListedIndex = int(i);
                    std::swap(worker.firstListed, worker.last);
                }
            }
            if (logging) {
                e.logLines = rowLog.lines();
                e.milliseconds = clock.elapsed();
            }
            worker.done.emplace_back(i, std::move(e));
        }
        worker.end = block.begin + block.count;
    }

    void startWorkers(std::size_t threads)
    {
        workers.resize(std::max<std::size_t>(1, threads));
        pool.emplace(*feed, workers.size() - 1,
                     [this](std::size_t w, const RowBlock &block) { evaluate(workers[w], block); });
    }

    // Every row's evaluation, in input order.
    std::vector<EvaluatedRow> collect(std::size_t rowCount)
    {
        std::vector<EvaluatedRow> out(rowCount);
        for (WorkerStates &worker : workers) {
            for (auto &[i, e] : worker.done)
                out[i] = std::move(e);
            worker.done.clear();
        }
        return out;
    }

    // Rows, ids and trend points of the listed rows in input order. Numbered
    // lists count their running number down from the measurements they count.
    ListBuildResult assemble(std::vector<EvaluatedRow> &evaluated, const std::vector<StoredMeasurement> &rows) const
    {
        int firstNumber = 0;
        if (kind != Kind::Wirbelo)
            firstNumber = int(std::count_if(rows.begin(), rows.end(),
                                            [&](const StoredMeasurement &r) { return counted(kind, r.Nummer); }));
        ListBuildResult res;
        const std::size_t listed =
            std::count_if(evaluated.begin(), evaluated.end(), [](const EvaluatedRow &e) { return e.listed; });
        res.rows.reserve(listed);
        res.ids.reserve(listed);
        res.trend.reserve(listed);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EvaluatedRow &e = evaluated[i];
            if (!e.listed)
                continue;
            if (firstNumber > 0)
                e.row.caption = QString::number(firstNumber - int(res.rows.size()));
            res.rows.push_back(std::move(e.row));
            res.ids.push_back(rows[i].ID);
            res.trend.push_back(std::move(e.trend));
        }
        return res;
    }

    // The last row stays current.
    void keepLastRowCurrent(ListBuildResult &res, std::size_t rowCount)
    {
        res.currentIndex = int(rowCount) - 1;
        for (WorkerStates &worker : workers)
            if (rowCount > 0 && worker.end == rowCount)
                std::swap(res.state, worker.last);
    }

    // The first list row is selected and current; without a list row the
    // last row stays current.
    void selectFirstRow(ListBuildResult &res, std::size_t rowCount)
    {
        WorkerStates *first = nullptr;
        for (WorkerStates &worker : workers)
            if (worker.firstListedIndex >= 0 && (!first || worker.firstListedIndex < first->firstListedIndex))
                first = &worker;
        if (!first) {
            keepLastRowCurrent(res, rowCount);
            return;
        }
        res.selectedRow = 0;
        res.currentIndex = first->firstListedIndex;
        std::swap(res.state, first->firstListed);
    }

    // The evaluations' log lines in row order; the Wirbelo list walk adds
    // each row's read time and "Datensatz:" line.
    void writeLog(const std::vector<EvaluatedRow> &evaluated) const
    {
        if (!log)
            return;
        for (std::size_t i = 0; i < evaluated.size(); ++i) {
            const EvaluatedRow &e = evaluated[i];
            if (kind == Kind::Wirbelo)
                log->databaseTime(i < readMilliseconds.size() ? readMilliseconds[i] : 0);
            for (const QString &line : e.logLines)
                log->Add(line);
            if (kind == Kind::Wirbelo)
                log->datensatz(int(i) + 1, e.milliseconds, e.lastRecordIndex);
        }
        if (kind == Kind::Wirbelo)
            log->listFinished();
    }

    const MeasurementLists &lists;
    const Kind kind;
    const Mode mode;
    Zeitprotokoll *const log;
    std::vector<qint64> readMilliseconds;
    std::optional<RowFeed> feed;
    std::vector<WorkerStates> workers;
    std::optional<FeedWorkers> pool; // last, so it stops before the rest goes
};

ListBuild::ListBuild(const MeasurementLists &lists, MeasurementLists::Kind kind, Mode currentMode)
    : d(std::make_unique<Private>(lists, kind, currentMode))
{
    if (d->log && kind == Kind::Wirbelo)
        d->log->listStarted();
    d->feed.emplace();
    d->startWorkers(lists.threadsForRowsToCome());
}

ListBuild::ListBuild(const MeasurementLists &lists, MeasurementLists::Kind kind, Mode currentMode,
                     const std::vector<StoredMeasurement> &rows, const std::vector<qint64> &readMilliseconds)
    : d(std::make_unique<Private>(lists, kind, currentMode))
{
    if (d->log && kind == Kind::Wirbelo)
        d->log->listStarted();
    d->readMilliseconds = readMilliseconds;
    d->feed.emplace(rows);
    // No more threads than blocks of rows.
    const std::size_t blocks = (rows.size() + RowBlock::MaxRows - 1) / RowBlock::MaxRows;
    d->startWorkers(std::min(lists.threadsFor(rows.size()), std::max<std::size_t>(1, blocks)));
}

ListBuild::~ListBuild() = default;

void ListBuild::add(StoredMeasurement row, qint64 readMilliseconds)
{
    d->readMilliseconds.push_back(readMilliseconds);
    d->feed->add(std::move(row));
}

ListBuildResult ListBuild::finish()
{
    d->pool->join();
    const std::vector<StoredMeasurement> &rows = d->feed->rows();
    std::vector<EvaluatedRow> evaluated = d->collect(rows.size());
    d->writeLog(evaluated);
    ListBuildResult res = d->assemble(evaluated, rows);
    if (selectsFirstRow(d->kind))
        d->selectFirstRow(res, rows.size());
    else
        d->keepLastRowCurrent(res, rows.size());
    if (d->kind == Kind::Ntg)
        res.showDetails = !res.rows.empty() && res.rows.front().subItems.value(3) == QStringLiteral("...");
    return res;
}

const std::vector<StoredMeasurement> &ListBuild::rows() const
{
    return d->feed->rows();
}
