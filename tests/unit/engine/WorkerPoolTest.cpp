// The worker pool's failures: a call that throws fails its Run once every
// other call has returned, the pool runs the next task as before, and the
// step set to fail fails only its own Runs.
#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Runs lambdas on pools started with two to four workers and checks what Run returns or throws.
// Each task counts in an atomic, since its calls run on several threads, and the count is read
// right after Run to show which calls had finished by then. One pool serves a whole test, so a
// failure that left it unusable would show in the Runs that follow.
constexpr std::chrono::milliseconds kInterval{10};

}  // namespace

TEST(WorkerPool, ACallThatThrowsFailsItsRunAfterEveryOtherCallReturned)
{
    std::unique_ptr<WorkerPool> pool = WorkerPool::Start(4);
    ASSERT_NE(pool, nullptr);
    const struct {
        const char* name;
        void (*thrower)();
    } throwers[] = {
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"any other exception", [] { throw std::runtime_error("fault"); }},
        {"not even an exception", [] { throw 7; }},
    };
    for (const auto& t : throwers) {
        SCOPED_TRACE(t.name);
        std::atomic<int> returned{0};
        const TaskOutcome outcome = pool->Run(
            ParallelStep::Painting,
            [&](std::int32_t worker) {
                // Only worker 0 throws, so the increment is reached Size() - 1 times: 3 for a size
                // of 4.
                if (worker == 0)
                    t.thrower();
                ++returned;
            },
            kInterval, [] {});
        EXPECT_EQ(outcome, TaskOutcome::Failed);
        EXPECT_EQ(returned.load(), pool->Size() - 1);
        std::atomic<int> calls{0};
        EXPECT_EQ(pool->Run(ParallelStep::Painting, [&](std::int32_t) { ++calls; }, kInterval, [] {}),
                  TaskOutcome::Completed)
            << "the next task runs as before";
        EXPECT_EQ(calls.load(), pool->Size());
    }
}

TEST(WorkerPool, TheStepSetToFailFailsOnlyItsOwnRuns)
{
    std::unique_ptr<WorkerPool> pool = WorkerPool::Start(3);
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->FailingStep().has_value());
    pool->FailStep(ParallelStep::SortByTop);
    EXPECT_EQ(pool->FailingStep(), ParallelStep::SortByTop);
    // Counts on across both Runs below: the failing one still makes all its calls, hence twice
    // Size().
    std::atomic<int> calls{0};
    const auto task = [&](std::int32_t) { ++calls; };
    EXPECT_EQ(pool->Run(ParallelStep::SortByRow, task, kInterval, [] {}), TaskOutcome::Completed);
    EXPECT_EQ(pool->Run(ParallelStep::SortByTop, task, kInterval, [] {}), TaskOutcome::Failed);
    EXPECT_EQ(calls.load(), 2 * pool->Size()) << "a task with no allocation point fails when it returns";

    // At an allocation point the call throws, and goes no further.
    std::atomic<int> pastThePoint{0};
    const auto allocating = [&](std::int32_t) {
        pool->AllocationPoint();
        ++pastThePoint;
    };
    EXPECT_EQ(pool->Run(ParallelStep::SortByTop, allocating, kInterval, [] {}), TaskOutcome::Failed);
    EXPECT_EQ(pastThePoint.load(), 0);
    // SortByTop is still the step set to fail, so the same task passes its allocation point under
    // another step.
    EXPECT_EQ(pool->Run(ParallelStep::Attributes, allocating, kInterval, [] {}), TaskOutcome::Completed);
    EXPECT_EQ(pastThePoint.load(), pool->Size());
}

TEST(WorkerPool, AWaitThatThrowsLeavesOnlyOnceTheWorkersAreDone)
{
    std::unique_ptr<WorkerPool> pool = WorkerPool::Start(2);
    ASSERT_NE(pool, nullptr);
    std::atomic<bool> waited{false};
    std::atomic<int> returned{0};
    const auto task = [&](std::int32_t) {
        // Each call keeps its worker until the waiting thread has thrown.
        pool->Wake();
        // Spins until throwingWait has run, so no call can finish before the exception is on its
        // way.
        while (!waited.load())
            std::this_thread::yield();
        ++returned;
    };
    const auto throwingWait = [&] {
        // Set before the throw: the calls spin on this flag, and Run has to see them return before
        // it lets the exception out.
        waited = true;
        throw std::bad_alloc();
    };
    EXPECT_THROW(static_cast<void>(pool->Run(ParallelStep::Painting, task, kInterval, throwingWait)), std::bad_alloc);
    EXPECT_EQ(returned.load(), pool->Size());
}
