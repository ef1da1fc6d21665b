// One filter run of the plug-in: everything the run keeps for the host
// between its calls, and the painting it owns. The exported entry point
// serves one such run for the loaded module; the tool makes more, one per
// picture it paints at the same time, and calls them as a host calls the
// entry point.
#pragma once

#include <cstdint>

class PluginRun {
public:
    PluginRun();
    ~PluginRun();
    PluginRun(const PluginRun&) = delete;
    PluginRun& operator=(const PluginRun&) = delete;

    // What the exported entry point does for one call of the host.
    void Call(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result);

    // The tool's number of painting threads for this run's paintings; 0
    // drops it (then CORVELLE_THREADS or every hardware thread).
    void SetPaintingThreads(std::int32_t threads);
};

// The run the exported entry point serves.
PluginRun& EntryPointRun();
