#include "engine/BandRenderer.h"

#include "engine/ApplyState.h"
#include "engine/AttributeBatch.h"
#include "engine/BrushImage.h"
#include "engine/EdgeField.h"
#include "engine/PaintingContext.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Rasterizer.h"
#include "engine/RowShares.h"
#include "engine/StrokeAttributes.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"
#include "platform/Platform.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr int kBytesPerPixel = 3;
constexpr double kUsableMemoryShare = 0.6;

// The painting memory of the workers beyond the first may take this much
// (16 MB less room for the threads' own stacks), and a quarter of what an
// apply with one worker holds at the least besides, so that an apply with
// all workers stays within a quarter more than with one, plus 16 MB.
constexpr std::int64_t kSpareWorkerBytes = 15 * 1024 * 1024;

// Rows of `width` three-byte pixels that 60 percent of the memory left after
// the stroke list can hold, never more than the filter's height less two. A
// filter rectangle that a host emptied after start holds no row: 0, so that
// the apply stops with the message instead of dividing by its width.
std::int64_t BandHeight(std::int32_t width, std::int32_t height, std::int32_t density)
{
    if (width < 1 || height < 1)
        return 0;
    const std::int64_t need = EstimateMemory(density, ActiveStrokes::Included, width, height);
    const std::uint64_t free = platform::FreePhysicalMemory();
    if (need < 0 || free < static_cast<std::uint64_t>(need))
        return 0;
    const std::uint64_t rows = (free - static_cast<std::uint64_t>(need)) / (3ull * static_cast<std::uint64_t>(width));
    const auto bandHeight = static_cast<std::int64_t>(static_cast<double>(rows) * kUsableMemoryShare);
    return bandHeight > height ? height - 2 : bandHeight;
}

// A stroke the first pass never computes keeps its place in the list (the
// sort by top is not stable, so removing it would move others) but is never
// painted.
void Cull(StrokeEntry& stroke)
{
    stroke.culled = 1;
    stroke.raster = nullptr;
}

bool CentreOutside(const StrokeEntry& stroke, std::int32_t width, std::int32_t height)
{
    return stroke.x < 0 || stroke.x > width || stroke.y < 0 || stroke.y > height;
}

// As many workers as the memory rule lets paint (at least one), each with
// room for the most strokes that cross one row. What an apply over `area`
// holds at the least: the stroke list, the painting order, one worker's
// memory, and the host's pixels of the filter rectangle and of one band's
// input and output.
Result ReserveWorkerMemory(PaintingContext& painting, const QDRect& area)
{
    ApplyState& apply = painting.gApply;
    const std::int32_t mostActive = apply.order.MostActive();
    const std::int64_t perWorker = RowWorker::BytesFor(mostActive);
    const std::int64_t rowBytes = static_cast<std::int64_t>(area.right) * kBytesPerPixel;
    const std::int64_t bandRows = apply.firstBand.bottom - apply.firstBand.top;
    const std::int64_t held = static_cast<std::int64_t>(painting.gStrokes.capacity) * static_cast<std::int64_t>(sizeof(StrokeEntry))
        + apply.order.Bytes() + perWorker + rowBytes * area.bottom + 2 * rowBytes * bandRows;
    const std::int64_t spare = kSpareWorkerBytes + held / 4;
    const std::int64_t allowed = 1 + spare / perWorker;
    const std::int32_t wanted = static_cast<std::int32_t>(std::min<std::int64_t>(apply.workers->Size(), allowed));
    apply.rowWorkers.reset(new RowWorker[static_cast<std::size_t>(wanted)]);
    apply.paintingWorkers = 0;
    while (apply.paintingWorkers < wanted && apply.rowWorkers[apply.paintingWorkers].Reserve(mostActive))
        ++apply.paintingWorkers;
    return apply.paintingWorkers > 0 ? Result::kNoError : Result::kOutOfMemory;
}

}  // namespace

RowStart RowStartOfStyle(const EngineValues& values)
{
    RowStart start{};
    start.coverage = values.underMode ? 255 : 0;
    start.paintOnBackground = values.paintOnBackground != 0;
    start.background[0] = values.backgroundRGB[2];
    start.background[1] = values.backgroundRGB[1];
    start.background[2] = values.backgroundRGB[0];
    return start;
}

