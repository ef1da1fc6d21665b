/*
 * Turns the address back into its global handle, which GlobalFree needs, skipping null.
 */
#include "filterhost/PluginMemory.h"

#include <windows.h>

namespace filterhost {

void ReleasePluginMemory(void* address)
{
    if (HGLOBAL block = address ? GlobalHandle(address) : nullptr) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

}  // namespace filterhost
