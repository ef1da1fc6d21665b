#include "host/run/PluginRun.h"

#include "host/run/EntryPoint.h"
#include "host/run/PaintingThreads.h"

PluginRun::PluginRun() = default;
PluginRun::~PluginRun() = default;

void PluginRun::Call(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result)
{
    ENTRYPOINT(selector, record, data, result);
}

void PluginRun::SetPaintingThreads(std::int32_t threads)
{
    ::SetPaintingThreads(threads);
}

PluginRun& EntryPointRun()
{
    static PluginRun run;
    return run;
}
