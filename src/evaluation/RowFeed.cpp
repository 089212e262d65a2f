/*
 * Hands stored rows from one reading thread to the evaluating threads, and runs a pool that takes
 * them. Every member works on the shared state under one mutex: add appends to the deque, finish
 * and cancel set the flags, and next waits on m_more, then hands out pointers to consecutive rows
 * starting at m_next. FeedWorkers starts its helper threads at construction; they block in next
 * until blocks fill up. join then finishes the feed, so the short tail can be handed out, and
 * works as worker 0.
 */
#include "evaluation/RowFeed.h"

#include <algorithm>

// A complete feed starts finished, so next never waits on it and add drops rows.
RowFeed::RowFeed(const std::vector<StoredMeasurement> &complete) : m_complete(&complete), m_finished(true) {}

void RowFeed::add(StoredMeasurement row)
{
    bool blockComplete = false;
    {
        const std::lock_guard lock(m_mutex);
        // Rows added after finish(), or to a complete feed, are dropped without notice.
        if (m_complete || m_finished)
            return;
        m_added.push_back(std::move(row));
        // Blocks are taken whole until the feed is finished.
        blockComplete = m_added.size() % RowBlock::MaxRows == 0;
    }
    // Only a full block wakes a waiter, e.g. the 16th and 32nd row; a shorter tail waits for
    // finish(), which wakes every waiter.
    if (blockComplete)
        m_more.notify_one();
}

void RowFeed::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_more.notify_all();
}

void RowFeed::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_cancelled = true;
    }
    m_more.notify_all();
}

bool RowFeed::next(RowBlock &block)
{
    std::unique_lock lock(m_mutex);
    // cancel() also sets m_finished, so a cancelled feed releases every waiting thread.
    m_more.wait(lock, [&] { return m_finished || countLocked() - m_next >= RowBlock::MaxRows; });
    const std::size_t count = countLocked();
    // A cancelled feed hands out nothing more, even when rows are left.
    if (m_cancelled || m_next >= count)
        return false;
    block.begin = m_next;
    // Only the last block after finish can be short: 40 rows give blocks of 16, 16 and 8.
    block.count = std::min(RowBlock::MaxRows, count - m_next);
    // Pointers, taken under the lock: the rows stay put while more are added.
    for (std::size_t i = 0; i < block.count; ++i)
        block.rows[i] = &rowLocked(m_next + i);
    m_next += block.count;
    return true;
}

std::size_t RowFeed::size() const
{
    const std::lock_guard lock(m_mutex);
    return countLocked();
}

const std::vector<StoredMeasurement> &RowFeed::rows()
{
    const std::lock_guard lock(m_mutex);
    if (!m_complete) {
        // Moving the rows out leaves the block pointers dangling, so this is for after the
        // evaluating threads are done; m_complete is set, so later calls return the same vector.
        m_collected.assign(std::make_move_iterator(m_added.begin()), std::make_move_iterator(m_added.end()));
        m_added.clear();
        m_complete = &m_collected;
    }
    return *m_complete;
}

FeedWorkers::FeedWorkers(RowFeed &feed, std::size_t helpers, Work work)
    : m_feed(feed), m_work(std::move(work)), m_failures(helpers + 1)
{
    m_helpers.reserve(helpers);
    // Helpers are workers 1..helpers; index 0 of m_failures is left for the calling thread in
    // join().
    for (std::size_t w = 1; w <= helpers; ++w)
        m_helpers.emplace_back([this, w] { run(w); });
}

FeedWorkers::~FeedWorkers()
{
    // Without cancel, helpers waiting in next() for a full block would never wake, and the join
    // below would hang.
    if (!m_joined)
        m_feed.cancel();
    m_helpers.clear(); // joins
}

void FeedWorkers::run(std::size_t worker)
{
    try {
        RowBlock block;
        while (m_feed.next(block))
            m_work(worker, block);
    } catch (...) {
        m_failures[worker] = std::current_exception();
        // Cancelling stops the other workers from taking further blocks.
        m_feed.cancel();
    }
}

void FeedWorkers::join()
{
    // Finishing first lets worker 0 and the helpers take the short last block instead of waiting
    // for a full one.
    m_feed.finish();
    run(0);
    m_helpers.clear(); // joins
    // Set before the rethrow, so the destructor does not cancel an already finished feed; failures
    // are rethrown in worker order, the lowest worker first.
    m_joined = true;
    for (const std::exception_ptr &f : m_failures)
        if (f)
            std::rethrow_exception(f);
}
