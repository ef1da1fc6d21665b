/*
 * Shares one task at a time among a fixed set of threads while the calling thread stays free to
 * poll. Run publishes the task and steps a generation counter under the mutex; each worker that
 * sees a generation it has not run calls the task unlocked, then counts itself out, and the last
 * one wakes Run. Runs must not overlap, since they share one task pointer and one count.
 */
#include "engine/WorkerPool.h"

#include <exception>
#include <new>
#include <system_error>

std::unique_ptr<WorkerPool> WorkerPool::Start(std::int32_t threads)
{
    std::unique_ptr<WorkerPool> pool(new WorkerPool());
    const std::int32_t wanted = threads < 1 ? 1 : threads;
    // Reserved before any thread exists, so adding one never reallocates.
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
        std::lock_guard<std::mutex> lock(mMutex);
        mEnding = true;
    }
    mTaskReady.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
}

TaskOutcome WorkerPool::Run(ParallelStep step, const std::function<void(std::int32_t)>& task,
                            std::chrono::milliseconds interval, const std::function<void()>& onWait)
{
    std::unique_lock<std::mutex> lock(mMutex);
    mTask = &task;
    mRunning = Size();
    mWakeRequested = false;
    mTaskFailed = false;
    // An unset mFailingStep equals no step, so ordinary runs do not fail here.
    mRunFails = mFailingStep == step;
    ++mGeneration;
    mTaskReady.notify_all();
    // The workers hold the task: an onWait that throws leaves only once
    // they are all done with it.
    std::exception_ptr waitFailure;
    while (mRunning > 0) {
        mWaiterCall.wait_for(lock, interval, [this] { return mRunning == 0 || mWakeRequested; });
        if (mRunning == 0)
            break;
        // Cleared before onWait is called, so a Wake that arrives during the call stays set and
        // brings another round without waiting out the interval.
        mWakeRequested = false;
        if (waitFailure)
            continue;
        // Workers need the mutex to count themselves out, and Wake takes it too, so onWait must
        // not hold it.
        lock.unlock();
        try {
            onWait();
        } catch (...) {
            waitFailure = std::current_exception();
        }
        lock.lock();
    }
    mTask = nullptr;
    if (waitFailure) {
        lock.unlock();
        std::rethrow_exception(waitFailure);
    }
    return mTaskFailed ? TaskOutcome::Failed : TaskOutcome::Completed;
}

void WorkerPool::Wake()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWakeRequested = true;
    }
    mWaiterCall.notify_one();
}

void WorkerPool::AllocationPoint() const
{
    if (mRunFails)
        throw std::bad_alloc();
}

void WorkerPool::Work(std::int32_t worker)
{
    std::uint64_t done = 0;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mTaskReady.wait(lock, [&] { return mEnding || mGeneration != done; });
        if (mEnding)
            return;
        // Run waits for the whole count to reach 0, so no worker can skip a generation.
        done = mGeneration;
        const std::function<void(std::int32_t)>* task = mTask;
        lock.unlock();
        // Nothing may leave the thread: a call that throws fails the task.
        bool failed = false;
        try {
            (*task)(worker);
            AllocationPoint();
        } catch (...) {
            failed = true;
        }
        lock.lock();
        mTaskFailed = mTaskFailed || failed;
        if (--mRunning == 0)
            mWaiterCall.notify_one();
    }
}
