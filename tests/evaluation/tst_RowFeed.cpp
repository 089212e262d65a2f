// The hand-over of rows from the reading thread to the evaluating threads:
// every row is taken exactly once, in whole blocks in increasing order, while
// rows are still being added; a failing worker reaches the caller and stops
// the hand-over.

#include "evaluation/RowFeed.h"

#include <QTest>
#include <mutex>
#include <stdexcept>

class TestRowFeed : public QObject {
    Q_OBJECT
private slots:
    void everyRowOnceInOrder_data();
    void everyRowOnceInOrder();
    void workerFailureReachesCaller();
    void cancelledFeedHandsOutNothing();
};

namespace {
// Builds a measurement that carries only an ID, so each row's place in the feed can be checked by
// its ID alone.
StoredMeasurement row(long long id)
{
    StoredMeasurement m;
    m.ID = id;
    return m;
}
} // namespace

// Each helper count is crossed with each row count. Every pair runs twice: once with rows added
// while the workers already run, once with the feed filled before they start. A row count of 0
// covers an empty feed.
void TestRowFeed::everyRowOnceInOrder_data()
{
    QTest::addColumn<int>("helpers");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("complete"); // all rows there from the start
    for (int helpers : {0, 1, 3})
        for (int rows : {0, 1, 16, 17, 100}) {
            QTest::addRow("%d helpers, %d rows added", helpers, rows) << helpers << rows << false;
            QTest::addRow("%d helpers, %d rows complete", helpers, rows) << helpers << rows << true;
        }
}

void TestRowFeed::everyRowOnceInOrder()
{
    QFETCH(int, helpers);
    QFETCH(int, rows);
    QFETCH(bool, complete);
    std::vector<StoredMeasurement> all;
    for (int i = 0; i < rows; ++i)
        all.push_back(row(1000 + i));
    // The optional lets the one feed be built either from the full vector or empty. It also keeps
    // the feed alive after the workers are gone, so its size and rows can be checked afterwards.
    std::optional<RowFeed> feed;
    if (complete)
        feed.emplace(all);
    else
        feed.emplace();

    // The callback runs on several threads at once; the mutex guards seen, perWorker and
    // blockSizes together.
    std::mutex mutex;
    std::vector<int> seen(std::size_t(rows), 0);
    // One slot per worker index w, since the test expects helpers + 1 workers.
    std::vector<std::vector<std::size_t>> perWorker(std::size_t(helpers) + 1);
    std::vector<std::size_t> blockSizes;
    {
        // The inner scope ends the FeedWorkers object before the checks below look at the results.
        FeedWorkers workers(*feed, std::size_t(helpers), [&](std::size_t w, const RowBlock &block) {
            const std::lock_guard lock(mutex);
            blockSizes.push_back(block.count);
            for (std::size_t k = 0; k < block.count; ++k) {
                // Row IDs start at 1000, so the row at feed index i must carry ID 1000 + i; index
                // 5, for example, must hold ID 1005.
                const std::size_t i = block.begin + k;
                QCOMPARE(block.rows[k]->ID, 1000 + (long long)i); // the row at its index
                ++seen[i];
                perWorker[w].push_back(i);
            }
        });
        QCOMPARE(workers.workers(), std::size_t(helpers) + 1);
        // In the added case join is called only after every add, so workers are taking blocks
        // while rows are still arriving.
        if (!complete)
            for (const StoredMeasurement &m : all)
                feed->add(m);
        workers.join();
    }
    for (int i = 0; i < rows; ++i)
        QCOMPARE(seen[std::size_t(i)], 1);
    // A worker may take several blocks, but the indices it sees must never go down.
    for (const auto &indices : perWorker)
        QVERIFY(std::is_sorted(indices.begin(), indices.end()));
    // Whole blocks; only the last may be short.
    std::sort(blockSizes.begin(), blockSizes.end(), std::greater<>());
    for (std::size_t b = 0; b + 1 < blockSizes.size(); ++b)
        QCOMPARE(blockSizes[b], RowBlock::MaxRows);
    QCOMPARE(feed->size(), std::size_t(rows));
    QCOMPARE(feed->rows().size(), std::size_t(rows));
    if (rows > 0)
        QCOMPARE(feed->rows().back().ID, 1000LL + rows - 1);
}

// Only the fourth block, the one that begins after three whole blocks, throws; two helpers share
// the 1000 rows with the calling thread.
void TestRowFeed::workerFailureReachesCaller()
{
    RowFeed feed;
    FeedWorkers workers(feed, 2, [&](std::size_t, const RowBlock &block) {
        if (block.begin == 3 * RowBlock::MaxRows)
            throw std::runtime_error("damaged row");
    });
    for (int i = 0; i < 1000; ++i)
        feed.add(row(i));
    try {
        workers.join();
        // This line is reached only if join does not rethrow the worker's exception.
        QFAIL("join() returned although a worker failed");
    } catch (const std::runtime_error &e) {
        // The caller receives the same exception type and message that the worker threw.
        QCOMPARE(QByteArray(e.what()), QByteArray("damaged row"));
    }
    // The failure cancelled the feed: no worker gets another block.
    RowBlock block;
    QVERIFY(!feed.next(block));
}

void TestRowFeed::cancelledFeedHandsOutNothing()
{
    RowFeed feed;
    for (int i = 0; i < 40; ++i)
        feed.add(row(i));
    RowBlock block;
    // 40 rows fill at least one whole block, so the first next() must hand out MaxRows rows.
    QVERIFY(feed.next(block));
    QCOMPARE(block.count, RowBlock::MaxRows);
    feed.cancel();
    feed.add(row(99)); // ignored
    // After cancel, next() reports false even though rows remain that were never handed out.
    QVERIFY(!feed.next(block));
    // The size stays 40: the row added after cancel was not stored.
    QCOMPARE(feed.size(), std::size_t(40));
}

QTEST_GUILESS_MAIN(TestRowFeed)
#include "tst_RowFeed.moc"
