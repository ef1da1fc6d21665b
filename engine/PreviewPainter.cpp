/*
 * Paints strokes over a region of the after-screen, either on the calling thread or split by rows
 * among workers. PaintPreview fixes the sequence: layout fills the context's stroke list, the
 * attribute pass marks culled strokes and orders the list, then the background is written and the
 * strokes go on top. Both painting paths walk that one list and skip culled entries, so culling
 * and ordering must be finished before either starts. An estimate of the covered pixels picks the
 * path, and the worker pool stays in the context's apply state for later previews.
 */
#include "engine/PreviewPainter.h"

#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Rasterizer.h"
#include "engine/RectGeometry.h"
#include "engine/StrokeAttributes.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"
#include "host/memory/Handles.h"
#include "platform/Platform.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::int32_t kMinimumDensity = 1;
constexpr std::int32_t kBytesPerPixel = 4;
constexpr double kScaleUnit = 1.0 / 255.0;
constexpr std::uint8_t kUnderCoverage = 255;
// A preview is shared out among workers when its strokes cover the region
// about this many pixels over (below it, waking the workers costs more than
// they save), each worker taking at least this many rows.
constexpr double kSharedPreviewPixels = 4.0e6;
constexpr std::int32_t kLeastRowsPerWorker = 16;

// Calls the host's abort procedure so that it can serve its windows.
class HostPoller {
public:
    // The clock starts at construction, so a rarely polling painter makes its first call only
    // after a full interval has passed.
    HostPoller(PollRate rate, host::AbortProc abort) : mRate(rate), mAbort(abort), mLast(platform::TickCount()) {}

    void BetweenStrokes()
    {
        if (!mAbort)
            return;
        if (mRate == PollRate::Rarely) {
            const std::uint32_t now = platform::TickCount();
            // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFFE to 3 it
            // is still 5, which is enough to poll.
            if (now - mLast < kRarePollMilliseconds)
                return;
            mLast = now;
        }
        mAbort();
    }

private:
    PollRate mRate;
    host::AbortProc mAbort;
    std::uint32_t mLast;
};

// The before-screen as the attribute stage's source: its origin is the
// region's top-left corner, so column x of the area is screen column
// x - band.left. Strokes read their colour there and measure edges within
// the region only.
SampleSource SourceOf(const PreviewPixels& before, const QDRect& band)
{
    SampleSource source{before.pixels, before.rowBytes, kBytesPerPixel, before.width,
                        before.height, band.top, SampleOrder::BlueGreenRed};
    source.firstColumn = band.left;
    return source;
}

void ComputeAttributes(PaintingContext& painting, const PreviewPixels& before, const QDRect& band, std::int32_t width, std::int32_t height)
{
    const SampleSource source = SourceOf(before, band);
    StrokeList& strokes = painting.gStrokes;
    for (std::int32_t index = 0; index < strokes.count; ++index) {
        StrokeEntry& stroke = strokes.entries[index];
        ComputeStrokeAttributes(painting, stroke, source, width, height);
        // The bounds run for every stroke: their top orders the list.
        const bool meets = StrokeBounds(painting, stroke, band);
        // Culled strokes stay in the list with this flag set, so whatever walks the list to paint
        // or estimate has to test it.
        stroke.culled = (stroke.scale == 0 || !meets) ? 1 : 0;
        stroke.raster = nullptr;
    }
    if (painting.gEngineValues.orderedLayering)
        SortStrokesByTop(strokes);
    else
        ShuffleStrokes(painting);
}

std::uint8_t* Row(const PreviewPixels& screen, std::int32_t row)
{
    // Widening before the multiplication keeps a large row offset from overflowing 32 bits where
    // pointers are wider.
    return screen.pixels + static_cast<std::ptrdiff_t>(row) * screen.rowBytes;
}

// The after-screen before any stroke: the background colour or the
// before-screen, and every coverage byte at its starting value.
void PaintBackground(const EngineValues& values, const PreviewPixels& before, const PreviewPixels& after, std::int32_t width, std::int32_t height)
{
    const std::uint8_t coverage = values.underMode ? kUnderCoverage : 0;
    for (std::int32_t row = 0; row < height; ++row) {
        std::uint8_t* target = Row(after, row);
        const std::uint8_t* source = Row(before, row);
        for (std::int32_t column = 0; column < width; ++column) {
            std::uint8_t* pixel = target + column * kBytesPerPixel;
            if (values.paintOnBackground == 1) {
                // The background colour is stored red first and the screen blue first, hence the
                // reversed indices.
                pixel[0] = values.backgroundRGB[2];
                pixel[1] = values.backgroundRGB[1];
                pixel[2] = values.backgroundRGB[0];
            } else {
                const std::uint8_t* under = source + column * kBytesPerPixel;
                pixel[0] = under[0];
                pixel[1] = under[1];
                pixel[2] = under[2];
            }
            pixel[3] = coverage;
        }
    }
}

