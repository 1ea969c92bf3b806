// The picture threads: a batch reaches every item once, on the caller and the pool, even while a queued task holds
// a thread; queued tasks run on the pool's threads.
#include "platform/render/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

using namespace engine;

namespace {

TEST(WorkerPoolTest, ABatchRunsEveryItemOnceWhileATaskHoldsAThread) {
    for (size_t threads : {0u, 1u, 3u}) {
        WorkerPool pool(threads, 1);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::promise<size_t> taskWorker;
        // A task busy until the batch is over: the batch must not wait for that thread.
        if (threads > 0) {
            pool.Post([&, released](size_t worker) {
                taskWorker.set_value(worker);
                released.wait();
            });
        }
        std::vector<std::atomic<int>> runs(500);
        std::atomic<bool> workerInRange{true};
        pool.Run(runs.size(), [&](size_t i, size_t worker) {
            runs[i].fetch_add(1);
            if (worker > pool.Threads()) workerInRange = false;
        });
        release.set_value();
        for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "item " << i << ", " << threads;
        EXPECT_TRUE(workerInRange);
        if (threads > 0) {
            size_t worker = taskWorker.get_future().get();
            EXPECT_GE(worker, 1u) << "a queued task runs on one of the pool's threads";
            EXPECT_LE(worker, threads);
        }
    }
}

TEST(WorkerPoolTest, QueuedTasksKeepToTheirThreadLimit) {
    WorkerPool pool(3, 1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> firstStarted;
    std::atomic<int> started{0};
    pool.Post([&, released](size_t) {
        started.fetch_add(1);
        firstStarted.set_value();
        released.wait();
    });
    std::promise<void> secondStarted;
    pool.Post([&](size_t) {
        started.fetch_add(1);
        secondStarted.set_value();
    });
    firstStarted.get_future().wait();
    // Two threads are free, but the limit of one task at a time keeps the second task back.
    std::future<void> second = secondStarted.get_future();
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_EQ(started.load(), 1);
    release.set_value();
    second.wait();
    EXPECT_EQ(started.load(), 2);
}

// Threads woken for a batch that the others empty first must go back to waiting, not take a task there is not.
TEST(WorkerPoolTest, ManyShortBatchesWithNoTasksQueued) {
    WorkerPool pool(6, 1);
    std::atomic<int> runs{0};
    for (int batch = 0; batch < 20000; ++batch) pool.Run(3, [&](size_t, size_t) { runs.fetch_add(1); });
    EXPECT_EQ(runs.load(), 60000);
}

TEST(WorkerPoolTest, WithoutThreadsATaskRunsOnTheCaller) {
    WorkerPool pool(0, 1);
    size_t ranOn = 99;
    pool.Post([&](size_t worker) { ranOn = worker; });
    EXPECT_EQ(ranOn, 0u);
}

}  // namespace
