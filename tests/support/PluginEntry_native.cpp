/*
 * Hands out the linked-in entry point and reports no module and no resources.
 */
#include "tests/support/PluginEntry.h"

#include "host/run/EntryPoint.h"

host::EntryPointFunction PluginEntry()
{
    return &ENTRYPOINT;
}

std::vector<unsigned char> PluginResource(const char*, int)
{
    return {};
}

bool ThroughModule()
{
    return false;
}