BandDescriptor DescribeBand(std::int32_t top, std::int32_t bottom, void* pixels, std::int32_t rowBytes,
                            std::int32_t width, std::int32_t origin)
{
    BandDescriptor band{};
    band.rowBytes = rowBytes;
    band.width = width;
    band.rows = bottom - top;
    band.lastColumn = band.width - 1;
    band.lastRow = top - origin + band.rows - 1;
    band.pixels = static_cast<std::uint8_t*>(pixels);
    return band;
}

bool IsUsable(const BandDescriptor& band)
{
    return band.pixels && band.rows > 0 && band.width > 0
        && static_cast<std::int64_t>(band.rowBytes) >= static_cast<std::int64_t>(band.width) * kBytesPerPixel;
}

ApplyStart StartApply(PaintingContext& painting, std::int32_t width, std::int32_t height, std::int32_t density,
                      std::int32_t threads)
{
    ApplyState& apply = painting.gApply;
    const std::int64_t bandHeight = BandHeight(width, height, density);
    if (bandHeight < 1)
        return {ApplyStartOutcome::NoMemoryForBands, 0};
    // A brush whose image could not be made (memory ran out when a run
    // without the dialog installed it) would paint nothing and report
    // success: the run stops as the dialog's apply does.
    if (density > 0 && painting.gBrushScreen && !(painting.gBrushImage && painting.gBrushImage->pixels))
        return {ApplyStartOutcome::NoBrushImage, 0};
    apply.finalRendering = true;
    apply.engineInitialised = true;
    if (!apply.workers || apply.workers->Size() != threads)
        apply.workers = WorkerPool::Start(threads);
    if (!apply.workers)
        return {ApplyStartOutcome::NoWorkers, 0};
    if (density > 0) {
        const Result laidOut =
            LayoutStrokes(painting, width, height, density, nullptr, Result::kNoError, apply.workers.get());
        if (laidOut == Result::kOutOfMemory)
            return {ApplyStartOutcome::WorkerFailed, 0};
        if (Failed(laidOut))
            return {ApplyStartOutcome::NoStrokeList, 0};
    } else {
        DeriveEngineValues(painting.gParams, painting.gEngineValues);
        ReleaseStrokes(painting.gStrokes);
    }
    return {ApplyStartOutcome::Started, static_cast<std::int32_t>(bandHeight)};
}

std::int32_t FirstPassMargin(const PaintingContext& painting, std::int32_t density)
{
    if (density <= 0 || !painting.gEngineValues.edgeNeeded)
        return 0;
    return EdgeReach(painting.gEngineValues.edgeRadius);
}

BandScan ScanBand(PaintingContext& painting, const BandDescriptor& input, const QDRect& area, std::int32_t width, std::int32_t height,
                  const HostCallbacks& callbacks)
{
    const std::int32_t last = input.lastRow;
    const std::int32_t first = last - input.rows + 1;
    StrokeList& list = painting.gStrokes;
    if (list.current >= list.count)
        return {0, Result::kNoError};
    if (list.entries[list.current].y > last)
        return {list.entries[list.current].y - last, Result::kNoError};
    while (list.current < list.count && list.entries[list.current].y < first)
        Cull(list.entries[list.current++]);

    // The colour is read in the band, the edge measure also in its margin.
    const SampleSource source{input.pixels - static_cast<std::ptrdiff_t>(input.rowsAbove) * input.rowBytes,
                              input.rowBytes,
                              kBytesPerPixel,
                              input.width,
                              input.rows + input.rowsAbove + input.rowsBelow,
                              first - input.rowsAbove,
                              SampleOrder::RedGreenBlue};
    // The host is asked and told stroke by stroke, and every stroke's random
    // numbers are drawn, in the pass's order here; the workers compute the
    // strokes a batch at a time.
    AttributeBatch batch(painting, painting.gApply.workers.get(), source, area, width, height);
    while (list.current < list.count && list.entries[list.current].y <= last) {
        if (callbacks.AbortRequested())
            return {0, Result::kStopped};
        callbacks.Progress(list.current, list.count);
        StrokeEntry& stroke = list.entries[list.current];
        if (CentreOutside(stroke, width, height))
            stroke.culled = 1;
        else
            batch.Add(list, list.current);
        stroke.raster = nullptr;
        ++list.current;
        if (batch.Full() && Failed(batch.Finish(list)))
            return {0, Result::kOutOfMemory};
    }
    if (Failed(batch.Finish(list)))
        return {0, Result::kOutOfMemory};
    return {list.current < list.count ? list.entries[list.current].y - last : 1, Result::kNoError};
}

