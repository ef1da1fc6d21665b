/*
 * Loads the plug-in module once, at first use, and serves the exported entry point and the
 * resources from that one handle. A module that does not load, or has no such export, ends the
 * test program with exit code 2, so callers never receive a null entry point.
 */
#include "tests/support/PluginEntry.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

HMODULE Module()
{
    static HMODULE module = [] {
        HMODULE loaded = LoadLibraryA(CORVELLE_PLUGIN_FILE);
        if (!loaded) {
            std::fprintf(stderr, "cannot load %s (error %lu)\n", CORVELLE_PLUGIN_FILE, GetLastError());
            std::exit(2);
        }
        return loaded;
    }();
    return module;
}

}  // namespace

host::EntryPointFunction PluginEntry()
{
    auto entry = reinterpret_cast<host::EntryPointFunction>(
        reinterpret_cast<void*>(GetProcAddress(Module(), "ENTRYPOINT")));
    if (!entry) {
        std::fprintf(stderr, "%s exports no ENTRYPOINT\n", CORVELLE_PLUGIN_FILE);
        std::exit(2);
    }
    return entry;
}

std::vector<unsigned char> PluginResource(const char* type, int id)
{
    HMODULE module = Module();
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    // The resource's memory belongs to the module, so its bytes are copied into a vector the
    // caller owns.
    return std::vector<unsigned char>(bytes, bytes + SizeofResource(module, found));
}

bool ThroughModule()
{
    return true;
}
