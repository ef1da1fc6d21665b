/*
 * Paints a rectangle of the filter area from a private copy of the painting's inputs. Take copies
 * strokes and brush pixels and points its list, frame and painter at those copies; WorkFor then
 * describes a band that borrows from the snapshot. PaintRegion copies the source pixels into a
 * working buffer, lets its own worker pool share out the rows, and hands back the output buffer.
 * The snapshot must outlive every BandWork made from it.
 */
#include "engine/RegionPainting.h"

#include "engine/PaintingContext.h"
#include "engine/EngineValues.h"
#include "engine/RowShares.h"
#include "engine/WorkerPool.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::int32_t kBytesPerPixel = 3;

}  // namespace

std::unique_ptr<RegionSnapshot> RegionSnapshot::Take(const PaintingContext& painting, PaintingOrder&& order,
                                                     const QDRect& area)
{
    const StrokeList& strokes = painting.gStrokes;
    const BrushImage* brush = painting.gBrushImage;
    std::unique_ptr<RegionSnapshot> snapshot(new (std::nothrow) RegionSnapshot);
    if (!snapshot)
        return nullptr;
    try {
        // A missing entry array counts as empty, so the copy below never reads through a null
        // pointer.
        const std::int32_t count = strokes.entries ? strokes.count : 0;
        snapshot->mEntries.assign(strokes.entries, strokes.entries + count);
        if (brush && brush->pixels)
            snapshot->mBrushPixels.assign(brush->pixels, brush->pixels
                                                             + static_cast<std::size_t>(brush->width)
                                                                 * static_cast<std::size_t>(brush->height));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // The views below point into the snapshot's own vectors, so they are set only after the
    // vectors are filled; resizing a vector later would leave them dangling.
    RegionSnapshot& s = *snapshot;
    for (StrokeEntry& stroke : s.mEntries)
        stroke.raster = nullptr;
    s.mStrokes.entries = s.mEntries.empty() ? nullptr : s.mEntries.data();
    s.mStrokes.capacity = s.mStrokes.count = static_cast<std::int32_t>(s.mEntries.size());
    // The order is moved only after the copies have succeeded, so a failed Take leaves the
    // caller's order intact.
    s.mOrder = std::move(order);
    if (!s.mBrushPixels.empty()) {
        s.mBrush.width = brush->width;
        s.mBrush.height = brush->height;
        s.mBrush.pixels = s.mBrushPixels.data();
    }
    s.mFrame = StrokeFrame{&s.mBrush, painting.rowLimit};
    // The painter's sampler takes the brush's pixel pointer and size by value, so mBrush must be
    // complete before this.
    s.mPainter = BandRowPainterFor(s.mBrush, painting.gEngineValues.mixing);
    s.mStart = RowStartOfStyle(painting.gEngineValues);
    s.mArea = area;
    if (painting.gApply.workers)
        s.mFailingStep = painting.gApply.workers->FailingStep();
    return snapshot;
}

BandWork RegionSnapshot::WorkFor(const BandDescriptor& input, const BandDescriptor& output, std::int32_t firstRow,
                                 std::int32_t left, std::int32_t right) const
{
    QDRect columns = mArea;
    // Only the columns are narrowed; top and bottom stay those of the area. The sides are stored
    // in 16 bits, so left and right must fit.
    columns.left = static_cast<std::int16_t>(left);
    columns.right = static_cast<std::int16_t>(right);
    BandWork work{&mStrokes, &mOrder, mPainter, mStart, columns, input, output, firstRow};
    work.frame = mFrame;
    return work;
}

Result PaintRegion(const RegionSnapshot& snapshot, const std::uint8_t* source, std::int32_t sourceRowBytes,
                   const QDRect& region, std::int32_t threads, const std::atomic<bool>& cancel,
                   std::vector<std::uint8_t>& painted)
{
    const std::int32_t width = region.right - region.left;
    const std::int32_t rows = region.bottom - region.top;
    if (width < 1 || rows < 1 || !source)
        return Result::kNoError;
    // Working rows are packed without padding, whatever the source's row length: 100 columns take
    // 300 bytes.
    const std::int32_t rowBytes = width * kBytesPerPixel;
    std::vector<std::uint8_t> coverage;
    try {
        // From here on painted is working storage. After any result but kNoError it may hold
        // unpainted or half-painted pixels and must not be used.
        painted.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(rows));
        coverage.resize(painted.size());
    } catch (const std::bad_alloc&) {
        return Result::kOutOfMemory;
    }
    // The painting happens in the copy of the region's pixels; the coverage
    // buffer then receives the finished rows, which are copied back.
    for (std::int32_t row = 0; row < rows; ++row)
        std::memcpy(painted.data() + static_cast<std::size_t>(row) * rowBytes,
                    source + static_cast<std::ptrdiff_t>(region.top + row) * sourceRowBytes
                        + static_cast<std::ptrdiff_t>(region.left) * kBytesPerPixel,
                    static_cast<std::size_t>(rowBytes));
    const BandDescriptor input = DescribeBand(region.top, region.bottom, painted.data(), rowBytes, width, 0);
    const BandDescriptor output = DescribeBand(region.top, region.bottom, coverage.data(), rowBytes, width, 0);
    const BandWork work = snapshot.WorkFor(input, output, region.top, region.left, region.right);

    // At least one row is certain here, so the clamp's bounds are in order. More workers than rows
    // would be idle: 8 threads for 3 rows become 3.
    std::unique_ptr<WorkerPool> pool = WorkerPool::Start(std::clamp(threads, 1, rows));
    if (!pool)
        return Result::kOutOfMemory;
    if (const std::optional<ParallelStep> failing = snapshot.FailingStep())
        pool->FailStep(*failing);
    const std::int32_t workers = pool->Size();
    std::unique_ptr<RowWorker[]> painters(new (std::nothrow) RowWorker[static_cast<std::size_t>(workers)]);
    if (!painters)
        return Result::kOutOfMemory;
    // Room for the largest number of strokes active at once is reserved up front, so a shortage
    // found here is reported before any row is painted.
    for (std::int32_t w = 0; w < workers; ++w)
        if (!painters[w].Reserve(snapshot.MostActive()))
            return Result::kOutOfMemory;
    // The workers share the rows out; cancelling stops them all. When one
    // fails the others paint on to the end of the region's rows.
    RowShares shares(rows, workers);
    // Atomic because several workers may set it at once; it only ever changes to true.
    std::atomic<bool> outOfRoom{false};
    // Each worker uses the RowWorker of its own index, while the shares, the band work and the
    // cancel flag are common to all. The task captures locals by reference, so they must stay
    // alive until the run is over.
    const TaskOutcome outcome = pool->Run(
        ParallelStep::Painting,
        [&](std::int32_t w) {
            RowCount done;
            if (painters[w].PaintShare(work, shares, w, region.top, cancel, done) == RowsOutcome::OutOfRoom)
                outOfRoom = true;
        },
        kCancelPollInterval, [] {});
    // Cancellation is tested first and so wins over a failure; a cancel set just after the last
    // row also discards the result.
    if (cancel.load())
        return Result::kStopped;
    if (outOfRoom || outcome == TaskOutcome::Failed)
        return Result::kOutOfMemory;
    // The finished rows are in coverage, and swapping the vectors hands them over without copying
    // a byte.
    painted.swap(coverage);
    return Result::kNoError;
}
