#include "host/run/ParameterStore.h"

#include "engine/ParameterBlock.h"
#include "host/memory/Handles.h"
#include "host/run/RunState.h"

#include <cstring>

namespace {

// The bytes of the host's parameters handle. The host's handle suite is
// asked first; a handle it does not know (one this module made, which the
// host keeps for it) is sized by the system. A handle the suite sizes at 0 or
// less, and that is not the module's own, holds nothing usable. Only a host
// without a handle suite leaves no way to know: its block is taken as whole.
std::size_t HostHandleBytes(Handle handle)
{
    const host::HandleProcs* procs = Run().gFilterRecord->handleProcs;
    const bool suiteSizes = procs && procs->numHandleProcs >= 3 && procs->getSizeProc;
    if (suiteSizes) {
        const std::int32_t size = procs->getSizeProc(handle);
        if (size > 0)
            return static_cast<std::size_t>(size);
    }
    if (reinterpret_cast<HandleRecord*>(handle)->marker == kHandleMarker) {
        const std::int32_t size = GetHandleSize(handle);
        return size > 0 ? static_cast<std::size_t>(size) : 0;
    }
    return suiteSizes ? 0 : kParameterBlockBytes;
}

}  // namespace

Result ReadParameters()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    Handle handle = run.gFilterRecord->parameters;
    if (!handle)
        return Result::kNilHandle;
    // A short block (never one of this module's) completes the defaults; a
    // handle without data is the shortest of them.
    std::size_t bytes = *handle ? HostHandleBytes(handle) : 0;
    if (bytes < kParameterBlockBytes)
        InitParams(painting.gParams);
    else
        bytes = kParameterBlockBytes;
    if (bytes > 0)
        std::memcpy(&painting.gParams, *handle, bytes);
    return Result::kNoError;
}

Result SaveParameters()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    Handle handle = NewHandle(static_cast<std::int32_t>(kParameterBlockBytes));
    run.gFilterRecord->parameters = handle;
    if (!handle)
        return MemError();
    std::memcpy(*handle, &painting.gParams, kParameterBlockBytes);
    return Result::kNoError;
}
