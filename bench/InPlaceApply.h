// One apply of a parameter block to a picture through the plug-in's entry
// point, the way the benchmarks time it: the test host hands over its own
// rows (no copies, no padding), so that only the filter is measured.
#pragma once

#include "engine/ParameterBlock.h"
#include "filterhost/FilterHost.h"
#include "host/run/EntryPoint.h"

#include <cstdio>

inline filterhost::RgbImage ApplyInPlace(const filterhost::RgbImage& picture, const ParameterBlock& block)
{
    filterhost::HostOptions options;
    options.input = filterhost::HostOptions::Input::InPlace;
    options.rowPadding = 0;
    filterhost::FilterHost host(&ENTRYPOINT, options);
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    const filterhost::RunReport report = host.Run();
    if (report.result != 0)
        std::fprintf(stderr, "apply failed with %d\n", report.result);
    return host.TakeImage();
}
