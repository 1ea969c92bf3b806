// Shared work items: each done exactly once, whatever the count and the number of threads.
#include "platform/engine/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(ParallelFor, EveryItemIsDoneOnceBeforeItReturns) {
    struct Case {
        size_t count, maxThreads;
    } cases[] = {{0, 4}, {1, 4}, {3, 4}, {1000, 4}, {1000, 1}, {17, 64}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> done(c.count);
        engine::ParallelFor(
            c.count, [&](size_t i) { done[i].fetch_add(1); }, c.maxThreads);
        for (size_t i = 0; i < c.count; ++i) {
            ASSERT_EQ(done[i].load(), 1) << "item " << i << " of " << c.count << ", " << c.maxThreads << " threads";
        }
    }
}

}  // namespace
