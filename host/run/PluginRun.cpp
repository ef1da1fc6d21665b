#include "host/run/PluginRun.h"

#include "host/memory/Handles.h"
#include "host/memory/Result.h"
#include "host/run/PaintingThreads.h"
#include "host/run/Phases.h"

#include <cstring>
#include <exception>
#include <new>

namespace {

// The run whose call is under way on this thread: the editor's window
// procedures, which the system calls with no argument of ours, reach their
// run through it.
thread_local RunState* tCurrentRun = nullptr;

// Makes `state` this thread's run for the rest of the scope.
class CurrentRunScope {
public:
    explicit CurrentRunScope(RunState& state) : mPrevious(tCurrentRun) { tCurrentRun = &state; }
    ~CurrentRunScope() { tCurrentRun = mPrevious; }
    CurrentRunScope(const CurrentRunScope&) = delete;
    CurrentRunScope& operator=(const CurrentRunScope&) = delete;

private:
    RunState* mPrevious;
};

// What the module keeps in the host's data slot, as an emulated handle.
struct DataSlotBlock {
    std::int16_t result;
    std::int32_t reserved[2];
    void* record;
};

void Dispatch(RunState& run, std::int16_t selector)
{
    switch (selector) {
    case host::kSelectorAbout:
        run.gResult = 0;
        ShowAboutBox();
        break;
    case host::kSelectorParameters:
        run.gResult = 0;
        run.gShowDialog = true;
        break;
    case host::kSelectorPrepare:
        run.gResult = 0;
        PrepareFilter();
        break;
    case host::kSelectorStart:
        StartFilter();
        break;
    case host::kSelectorContinue:
        ContinueFilter();
        break;
    case host::kSelectorFinish:
        run.gResult = 0;
        FinishFilter();
        break;
    default:
        run.gResult = ToHostResult(Result::kUnknownSelector);
        break;
    }
}

}  // namespace

PluginRun::PluginRun() = default;
PluginRun::~PluginRun() = default;

void PluginRun::Call(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result)
{
    if (!result)
        return;
    if (!data) {
        *result = ToHostResult(Result::kUnknownSelector);
        return;
    }
    if (*data == 0) {
        Handle slot = NewHandle(sizeof(DataSlotBlock));
        if (!slot) {
            *result = ToHostResult(Result::kOutOfMemory);
            return;
        }
        *data = reinterpret_cast<std::intptr_t>(slot);
    }
    Handle slot = reinterpret_cast<Handle>(*data);
    DataSlotBlock block{};
    std::memcpy(&block, *slot, sizeof(block));
    block.record = record;
    block.result = 0;
    CurrentRunScope current(mState);
    mState.gFilterRecord = static_cast<host::FilterRecord*>(record);
    // No exception may reach the host.
    try {
        Dispatch(mState, selector);
    } catch (const std::bad_alloc&) {
        mState.gResult = ToHostResult(Result::kOutOfMemory);
    } catch (...) {
        mState.gResult = ToHostResult(Result::kStopped);
    }
    *result = mState.gResult;
    std::memcpy(*slot, &block, sizeof(block));
}

void PluginRun::SetPaintingThreads(std::int32_t threads)
{
    mState.chosenThreads = threads > 0 ? LimitedPaintingThreads(threads) : 0;
}

RunState* PluginRun::Current()
{
    return tCurrentRun;
}

PluginRun& EntryPointRun()
{
    static PluginRun& run = *new PluginRun();
    return run;
}
