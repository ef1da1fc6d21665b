#include "cli/Render.h"

#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/ProgressBar.h"
#include "cli/StyleSource.h"
#include "host/EntryPoint.h"

#include <memory>

namespace cli {
namespace {

constexpr int kMinimumSide = 4;

bool SelectionInside(const Selection& selection, const filterhost::RgbImage& image)
{
    return selection.left + selection.width <= image.width && selection.top + selection.height <= image.height;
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

    filterhost::FilterHost host(&ENTRYPOINT);
    host.SetImage(std::move(image));
    host.SetSelection(area);
    host.SetParameters(block.bytes.data(), block.bytes.size());
    host.SetAbortCheck([] { return CancelRequested(); });

    std::unique_ptr<ProgressBar> bar;
    if (!label.empty())
        bar = std::make_unique<ProgressBar>(label);
    const double height = area.bottom - area.top;
    host.OnProgress([&](std::int32_t done, std::int32_t total) {
        if (bar && total > 0)
            bar->Update(0.5 * done / total, "strokes");
    });
    // The painting pass starts again at the top, after the stroke pass.
    int previousTop = -1;
    bool painting = false;
    host.OnContinue([&](int) {
        const host::HostRect& band = host.Record().inRect;
        if (band.bottom <= band.top)
            return;
        painting = painting || band.top < previousTop;
        previousTop = band.top;
        if (bar && painting)
            bar->Update(0.5 + 0.5 * (band.top - area.top) / height, "painting");
    });
    filterhost::RunReport report = host.Run();
    if (bar)
        bar->Finish();
    image = host.Image();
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
