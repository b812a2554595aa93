#pragma once

// A fixed set of worker threads that, with the calling thread, runs job(j)
// for j = 0 .. jobs - 1. Jobs are handed out one at a time to whichever
// thread is free, so a busy core only slows the others down by the job it
// holds; every job writes its own result, so the outcome does not depend on
// who runs what. The threads live as long as the pool, not one call.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tools {

class WorkerPool {
public:
    // `threads` counts the calling thread: the pool starts threads - 1 workers.
    explicit WorkerPool(int threads);
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs job(j) for every j in 0 .. jobs - 1 and returns when all are done.
    template <typename Job>
    void run(int jobs, const Job& job)
    {
        if (workers.empty() || jobs <= 1) {
            for (int j = 0; j < jobs; ++j)
                job(j);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            current = [&job](int j) { job(j); };
            jobCount = jobs;
            next.store(0);
            busy = static_cast<int>(workers.size());
            ++generation;
        }
        wake.notify_all();
        work();
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return busy == 0; });
        current = nullptr;
    }

private:
    void work();
    void serve();

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::function<void(int)> current;
    int jobCount = 0;
    std::atomic<int> next{0};
    int busy = 0;
    std::uint64_t generation = 0;
    bool stopping = false;
};

} // namespace tools
