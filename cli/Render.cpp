#include "cli/Render.h"

#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/ProgressBar.h"
#include "cli/StyleSource.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "host/run/EntryPoint.h"
#include "host/run/PaintingThreads.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <memory>

namespace cli {
namespace {

constexpr int kMinimumSide = 4;
constexpr std::int32_t kMaxDensity = 99999;
constexpr std::int64_t kMinimumBandRows = 64;
constexpr std::int64_t kBandsPerImage = 8;
constexpr double kBandMemoryShare = 0.6;  // what the plug-in uses of the free memory

bool SelectionInside(const Selection& selection, const filterhost::RgbImage& image)
{
    return selection.left + selection.width <= image.width && selection.top + selection.height <= image.height;
}

// The plug-in sizes its bands from the free memory, which on most machines
// would make one band of the whole image. The result is the same for any
// band height, so the tool shows the plug-in only enough memory for bands of
// an eighth of the image: a large image then needs little more memory than
// the image itself.
void LimitBandMemory(const BlockResult& block, std::uint32_t imageArea, const host::HostRect& area)
{
    ParameterBlock params;
    InitParams(params);
    std::memcpy(&params, block.bytes.data(), std::min(block.bytes.size(), sizeof(params)));
    const std::int32_t width = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    std::int32_t density = DensityFromCount(imageArea, params.strokeCount);
    density = std::min(std::max(density, 0), kMaxDensity);
    const std::int64_t need = EstimateMemory(density, ActiveStrokes::Included, width, height);
    const std::int64_t rows = std::max<std::int64_t>(kMinimumBandRows, height / kBandsPerImage);
    const auto memoryRows = static_cast<std::uint64_t>(std::ceil(rows / kBandMemoryShare)) + 1;
    platform::SetFreeMemoryOverride(static_cast<std::uint64_t>(std::max<std::int64_t>(need, 0))
                                    + memoryRows * 3u * static_cast<std::uint64_t>(width));
}

}  // namespace

RenderOutcome RenderImage(const Options& options, filterhost::RgbImage& image, const std::string& label)
{
    host::HostRect area{0, 0, static_cast<std::int16_t>(image.height), static_cast<std::int16_t>(image.width)};
    if (options.selection) {
        const Selection& s = *options.selection;
        if (!SelectionInside(s, image)) {
            Complain("the selection lies outside the image.");
            return {kExitUsage};
        }
        area = host::HostRect{static_cast<std::int16_t>(s.top), static_cast<std::int16_t>(s.left),
                              static_cast<std::int16_t>(s.top + s.height), static_cast<std::int16_t>(s.left + s.width)};
    }
    if (area.right - area.left < kMinimumSide || area.bottom - area.top < kMinimumSide) {
        Complain("the image or selection is too small: Corvelle paints areas of at least 4 by 4 pixels.");
        return {kExitFailed};
    }
    const std::uint32_t imageArea = static_cast<std::uint32_t>(image.width) * static_cast<std::uint32_t>(image.height);
    BlockResult block = BuildParameterBlock(options, imageArea);
    if (!block.ok) {
        Complain(block.error);
        return {kExitFailed};
    }

    if (!options.freeMemory)
        LimitBandMemory(block, imageArea, area);
    filterhost::HostOptions hostOptions;
    hostOptions.input = filterhost::HostOptions::Input::InPlace;
    hostOptions.rowPadding = 0;
    filterhost::FilterHost host(&ENTRYPOINT, hostOptions);
    host.SetImage(std::move(image));
    host.SetSelection(area);
    host.SetParameters(block.bytes.data(), block.bytes.size());
    host.SetAbortCheck([] { return CancelRequested(); });

    std::unique_ptr<ProgressBar> bar;
    if (!label.empty())
        bar = std::make_unique<ProgressBar>(label);
    const double height = area.bottom - area.top;
    // The painting pass starts again at the top, after the stroke pass, and
    // reports its rows.
    int previousTop = -1;
    bool painting = false;
    host.OnProgress([&](std::int32_t done, std::int32_t total) {
        if (bar && total > 0)
            bar->Update((painting ? 0.5 : 0.0) + 0.5 * done / total, painting ? "painting" : "strokes");
    });
    host.OnContinue([&](int) {
        const host::HostRect& band = host.Record().inRect;
        if (band.bottom <= band.top)
            return;
        painting = painting || band.top < previousTop;
        previousTop = band.top;
        if (bar && painting)
            bar->Update(0.5 + 0.5 * (band.top - area.top) / height, "painting");
    });
    SetPaintingThreads(options.threads.value_or(0));
    filterhost::RunReport report = host.Run();
    if (bar)
        bar->Finish();
    image = host.TakeImage();
    if (CancelRequested()) {
        Complain("cancelled; nothing was written.");
        return {kExitCancelled};
    }
    if (report.result != 0) {
        Complain("the plug-in stopped with result " + std::to_string(report.result) + ".");
        return {kExitFailed};
    }
    return {kExitOk};
}

}  // namespace cli
