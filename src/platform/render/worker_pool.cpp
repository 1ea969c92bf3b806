// The picture threads: one batch at a time that the frame waits for, and a queue of tasks for later.
#include "platform/render/worker_pool.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <system_error>

namespace engine {

struct WorkerPool::Batch {
    const Work* work = nullptr;
    size_t count = 0;
    std::atomic<size_t> next{0};
    int users = 0;  // pool threads inside the batch, under the mutex
};

WorkerPool::WorkerPool(size_t count, size_t tasks) : taskThreads(std::max<size_t>(1, tasks)) {
    for (size_t t = 0; t < count; ++t) {
        try {
            threads.emplace_back([this, t] { Loop(t + 1); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        tasks.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void WorkerPool::Run(size_t count, const Work& work) {
    if (count == 0) return;
    if (threads.empty() || count == 1) {
        for (size_t i = 0; i < count; ++i) work(i, 0);
        return;
    }
    Batch shared;
    shared.work = &work;
    shared.count = count;
    {
        std::lock_guard lock(mutex);
        batch = &shared;
    }
    wake.notify_all();
    for (size_t i; (i = shared.next.fetch_add(1)) < count;) work(i, 0);
    // Every item is taken; those taken by pool threads end before the threads leave the batch.
    std::unique_lock lock(mutex);
    batch = nullptr;
    batchDone.wait(lock, [&] { return shared.users == 0; });
}

void WorkerPool::Post(Task task) {
    if (threads.empty()) {
        task(0);
        return;
    }
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

void WorkerPool::Loop(size_t worker) {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] {
            return stopping || (batch && batch->next.load() < batch->count) ||
                   (!tasks.empty() && runningTasks < taskThreads);
        });
        if (stopping) break;
        if (Batch* b = batch; b && b->next.load() < b->count) {
            ++b->users;
            lock.unlock();
            for (size_t i; (i = b->next.fetch_add(1)) < b->count;) (*b->work)(i, worker);
            lock.lock();
            if (--b->users == 0) batchDone.notify_all();
            continue;
        }
        // Woken for a batch that the other threads emptied before this one looked: back to waiting.
        if (tasks.empty() || runningTasks >= taskThreads) continue;
        Task task = std::move(tasks.front());
        tasks.pop_front();
        ++runningTasks;
        lock.unlock();
        task(worker);
        lock.lock();
        // Threads kept back by the limit need no wake: this one takes the next task itself.
        --runningTasks;
    }
    lock.unlock();
    // Not one of SDL's threads: the error texts it kept for this thread would stay behind.
    SDL_TLSCleanup();
}

}  // namespace engine
