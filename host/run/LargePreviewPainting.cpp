// The Large Preview is painted by the final rendering's own engine: its
// first step lays out the strokes, its first pass computes their attributes
// over the whole fetched picture in one band (the edge measure reads the
// whole picture, as it does at any band height) and the painting order is
// computed; then the region's rows and columns alone are painted from a
// snapshot. The engine's module-wide state is lent for the preparation and
// given back afterwards.
#include "host/run/LargePreviewPainting.h"

#include "engine/ApplyState.h"
#include "engine/BandRenderer.h"
#include "engine/BrushImage.h"
#include "engine/EngineState.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StrokeList.h"
#include "engine/RegionPainting.h"
#include "host/run/FinalRendering.h"
#include "host/run/PaintingThreads.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::int32_t kBytesPerPixel = 3;
constexpr std::int32_t kPictureBytesPerPixel = 4;

// The editor's engine state while the Large Preview paints, put back on
// destruction. The painting starts from a fresh apply state that borrows
// the run's workers, if it has any.
class LentEngineState {
public:
    LentEngineState()
        : mRecord(gFilterRecord), mResult(gResult), mApply(std::move(gApply)), mValues(gEngineValues),
          mRand(RandState()), mBrushImage(gBrushImage), mStrokes(gStrokes), mBrushRun(gBrushImageRun)
    {
        gApply = ApplyState{};
        gApply.workers = std::move(mApply.workers);
        gBrushImage = nullptr;
        gStrokes = StrokeList{};
    }
    ~LentEngineState()
    {
        std::unique_ptr<WorkerPool> workers = std::move(gApply.workers);
        ReleaseApply();
        DisposeBrushImage();
        gStrokes = mStrokes;
        gBrushImage = mBrushImage;
        gBrushImageRun = mBrushRun;
        SeedRand(mRand);
        gEngineValues = mValues;
        gApply = std::move(mApply);
        gApply.workers = std::move(workers);
        gResult = mResult;
        gFilterRecord = mRecord;
    }
    LentEngineState(const LentEngineState&) = delete;
    LentEngineState& operator=(const LentEngineState&) = delete;

private:
    host::FilterRecord* mRecord;
    std::int16_t mResult;
    ApplyState mApply;
    EngineValues mValues;
    std::uint32_t mRand;
    BrushImage* mBrushImage;
    StrokeList mStrokes;
    BrushImageRun mBrushRun;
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
Result OrderStrokes(const WholeImage& source)
{
    const ApplyStart start = StartApply(source.width, source.height, gParams.density, PaintingThreads());
    if (start.outcome != ApplyStartOutcome::Started)
        return Result::kOutOfMemory;
    const HostCallbacks none{nullptr, nullptr};
    // The first pass only reads its input.
    BandDescriptor input = DescribeBand(0, source.height, const_cast<std::uint8_t*>(source.Row(0)),
                                        source.RowBytes(), source.width, 0);
    const BandScan scan = ScanBand(input, AreaOf(source), source.width, source.height, none);
    if (Failed(scan.result))
        return scan.result;
    const Result ordered = EndFirstPass(AreaOf(source), none);
    return Failed(ordered) ? Result::kOutOfMemory : Result::kNoError;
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

Result PrepareLargePreview(const WholeImage& source, LargePreviewPlan& plan)
{
    plan.snapshot.reset();
    if (!gFilterRecord || source.state != WholeImage::State::Complete || source.width < 1 || source.height < 1)
        return Result::kStopped;

    LentEngineState lent;
    // Apply's brush image: the final rendering sizes it for the style's
    // largest stroke.
    gApply.finalRendering = true;
    ShareRunWithBrushImage();
    if (gBrushScreen && (Failed(CreateBrushImage(gBrushScreen).code) || !gBrushImage || !gBrushImage->pixels))
        return Result::kOutOfMemory;
    const Result ordered = OrderStrokes(source);
    if (Failed(ordered))
        return ordered;
    plan.snapshot = RegionSnapshot::Take(std::move(gApply.order), AreaOf(source));
    plan.threads = PaintingThreads();
    return plan.snapshot ? Result::kNoError : Result::kOutOfMemory;
}

Result PaintLargePreviewRegion(const LargePreviewPlan& plan, const WholeImage& source, const QDRect& region,
                               const std::atomic<bool>& cancel, LargePreviewPicture& picture)
{
    picture.region = Clipped(region, source);
    picture.pixels.assign(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height())
                              * kPictureBytesPerPixel,
                          0);
    if (!plan.snapshot || source.state != WholeImage::State::Complete || picture.pixels.empty())
        return Result::kStopped;
    std::vector<std::uint8_t> painted;
    const Result outcome = PaintRegion(*plan.snapshot, source.Row(0), source.RowBytes(), picture.region,
                                       plan.threads, cancel, painted);
    if (Failed(outcome))
        return outcome;
    StorePicture(painted, picture);
    return Result::kNoError;
}

Result PaintLargePreview(const WholeImage& source, const QDRect& region, LargePreviewPicture& picture)
{
    LargePreviewPlan plan;
    const Result prepared = PrepareLargePreview(source, plan);
    if (Failed(prepared)) {
        picture.region = Clipped(region, source);
        picture.pixels.assign(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height())
                                  * kPictureBytesPerPixel,
                              0);
        return prepared;
    }
    const std::atomic<bool> never{false};
    return PaintLargePreviewRegion(plan, source, region, never, picture);
}
