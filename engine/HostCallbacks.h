// The host's cancel and progress callbacks as the engine is handed them.
// The engine calls them only on the thread that called it, the host's, never
// from a worker; either may be null.
#pragma once

#include "host/memory/HostAbi.h"

#include <chrono>
#include <cstdint>

struct HostCallbacks {
    host::AbortProc abort = nullptr;        // true: the user asked to stop
    host::ProgressProc progress = nullptr;  // (done, total)

    bool AbortRequested() const { return abort && abort(); }
    void Progress(std::int32_t done, std::int32_t total) const
    {
        if (progress)
            progress(done, total);
    }
};

// The longest an apply goes without asking the host whether to stop, in the
// steps that have no natural points to ask at (the painting order, the
// painting itself).
constexpr std::chrono::milliseconds kCancelPollInterval{10};

// Asks the host's abort callback from a long serial loop: Requested() is
// cheap enough to call on every step; the clock is read only every few
// calls and the host asked only once kCancelPollInterval has passed. Once
// the host has said stop, the answer stays yes.
class CancelPoll {
public:
    explicit CancelPoll(const HostCallbacks& callbacks)
        : mCallbacks(callbacks), mLastAsked(std::chrono::steady_clock::now())
    {
    }

    bool Requested()
    {
        if (mStopped)
            return true;
        if (++mCalls % kStepsBetweenClockReads != 0)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now - mLastAsked < kCancelPollInterval)
            return false;
        mLastAsked = now;
        mStopped = mCallbacks.AbortRequested();
        return mStopped;
    }

private:
    static constexpr std::uint32_t kStepsBetweenClockReads = 1024;

    const HostCallbacks& mCallbacks;
    std::chrono::steady_clock::time_point mLastAsked;
    std::uint32_t mCalls = 0;
    bool mStopped = false;
};
