#include "tests/support/FreshRun.h"

#include "host/run/PluginRun.h"
#include "host/run/RunState.h"

#include <new>

void ResetEntryPointRun()
{
    // A new state in the place of the old one, so that pointers the editor
    // keeps to the run's values stay good, with every value as a freshly
    // loaded module has it.
    RunState& run = EntryPointRun().State();
    run.~RunState();
    new (&run) RunState();
}