// Prepares the raster state for one stroke, with the same scale on both axes: a stored scale of
// 255 gives 1.0 and 51 gives 0.2. On false the callers skip the stroke and carry on.
bool Begin(const PaintingContext& painting, const StrokeEntry& stroke, StrokeRaster& raster)
{
    const double scale = stroke.scale * kScaleUnit;
    return BeginStroke(painting, &raster, stroke.angleIndex, scale, scale, stroke.x, stroke.y);
}

// Every stroke in list order, whole, on this thread.
Result PaintStrokesInTurn(PaintingContext& painting, const PreviewPixels& after, const QDRect& band,
                          const PreviewTarget& target)
{
    // One raster state serves all strokes in turn, so its allocation is the only one made here and
    // can fail before any stroke is painted.
    auto* raster = reinterpret_cast<StrokeRaster*>(NewPtrClear(sizeof(StrokeRaster)));
    if (!raster)
        return Result::kOutOfMemory;
    HostPoller poller(target.poll, target.abort);
    StrokeList& strokes = painting.gStrokes;
    for (std::int32_t index = 0; index < strokes.count; ++index) {
        // Polling comes before the culled test, so a long run of culled strokes still lets the
        // host be served.
        poller.BetweenStrokes();
        StrokeEntry& stroke = strokes.entries[index];
        if (stroke.culled || !Begin(painting, stroke, *raster))
            continue;
        stroke.raster = raster;
        PaintWholeStroke(painting, stroke, after.pixels, band, after.rowBytes);
        // The entry borrows the raster only while it is painted; clearing it here leaves no entry
        // pointing at memory disposed below.
        stroke.raster = nullptr;
    }
    DisposePtr(raster);
    return Result::kNoError;
}

// About how many pixels the strokes' boxes cover inside the region.
double CoveredPixels(const PaintingContext& painting, const QDRect& band)
{
    const BrushImage* brush = painting.gBrushImage;
    // A zero estimate keeps the caller on the single-thread path.
    if (!brush)
        return 0.0;
    const double regionPixels = static_cast<double>(rects::Width(band)) * rects::Height(band);
    const double brushPixels = static_cast<double>(brush->width) * brush->height;
    double covered = 0.0;
    const StrokeList& strokes = painting.gStrokes;
    for (std::int32_t index = 0; index < strokes.count; ++index) {
        const StrokeEntry& stroke = strokes.entries[index];
        if (stroke.culled)
            continue;
        const double scale = stroke.scale * kScaleUnit;
        // The scale counts twice, once per side: a 200 x 100 brush at stored scale 51 adds 20000 x
        // 0.04 = 800 pixels. The cap stops a brush larger than the region from counting pixels
        // outside it.
        covered += std::min(brushPixels * scale * scale, regionPixels);
    }
    return covered;
}

