// Memory the plug-in allocated and handed to the host (a handle of its own
// making), given back the way the plug-in's build allocates it: movable
// global memory on Windows, the plug-in's own handle model natively.
#pragma once

namespace filterhost {

void ReleasePluginMemory(void* address);

}  // namespace filterhost
