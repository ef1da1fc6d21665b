// The Large Preview is painted by the final rendering's own engine: its
// first step lays out the strokes, its first pass computes their attributes
// over the whole fetched picture in one band (the edge measure reads the
// whole picture, as it does at any band height) and the painting order is
// computed; then the region's rows and columns alone are painted from a
// snapshot. The preparation paints in a context of its own, so the
// editor's painting is never touched.
#include "host/run/LargePreviewPainting.h"

#include "engine/ApplyState.h"
#include "engine/BandRenderer.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StrokeList.h"
#include "engine/WorkerPool.h"
#include "engine/RegionPainting.h"
#include "host/run/FinalRendering.h"
#include "host/run/PaintingThreads.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"

#include <algorithm>
#include <optional>
#include <cstring>
#include <utility>

namespace {

constexpr std::int16_t kStopped = 1;
constexpr std::int16_t kOutOfMemory = -108;
constexpr std::int32_t kBytesPerPixel = 3;
constexpr std::int32_t kPictureBytesPerPixel = 4;
constexpr std::int16_t kNoError = 0;

// The run's brush offscreen lent to the Large Preview's painting while it
// builds its brush image: the run keeps owning it.
class LentBrushScreen {
public:
    LentBrushScreen(PaintingContext& preview, GraphicsPort* screen) : mPreview(preview)
    {
        mPreview.gBrushScreen = screen;
    }
    ~LentBrushScreen() { mPreview.gBrushScreen = nullptr; }
    LentBrushScreen(const LentBrushScreen&) = delete;
    LentBrushScreen& operator=(const LentBrushScreen&) = delete;

private:
    PaintingContext& mPreview;
};

QDRect Clipped(const QDRect& region, const WholeImage& source)
{
    QDRect clipped = region;
    clipped.left = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.left, 0, source.width));
    clipped.right = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.right, clipped.left, source.width));
    clipped.top = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.top, 0, source.height));
    clipped.bottom = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.bottom, clipped.top, source.height));
    return clipped;
}

QDRect AreaOf(const WholeImage& source)
{
    return QDRect{0, 0, static_cast<std::int16_t>(source.height), static_cast<std::int16_t>(source.width)};
}

// The first step and the first pass of an apply over the fetched picture,
// with no host to ask: the strokes laid out and given their attributes, and
// the painting order computed.
std::int16_t OrderStrokes(PaintingContext& preview, const WholeImage& source)
{
    const ApplyStart start =
        StartApply(preview, source.width, source.height, preview.gParams.density, PaintingThreads());
    if (start.outcome != ApplyStartOutcome::Started)
        return kOutOfMemory;
    const HostCallbacks none{nullptr, nullptr};
    // The first pass only reads its input.
    BandDescriptor input = DescribeBand(0, source.height, const_cast<std::uint8_t*>(source.Row(0)),
                                        source.RowBytes(), source.width, 0);
    const BandScan scan = ScanBand(preview, input, AreaOf(source), source.width, source.height, none);
    if (scan.result != kNoError)
        return scan.result;
    const std::int16_t ordered = EndFirstPass(preview, AreaOf(source), none);
    return ordered == kNoError ? kNoError : kOutOfMemory;
}

// The painted rows, red, green, blue, into the picture's blue, green, red, 0.
void StorePicture(const std::vector<std::uint8_t>& painted, LargePreviewPicture& picture)
{
    const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    const std::uint8_t* from = painted.data();
    std::uint8_t* to = picture.pixels.data();
    for (std::size_t i = 0; i < pixels; ++i, from += kBytesPerPixel, to += kPictureBytesPerPixel) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = 0;
    }
}

}  // namespace

LargePreviewPlan::LargePreviewPlan() = default;
LargePreviewPlan::~LargePreviewPlan() = default;
LargePreviewPlan::LargePreviewPlan(LargePreviewPlan&&) noexcept = default;
LargePreviewPlan& LargePreviewPlan::operator=(LargePreviewPlan&&) noexcept = default;

std::int16_t PrepareLargePreview(const WholeImage& source, LargePreviewPlan& plan)
{
    const RunState& run = Run();
    plan.snapshot.reset();
    if (!run.gFilterRecord || source.state != WholeImage::State::Complete || source.width < 1 || source.height < 1)
        return kStopped;

    // A painting of its own, starting from the editor's style, engine values
    // and generator as they stand; the editor's painting is left as it is.
    PaintingContext preview;
    preview.gParams = run.painting.gParams;
    preview.gEngineValues = run.painting.gEngineValues;
    preview.random = run.painting.random;
    // Apply's brush image: the final rendering sizes it for the style's
    // largest stroke.
    preview.gApply.finalRendering = true;
    preview.gBrushImageRun = BrushImageRun{HostImageArea(), BrushImageUse::Rendering};
    if (GraphicsPort* screen = run.painting.gBrushScreen) {
        const LentBrushScreen lent(preview, screen);
        if (CreateBrushImage(preview, screen).code != 0 || !preview.gBrushImage || !preview.gBrushImage->pixels)
            return kOutOfMemory;
    }
    // Workers of its own, failing the step the run's are set to fail (a
    // seam for tests).
    preview.gApply.workers = WorkerPool::Start(PaintingThreads());
    if (preview.gApply.workers && run.painting.gApply.workers)
        if (const std::optional<ParallelStep> failing = run.painting.gApply.workers->FailingStep())
            preview.gApply.workers->FailStep(*failing);
    const std::int16_t ordered = OrderStrokes(preview, source);
    if (ordered != kNoError)
        return ordered;
    plan.snapshot = RegionSnapshot::Take(preview, std::move(preview.gApply.order), AreaOf(source));
    plan.threads = PaintingThreads();
    return plan.snapshot ? kNoError : kOutOfMemory;
}

std::int16_t PaintLargePreviewRegion(const LargePreviewPlan& plan, const WholeImage& source, const QDRect& region,
                                     const std::atomic<bool>& cancel, LargePreviewPicture& picture)
{
    picture.region = Clipped(region, source);
    picture.pixels.assign(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height())
                              * kPictureBytesPerPixel,
                          0);
    if (!plan.snapshot || source.state != WholeImage::State::Complete || picture.pixels.empty())
        return kStopped;
    std::vector<std::uint8_t> painted;
    const RegionOutcome outcome = PaintRegion(*plan.snapshot, source.Row(0), source.RowBytes(), picture.region,
                                              plan.threads, cancel, painted);
    if (outcome == RegionOutcome::Cancelled)
        return kStopped;
    if (outcome == RegionOutcome::OutOfMemory)
        return kOutOfMemory;
    StorePicture(painted, picture);
    return kNoError;
}

std::int16_t PaintLargePreview(const WholeImage& source, const QDRect& region, LargePreviewPicture& picture)
{
    LargePreviewPlan plan;
    const std::int16_t prepared = PrepareLargePreview(source, plan);
    if (prepared != kNoError) {
        picture.region = Clipped(region, source);
        picture.pixels.assign(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height())
                                  * kPictureBytesPerPixel,
                              0);
        return prepared;
    }
    const std::atomic<bool> never{false};
    return PaintLargePreviewRegion(plan, source, region, never, picture);
}