Result EndFirstPass(PaintingContext& painting, const QDRect& area, const HostCallbacks& callbacks)
{
    StrokeList& strokes = painting.gStrokes;
    ApplyState& apply = painting.gApply;
    // Strokes below every band the first pass reached were never given
    // attributes: they must not be painted.
    for (std::int32_t i = strokes.current; i < strokes.count; ++i)
        Cull(strokes.entries[i]);
    if (Failed(SortStrokesByTop(strokes, apply.workers.get())))
        return Result::kOutOfMemory;
    CancelPoll cancel(callbacks);
    const Layering layering = painting.gEngineValues.orderedLayering ? Layering::Ordered : Layering::Random;
    const Result ordered = apply.order.Compute(strokes, StrokeFrameOf(painting), painting.random, area.bottom,
                                               layering, cancel, apply.workers.get());
    if (Failed(ordered))
        return ordered;
    return ReserveWorkerMemory(painting, area);
}

Result PaintBand(PaintingContext& painting, const BandDescriptor& input, const BandDescriptor& output,
                 const QDRect& area, const HostCallbacks& callbacks)
{
    ApplyState& apply = painting.gApply;
    const std::int32_t firstRow = input.lastRow - input.rows + 1;
    const std::int32_t totalRows = area.bottom;
    if (!apply.workers || apply.paintingWorkers < 1)
        return Result::kOutOfMemory;
    if (firstRow == 0)
        callbacks.Progress(0, totalRows);

    const BandWork work{&painting.gStrokes, &apply.order, BandRowPainter(painting),
                        RowStartOfStyle(painting.gEngineValues), area, input, output, firstRow,
                        StrokeFrameOf(painting)};
    const std::int32_t workers = apply.paintingWorkers;
    RowShares shares(input.rows, workers);
    std::atomic<bool> stop{false};
    std::atomic<bool> outOfRoom{false};
    RowCount rows;
    rows.wake = apply.workers.get();
    const auto task = [&](std::int32_t worker) {
        if (worker >= workers)
            return;
        RowsOutcome outcome = RowsOutcome::Stopped;
        try {
            outcome = apply.rowWorkers[worker].PaintShare(work, shares, worker, firstRow, stop, rows);
        } catch (...) {
            // The band fails with this worker: the others stop too.
            stop = true;
            throw;
        }
        if (outcome == RowsOutcome::OutOfRoom)
            outOfRoom = true;
        if (outcome != RowsOutcome::Painted)
            stop = true;
    };
    bool cancelled = false;
    const TaskOutcome painted = apply.workers->Run(ParallelStep::Painting, task, kCancelPollInterval, [&] {
        if (stop.load())
            return;
        if (callbacks.AbortRequested()) {
            cancelled = true;
            stop = true;
            return;
        }
        callbacks.Progress(firstRow + rows.done.load(std::memory_order_relaxed), totalRows);
    });
    if (outOfRoom || painted == TaskOutcome::Failed)
        return Result::kOutOfMemory;
    // A band that ends before a poll was due is asked about once it is done.
    if (cancelled || callbacks.AbortRequested())
        return Result::kStopped;
    callbacks.Progress(firstRow + input.rows, totalRows);
    return Result::kNoError;
}

void ReleaseApply(PaintingContext& painting)
{
    ApplyState& apply = painting.gApply;
    apply.rowWorkers.reset();
    apply.paintingWorkers = 0;
    apply.order.Release();
    apply.workers.reset();
    apply.engineInitialised = false;
    ReleaseStrokes(painting.gStrokes);
    apply.finalRendering = false;
    apply.firstPassPending = true;
}
