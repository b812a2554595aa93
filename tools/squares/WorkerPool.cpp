/*
 * Workers sleep in serve() until run() raises generation, then share the job indices through next
 * in work() and report back by lowering busy under the mutex.
 */
#include "squares/WorkerPool.hpp"

namespace tools {

WorkerPool::WorkerPool(int threads)
{
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void WorkerPool::work()
{
    for (int j = next.fetch_add(1); j < jobCount; j = next.fetch_add(1))
        current(j);
}

void WorkerPool::serve()
{
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Each worker remembers the last generation it served, so it joins a round once and a
            // stray wake-up does nothing.
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
        }
        work();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            --busy;
        }
        done.notify_one();
    }
}

} // namespace tools
