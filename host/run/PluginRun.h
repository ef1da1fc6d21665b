// One filter run of the plug-in: everything the run keeps for the host
// between its calls (RunState), and the painting it owns. The exported
// entry point serves one such run for the loaded module; the tool makes
// more, one per picture it paints at the same time, and calls them as a
// host calls the entry point, each from one thread at a time.
#pragma once

#include "host/run/RunState.h"

#include <cstdint>

class PluginRun {
public:
    PluginRun();
    ~PluginRun();
    PluginRun(const PluginRun&) = delete;
    PluginRun& operator=(const PluginRun&) = delete;

    // What the exported entry point does for one call of the host. While
    // it runs, Run() on this thread is this run's state.
    void Call(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result);

    // The tool's number of painting threads for this run's paintings; 0
    // drops it (then CORVELLE_THREADS or every hardware thread).
    void SetPaintingThreads(std::int32_t threads);

    RunState& State() { return mState; }

    // The state of the run whose call is under way on this thread; null
    // outside any call.
    static RunState* Current();

private:
    RunState mState;
};

// The run the exported entry point serves. Made once and never destroyed:
// a module unloaded by a host that never called finish must not wait for
// the run's workers (the system's loader lock is held then), so they are
// left to the system.
PluginRun& EntryPointRun();
