#pragma once
// Stored rows handed in query order from the thread that reads them to the
// threads that evaluate them, so the evaluation of the first rows runs while
// the later ones are still read. The rows come one by one (add, then finish)
// or all at once (a complete vector, which is not copied).
//
// The evaluating threads take the rows in blocks in increasing order, so each
// thread sees its rows in increasing order, and a thread that gets little CPU
// time takes fewer blocks.

#include "evaluation/StoredMeasurement.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct RowBlock {
    // Rows a thread takes at a time: small enough that a thread slowed by
    // other programs leaves its share to the others.
    static constexpr std::size_t MaxRows = 16;

    std::size_t begin = 0; // index of the first row in the feed
    std::size_t count = 0;
    std::array<const StoredMeasurement *, MaxRows> rows{};
};

class RowFeed {
public:
    // A feed whose rows come by add().
    RowFeed() = default;
    // A finished feed over rows that outlive it.
    explicit RowFeed(const std::vector<StoredMeasurement> &complete);
    RowFeed(const RowFeed &) = delete;
    RowFeed &operator=(const RowFeed &) = delete;

    // The reading side: the next row, and the end of the rows.
    void add(StoredMeasurement row);
    void finish();
    // No more blocks are handed out (a thread failed, or the build is abandoned).
    void cancel();

    // The evaluating side: the next block of rows, waiting until it is
    // complete or the feed is finished; false when no rows are left.
    bool next(RowBlock &block);

    // After finish: the number of rows. After the evaluating threads are
    // done: the rows themselves (the complete vector, or the rows added,
    // moved into a vector once).
    std::size_t size() const;
    const std::vector<StoredMeasurement> &rows();

private:
    std::size_t countLocked() const { return m_complete ? m_complete->size() : m_added.size(); }
    const StoredMeasurement &rowLocked(std::size_t i) const { return m_complete ? (*m_complete)[i] : m_added[i]; }

    mutable std::mutex m_mutex;
    std::condition_variable m_more;
    // Rows added stay where they are while more are added (a deque moves none).
    std::deque<StoredMeasurement> m_added;
    const std::vector<StoredMeasurement> *m_complete = nullptr;
    std::vector<StoredMeasurement> m_collected; // m_added as a vector, made by rows()
    std::size_t m_next = 0;
    bool m_finished = false;
    bool m_cancelled = false;
};

// Runs work(worker, block) over the blocks of a feed: on `helpers` threads
// of their own from construction on, and on the calling thread as worker 0
// in join(). join() finishes the feed, works along, waits for the helpers and
// hands on the first exception of any worker. Destroyed without join(), it
// cancels the feed and waits for the helpers.
class FeedWorkers {
public:
    using Work = std::function<void(std::size_t worker, const RowBlock &block)>;

    FeedWorkers(RowFeed &feed, std::size_t helpers, Work work);
    ~FeedWorkers();
    FeedWorkers(const FeedWorkers &) = delete;
    FeedWorkers &operator=(const FeedWorkers &) = delete;

    std::size_t workers() const { return m_failures.size(); }
    void join();

private:
    void run(std::size_t worker);

    RowFeed &m_feed;
    Work m_work;
    std::vector<std::exception_ptr> m_failures; // one per worker
    std::vector<std::jthread> m_helpers;
    bool m_joined = false;
};
