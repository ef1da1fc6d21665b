// The worker threads of an apply: made once when an apply (or a preview that
// is worth sharing out) first needs them and ended at finish. Workers only
// compute pixels; the thread that runs a task, the host's, stays free to ask
// the host's callbacks while they work.
//
// A task that throws (its memory ran out, above all) fails: the other
// workers go on to the end of their own calls, Run still returns once they
// all have, and it reports the failure, which the painting turns into its
// out-of-memory result. Work that workers share through a queue of their
// own must release the queue's waiters when one of them fails.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The steps of a painting that share their work out among the workers;
// every Run names its own.
enum class ParallelStep {
    SortByRow,      // the layout's sort of the stroke list
    Attributes,     // the first pass's attributes
    SortByTop,      // the sort for painting
    PaintingOrder,  // the strokes begun for the painting order
    Painting,       // the painting pass's rows (and a region's, off the host's thread)
    Preview,        // the editor's preview
};

// How the calls of one Run went.
enum class TaskOutcome { Completed, Failed };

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
    // returns when every call has returned or thrown: Failed when one threw.
    // Meanwhile the calling thread calls `onWait` whenever a worker called
    // Wake or `interval` passed; a task that should stop early is told so
    // through its own flag.
    [[nodiscard]] TaskOutcome Run(ParallelStep step, const std::function<void(std::int32_t)>& task,
                                  std::chrono::milliseconds interval, const std::function<void()>& onWait);

    // From a worker: lets the thread waiting in Run call its onWait soon.
    void Wake();

    // A seam for tests: every task of `step` throws std::bad_alloc from its
    // worker, at its first allocation point or else when it returns, as a
    // task whose memory ran out would. Set only while no task runs.
    void FailStep(ParallelStep step) { mFailingStep = step; }
    std::optional<ParallelStep> FailingStep() const { return mFailingStep; }

    // From a worker, where a task allocates: throws std::bad_alloc when the
    // step running is the one set to fail; nothing otherwise.
    void AllocationPoint() const;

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
    bool mTaskFailed = false;       // a call of the current task threw
    // Written by Run before the workers are let go and read by them after,
    // so they need no lock.
    bool mRunFails = false;
    std::optional<ParallelStep> mFailingStep;
};
