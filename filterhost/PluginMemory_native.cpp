/*
 * Passes every address, null included, straight on to DisposePtr.
 */
#include "filterhost/PluginMemory.h"

#include "host/memory/Handles.h"

namespace filterhost {

void ReleasePluginMemory(void* address)
{
    DisposePtr(address);
}

}  // namespace filterhost