// The same strokes in the same order, each worker painting them over its
// own slice of the region's rows. The host's abort procedure is polled on
// this thread meanwhile. kNoError, or kOutOfMemory when a worker failed.
Result PaintStrokesShared(const PaintingContext& painting, WorkerPool& workers, const PreviewPixels& after,
                          const QDRect& band, const PreviewTarget& target)
{
    const std::int32_t rows = rects::Height(band);
    // With 100 rows and 8 workers this gives 100 / 16 = 6 slices; workers 6 and 7 then return at
    // once.
    const std::int32_t slices =
        std::max<std::int32_t>(1, std::min<std::int32_t>(workers.Size(), rows / kLeastRowsPerWorker));
    const StrokePainter painter = WholeStrokePainter(painting);
    const StrokeList& strokes = painting.gStrokes;
    const auto task = [&](std::int32_t worker) {
        if (worker >= slices)
            return;
        QDRect slice = band;
        // A slice's bottom is computed by the same formula as the next one's top, so slices
        // neither overlap nor leave gaps and no two workers write the same row. For 100 rows in 6
        // slices the edges fall at 0, 16, 33, 50, 66, 83 and 100.
        slice.top = static_cast<std::int16_t>(band.top + rows * worker / slices);
        slice.bottom = static_cast<std::int16_t>(band.top + rows * (worker + 1) / slices);
        // Slice rows are in filter-area coordinates while the screen begins at band.top, so that
        // offset is taken off.
        std::uint8_t* output = Row(after, slice.top - band.top);
        for (std::int32_t index = 0; index < strokes.count; ++index) {
            const StrokeEntry& stroke = strokes.entries[index];
            // Each worker keeps its own raster state and leaves the shared stroke entries
            // unwritten.
            StrokeRaster raster;
            if (stroke.culled || !Begin(painting, stroke, raster))
                continue;
            // A stroke beginning above the slice is advanced to the slice's first row: from row 10
            // to a slice at 33, 23 rows are skipped.
            if (raster.row < slice.top)
                SkipStrokeRows(raster, slice.top - raster.row);
            PaintWholeStroke(painter, PaintOf(stroke), raster, output, slice, after.rowBytes);
        }
    };
    HostPoller poller(target.poll, target.abort);
    // Polls come from the callback here, not from the stroke loop, so PollRate::EveryStroke means
    // a call on each callback.
    const TaskOutcome outcome = workers.Run(ParallelStep::Preview, task,
                                            std::chrono::milliseconds(kRarePollMilliseconds),
                                            [&] { poller.BetweenStrokes(); });
    return outcome == TaskOutcome::Completed ? Result::kNoError : Result::kOutOfMemory;
}

// Returns the kept pool, replacing it when the requested size differs. Null, for fewer than two
// threads or when no pool could be started, sends the caller to the single-thread path.
WorkerPool* PreviewWorkers(PaintingContext& painting, std::int32_t threads)
{
    ApplyState& apply = painting.gApply;
    if (threads < 2)
        return nullptr;
    if (!apply.workers || apply.workers->Size() != threads)
        apply.workers = WorkerPool::Start(threads);
    return apply.workers.get();
}

}  // namespace

Result PaintPreview(PaintingContext& painting, const PreviewPixels& before, const PreviewPixels& after,
                    const PreviewTarget& target)
{
    const QDRect relative = rects::RelativeTo(target.region, target.filter);
    const std::int32_t width = rects::Width(target.filter);
    // The height grows to take in a region that reaches below the filter rectangle.
    const std::int32_t height = std::max<std::int32_t>(rects::Height(target.filter), relative.bottom);

    if (painting.gParams.density < kMinimumDensity) {
        ReleaseStrokes(painting.gStrokes);
        // The background pass reads the engine values even when no stroke is laid out, so they are
        // derived on this path too.
        DeriveEngineValues(painting.gParams, painting.gEngineValues);
    } else {
        const Result laidOut =
            LayoutStrokes(painting, width, height, painting.gParams.density, &relative, target.callResult);
        if (Failed(laidOut))
            return laidOut;
    }

    // The region's pixels that both screens hold.
    const std::int32_t columns = std::min({rects::Width(relative), before.width, after.width});
    const std::int32_t rows = std::min({rects::Height(relative), before.height, after.height});
    // Nothing in common between region and screens counts as success and leaves the after-screen
    // untouched.
    if (columns <= 0 || rows <= 0)
        return Result::kNoError;
    QDRect band = relative;
    // The narrowing cannot lose anything, because columns is at most the region's own width; the
    // same holds for rows below.
    band.right = static_cast<std::int16_t>(band.left + columns);
    band.bottom = static_cast<std::int16_t>(band.top + rows);

    // Attributes take the size of the whole filter area, whereas the background takes only the
    // clipped pixel counts.
    ComputeAttributes(painting, before, band, width, height);
    PaintBackground(painting.gEngineValues, before, after, columns, rows);
    if (painting.gStrokes.count <= 0)
        return Result::kNoError;
    // A 1000 x 800 region needs the equivalent of five full coverings to be shared. The row test
    // guarantees enough rows for two slices.
    if (CoveredPixels(painting, band) >= kSharedPreviewPixels && rows >= 2 * kLeastRowsPerWorker) {
        if (WorkerPool* workers = PreviewWorkers(painting, target.threads))
            return PaintStrokesShared(painting, *workers, after, band, target);
    }
    return PaintStrokesInTurn(painting, after, band, target);
}
