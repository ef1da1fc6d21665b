// The entry point the protocol tests drive: linked in natively, the real
// plug-in module loaded with LoadLibrary under Wine.
#pragma once

#include "host/memory/HostAbi.h"

#include <string>
#include <vector>

host::EntryPointFunction PluginEntry();

// A resource of the plug-in module (its bytes), or empty when it is missing
// or when the entry point is linked in (the native build has no module).
std::vector<unsigned char> PluginResource(const char* type, int id);

// True when the tests drive a real module (under Wine).
bool ThroughModule();
