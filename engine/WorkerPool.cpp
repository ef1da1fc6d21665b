/*
 * Runs one task at a time on a fixed set of threads. Run publishes the task under the mutex and
 * raises the generation; each worker notices the new number, calls the task unlocked and counts
 * itself off, and the last one wakes Run. Run must have returned before it is called again, since
 * calls share the task pointer and the counter.
 */
#include "engine/WorkerPool.h"

#include <system_error>

std::unique_ptr<WorkerPool> WorkerPool::Start(std::int32_t threads)
{
    std::unique_ptr<WorkerPool> pool(new WorkerPool());
    const std::int32_t wanted = threads < 1 ? 1 : threads;
    pool->mThreads.reserve(static_cast<std::size_t>(wanted));
    for (std::int32_t worker = 0; worker < wanted; ++worker) {
        try {
            pool->mThreads.emplace_back(&WorkerPool::Work, pool.get(), worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (pool->mThreads.empty())
        return nullptr;
    return pool;
}

WorkerPool::~WorkerPool()
{
    {
        // Setting the flag under the mutex keeps a worker from missing it between its test and its
        // sleep.
        std::lock_guard<std::mutex> lock(mMutex);
        mEnding = true;
    }
    mTaskReady.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
}

void WorkerPool::Run(const std::function<void(std::int32_t)>& task, std::chrono::milliseconds interval,
                     const std::function<void()>& onWait)
{
    std::unique_lock<std::mutex> lock(mMutex);
    mTask = &task;
    mRunning = Size();
    mWakeRequested = false;
    ++mGeneration;
    mTaskReady.notify_all();
    while (mRunning > 0) {
        mWaiterCall.wait_for(lock, interval, [this] { return mRunning == 0 || mWakeRequested; });
        if (mRunning == 0)
            break;
        // Cleared before unlocking, so a Wake that arrives during onWait counts for the next
        // round. Workers need the mutex to finish or to call Wake, so it is not held across
        // onWait.
        mWakeRequested = false;
        lock.unlock();
        onWait();
        lock.lock();
    }
    mTask = nullptr;
}

void WorkerPool::Wake()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWakeRequested = true;
    }
    mWaiterCall.notify_one();
}

void WorkerPool::Work(std::int32_t worker)
{
    std::uint64_t done = 0;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mTaskReady.wait(lock, [&] { return mEnding || mGeneration != done; });
        if (mEnding)
            return;
        // Run waits for every worker, so the generation moves on by one at a time and no worker
        // skips a task.
        done = mGeneration;
        const std::function<void(std::int32_t)>* task = mTask;
        lock.unlock();
        // A task reports its own failures; nothing may leave the thread.
        try {
            (*task)(worker);
        } catch (...) {
        }
        lock.lock();
        if (--mRunning == 0)
            mWaiterCall.notify_one();
    }
}
