// The one exported function: the host calls it with a selector for each
// phase of a filter run, and the module's one run answers.
#include "host/run/EntryPoint.h"

#include "host/run/PluginRun.h"

extern "C" CORVELLE_EXPORT void ENTRYPOINT(std::int16_t selector, void* record, std::intptr_t* data,
                                           std::int16_t* result)
{
    EntryPointRun().Call(selector, record, data, result);
}
