#pragma once
// Runs work(worker, begin, end) over the indices 0..count-1 in blocks of
// blockSize, on `workers` workers: worker 0 is the calling thread, the others
// threads of their own, all joined before it returns. Blocks are handed out
// in increasing order to whichever worker is free, so each worker sees its
// indices in increasing order and a worker that gets little CPU time takes
// fewer blocks. An exception of any worker reaches the caller.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

// The workers forEachBlock uses: at least one, at most one per block.
inline std::size_t blockWorkers(std::size_t count, std::size_t workers, std::size_t blockSize)
{
    const std::size_t blocks = (count + blockSize - 1) / blockSize;
    return std::max<std::size_t>(1, std::min(workers, blocks));
}

template <typename Work>
void forEachBlock(std::size_t count, std::size_t workers, std::size_t blockSize, Work &&work)
{
    workers = blockWorkers(count, workers, blockSize);
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<bool> failed{false};
    std::vector<std::exception_ptr> failures(workers);
    const auto run = [&](std::size_t worker) {
        try {
            while (!failed.load(std::memory_order_relaxed)) {
                const std::size_t begin = nextBlock.fetch_add(1, std::memory_order_relaxed) * blockSize;
                if (begin >= count)
                    break;
                work(worker, begin, std::min(count, begin + blockSize));
            }
        } catch (...) {
            failures[worker] = std::current_exception();
            failed = true;
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(workers - 1);
        for (std::size_t w = 1; w < workers; ++w)
            helpers.emplace_back(run, w);
        run(0);
    } // the helpers join here
    for (const std::exception_ptr &f : failures)
        if (f)
            std::rethrow_exception(f);
}
