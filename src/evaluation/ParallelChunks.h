#pragma once
// Splits the indices 0..count-1 into `chunks` contiguous chunks (at most one
// per index, at least one) and runs work(chunk, begin, end) for each: chunk 0
// on the calling thread, the others on threads of their own, all joined
// before it returns. An exception of any chunk reaches the caller.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

inline std::size_t chunkCount(std::size_t count, std::size_t chunks)
{
    return std::max<std::size_t>(1, std::min(chunks, count));
}

template <typename Work>
void forEachChunk(std::size_t count, std::size_t chunks, Work &&work)
{
    chunks = chunkCount(count, chunks);
    const auto bound = [count, chunks](std::size_t c) { return count * c / chunks; };
    std::vector<std::exception_ptr> failures(chunks);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(chunks - 1);
        for (std::size_t c = 1; c < chunks; ++c)
            helpers.emplace_back([&work, &failures, bound, c] {
                try {
                    work(c, bound(c), bound(c + 1));
                } catch (...) {
                    failures[c] = std::current_exception();
                }
            });
        try {
            work(std::size_t(0), bound(0), bound(1));
        } catch (...) {
            failures[0] = std::current_exception();
        }
    } // the helpers join here
    for (const std::exception_ptr &f : failures)
        if (f)
            std::rethrow_exception(f);
}
