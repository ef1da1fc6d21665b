#include "host/ParameterStore.h"

#include "engine/ParameterBlock.h"
#include "host/Handles.h"
#include "host/RunState.h"

#include <cstring>

namespace {

// The size of the host's parameters handle: what the host's handle suite
// says, else what the system says of a handle this module made, else the
// block's own size.
std::size_t HostHandleBytes(Handle handle)
{
    const host::HandleProcs* procs = gFilterRecord->handleProcs;
    if (procs && procs->numHandleProcs >= 3 && procs->getSizeProc) {
        std::int32_t size = procs->getSizeProc(handle);
        if (size > 0)
            return static_cast<std::size_t>(size);
    }
    if (reinterpret_cast<HandleRecord*>(handle)->marker == kHandleMarker) {
        std::int32_t size = GetHandleSize(handle);
        if (size > 0)
            return static_cast<std::size_t>(size);
    }
    return kParameterBlockBytes;
}

}  // namespace

std::int16_t ReadParameters()
{
    Handle handle = gFilterRecord->parameters;
    if (!handle || !*handle)
        return kMemNilHandleError;
    std::size_t bytes = HostHandleBytes(handle);
    if (bytes < kParameterBlockBytes)
        InitParams(gParams);
    else
        bytes = kParameterBlockBytes;
    std::memcpy(&gParams, *handle, bytes);
    return 0;
}

std::int16_t SaveParameters()
{
    Handle handle = NewHandle(static_cast<std::int32_t>(kParameterBlockBytes));
    gFilterRecord->parameters = handle;
    if (!handle)
        return MemError();
    std::memcpy(*handle, &gParams, kParameterBlockBytes);
    return 0;
}
