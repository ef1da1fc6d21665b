// The worker threads of an apply: made once when an apply (or a preview that
// is worth sharing out) first needs them and ended at finish. Workers only
// compute pixels; the thread that runs a task, the host's, stays free to ask
// the host's callbacks while they work.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // Starts `threads` workers (at least one); null when not one thread
    // could be started. Fewer than asked are kept when the system refuses
    // the rest.
    static std::unique_ptr<WorkerPool> Start(std::int32_t threads);

    // Ends the workers (a task, if any, has already returned).
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::int32_t Size() const { return static_cast<std::int32_t>(mThreads.size()); }

    // Runs task(worker) once on each worker, worker = 0 .. Size() - 1, and
    // returns when every call has returned. Meanwhile the calling thread
    // calls `onWait` whenever a worker called Wake or `interval` passed; a
    // task that should stop early is told so through its own flag.
    void Run(const std::function<void(std::int32_t)>& task, std::chrono::milliseconds interval,
             const std::function<void()>& onWait);

    // From a worker: lets the thread waiting in Run call its onWait soon.
    void Wake();

private:
    WorkerPool() = default;
    void Work(std::int32_t worker);

    std::vector<std::thread> mThreads;
    std::mutex mMutex;
    std::condition_variable mTaskReady;   // workers wait for a task or the end
    std::condition_variable mWaiterCall;  // Run waits for the workers or a Wake
    const std::function<void(std::int32_t)>* mTask = nullptr;
    std::uint64_t mGeneration = 0;  // one per task, so that a worker runs each once
    std::int32_t mRunning = 0;      // workers still in the current task
    bool mWakeRequested = false;
    bool mEnding = false;
};
