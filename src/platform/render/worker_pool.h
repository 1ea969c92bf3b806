#pragma once
// A few threads kept for the whole run to draw pictures: a scene's first frame shares its new pictures out to them
// instead of starting threads of its own, and pictures that nothing shows yet are drawn there while frames go on.
// Work a frame waits for goes ahead of work for later.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // Each piece of work learns which worker runs it: 0 is the thread that called Run, 1..Threads() the pool's own,
    // so that a worker can keep things of its own (a font) that only one thread may use at a time.
    using Work = std::function<void(size_t item, size_t worker)>;
    using Task = std::function<void(size_t worker)>;

    // Starts at most `threads` threads (fewer where the system refuses them), of which at most `taskThreads` run
    // queued tasks at a time: the others stay ready for the frame's batches, and the frame's own thread keeps
    // its core.
    WorkerPool(size_t threads, size_t taskThreads);
    // Drops the tasks not started, waits for the running ones and joins every thread.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    size_t Threads() const { return threads.size(); }
    // Calls work(i, worker) for every i below count, on the calling thread and the pool's, and returns when all
    // are done. The pool's threads take these before any queued task.
    void Run(size_t count, const Work& work);
    // Queues a task for a pool thread; runs it on the caller where the pool has no thread.
    void Post(Task task);

private:
    struct Batch;
    void Loop(size_t worker);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable batchDone;
    std::deque<Task> tasks;
    Batch* batch = nullptr;
    bool stopping = false;
    size_t taskThreads;
    size_t runningTasks = 0;
    std::vector<std::thread> threads;
};

}  // namespace engine
