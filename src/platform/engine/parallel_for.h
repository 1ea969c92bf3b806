#pragma once
// Independent work items shared by a few threads: reading many content files at start-up, where the items
// stand alone and the caller waits for all of them.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// Calls work(i) once for every i below count, on the calling thread and at most maxThreads - 1 more, and returns
// when all are done. Small counts stay on the calling thread, as does all of it where no thread can be started.
template <typename Work>
void ParallelFor(size_t count, const Work& work, size_t maxThreads = 4, size_t itemsPerThread = 4) {
    const size_t threads =
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), maxThreads, count / itemsPerThread + 1});
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) work(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
    for (std::thread& thread : pool) thread.join();
}

}  // namespace engine
