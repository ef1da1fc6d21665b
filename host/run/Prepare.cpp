// Prepare: check the host's callback suites and ask for buffer space.
#include "engine/EngineValues.h"
#include "engine/StrokeList.h"
#include "host/run/Phases.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"

#include <cstdint>

namespace {

constexpr double kUsableMemoryShare = 0.85;
constexpr std::int32_t kDensityForEstimate = 10000;
constexpr std::uint32_t kRowOverheadBytes = 28;

// The free physical memory share as a signed 32-bit figure. Machines with
// more free memory than that holds are clamped rather than wrapped.
std::int32_t UsableHostMemory()
{
    double usable = static_cast<double>(platform::FreePhysicalMemory()) * kUsableMemoryShare;
    if (usable >= 2147483647.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(usable);
}

std::uint32_t ClampToUnsigned32(std::int64_t value)
{
    if (value < 0)
        return 0;
    return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

}  // namespace

bool BufferSuiteAvailable()
{
    const host::BufferProcs* procs = Run().gFilterRecord->bufferProcs;
    return procs && procs->bufferProcsVersion == host::kCurrentBufferProcsVersion && procs->numBufferProcs >= 5
        && procs->allocateProc && procs->lockProc && procs->unlockProc && procs->freeProc && procs->spaceProc;
}

bool HandleSuiteAvailable()
{
    const host::HandleProcs* procs = Run().gFilterRecord->handleProcs;
    return procs && procs->handleProcsVersion == host::kCurrentHandleProcsVersion && procs->numHandleProcs >= 4
        && procs->newProc && procs->disposeProc && procs->getSizeProc && procs->setSizeProc;
}

void PrepareFilter()
{
    RunState& run = Run();
    host::FilterRecord& record = *run.gFilterRecord;
    const bool suites = BufferSuiteAvailable() || HandleSuiteAvailable();
    run.gHostMemory = UsableHostMemory();
    if (record.maxSpace > run.gHostMemory)
        run.gHostMemory = record.maxSpace;

    const std::int32_t width = record.filterRect.right - record.filterRect.left;
    const std::int32_t height = record.filterRect.bottom - record.filterRect.top;
    const std::uint32_t minimum = kMinimumBufferSpace;
    const std::uint32_t maximum = ClampToUnsigned32(
        EstimateMemory(kDensityForEstimate, ActiveStrokes::Included, width, height) + kMinimumBufferSpace);

    std::uint32_t space = minimum;
    if (!suites) {
        // Unsigned, as the host's figure is compared: a negative candidate
        // wraps to a large number and so counts as above the maximum.
        const std::uint32_t candidate =
            static_cast<std::uint32_t>(run.gHostMemory) - (3u * static_cast<std::uint32_t>(width) + kRowOverheadBytes);
        space = candidate < maximum ? candidate : maximum;
        if (space < minimum)
            space = minimum;
    }
    record.bufferSpace = static_cast<std::int32_t>(space);
    MarkStrokeListEmpty(Painting().gStrokes);
}
