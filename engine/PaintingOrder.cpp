#include "engine/PaintingOrder.h"

#include "engine/LayerSequence.h"
#include "engine/Random.h"
#include "engine/Rasterizer.h"
#include "engine/WorkerPool.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kScaleUnit = 1.0 / 255;
constexpr std::int32_t kNone = -1;
// A span whose stroke is not begun (culled, or BeginStroke said no).
constexpr std::int32_t kNotBegun = std::numeric_limits<std::int32_t>::min();

// Where a new stroke goes among `active` strokes, as the active list places
// it: first with ordered layering or in an empty list; otherwise after the
// head and a random number of the strokes behind it, never last once two
// or more are behind the head.
std::int32_t PlaceAmong(std::int32_t active, Layering layering, RandomSequence& random)
{
    if (active == 0 || layering == Layering::Ordered)
        return 0;
    const std::uint32_t behind = static_cast<std::uint32_t>(active - 1);
    std::uint32_t depth = 0;
    if (behind > 1)
        depth = static_cast<std::uint32_t>(random.Rand()) % behind;
    return static_cast<std::int32_t>(depth + 1);
}

// For strokes [first, end): the raster rows each would paint once begun,
// kept in the span until the replay reads them (depth: the raster row on
// its activation row; lastRow: the raster's last row), or kNotBegun.
void BeginSpans(const StrokeList& strokes, const StrokeFrame& frame, std::int32_t rows, StrokeSpan* spans,
                std::int32_t first, std::int32_t end)
{
    for (std::int32_t index = first; index < end; ++index) {
        const StrokeEntry& stroke = strokes.entries[index];
        StrokeRaster raster;
        const double scale = stroke.scale * kScaleUnit;
        if (ActivationRow(stroke.top) >= rows || stroke.culled
            || !BeginStroke(frame, &raster, stroke.angleIndex, scale, scale, stroke.x, stroke.y)) {
            spans[index] = StrokeSpan{kNotBegun, kNeverPainted};
            continue;
        }
        spans[index] = StrokeSpan{RowOnActivation(stroke.top, raster.row), raster.lastRow};
    }
}

// BeginStroke for every stroke, shared out among the workers (the strokes
// are independent; the replay then only reads the rows). kNoError, or
// kOutOfMemory when a worker failed and left some spans unset.
Result BeginAllSpans(const StrokeList& strokes, const StrokeFrame& frame, std::int32_t rows, StrokeSpan* spans,
                     WorkerPool* workers)
{
    const std::int32_t count = strokes.count;
    if (!workers || workers->Size() < 2) {
        BeginSpans(strokes, frame, rows, spans, 0, count);
        return Result::kNoError;
    }
    const std::int32_t shares = workers->Size();
    const TaskOutcome outcome = workers->Run(
        ParallelStep::PaintingOrder,
        [&](std::int32_t worker) {
            const std::int32_t first = static_cast<std::int32_t>(static_cast<std::int64_t>(count) * worker / shares);
            const std::int32_t end = static_cast<std::int32_t>(static_cast<std::int64_t>(count) * (worker + 1) / shares);
            BeginSpans(strokes, frame, rows, spans, first, end);
        },
        kCancelPollInterval, [] {});
    return outcome == TaskOutcome::Completed ? Result::kNoError : Result::kOutOfMemory;
}

// The active strokes that leave the list after a given row: one list of
// nodes per row, linked through the nodes.
class Endings {
public:
    bool Reserve(std::int32_t rows, std::int32_t strokes)
    {
        if (!mFirst.Allocate(rows) || !mNext.Allocate(strokes))
            return false;
        std::fill(mFirst.Data(), mFirst.Data() + rows, kNone);
        return true;
    }
    // A stroke that finishes on or below the area's last row never leaves.
    void Add(std::int32_t node, std::int32_t lastRow)
    {
        if (lastRow >= mFirst.Count())
            return;
        mNext[node] = mFirst[lastRow];
        mFirst[lastRow] = node;
    }
    template <class Leave>
    void LeaveAfter(std::int32_t row, Leave leave)
    {
        for (std::int32_t node = mFirst[row]; node != kNone; node = mNext[node])
            leave(node);
    }

private:
    PointerBlock<std::int32_t> mFirst;
    PointerBlock<std::int32_t> mNext;
};

}  // namespace

Result PaintingOrder::Compute(const StrokeList& strokes, const StrokeFrame& frame, RandomSequence& random,
                              std::int32_t rows, Layering layering, CancelPoll& cancel, WorkerPool* workers)
{
    Release();
    const std::int32_t count = strokes.entries ? strokes.count : 0;
    LayerSequence sequence;
    Endings endings;
    if (!mSpans.Allocate(count) || !endings.Reserve(std::max(rows, 1), count)
        || (layering == Layering::Random && !sequence.Reserve(count))) {
        Release();
        return Result::kOutOfMemory;
    }
    if (Failed(BeginAllSpans(strokes, frame, rows, mSpans.Data(), workers))) {
        Release();
        return Result::kOutOfMemory;
    }

    std::int32_t active = 0;
    std::int32_t activated = 0;
    std::int32_t leftRows = 0;  // rows whose finished strokes have left
    std::int32_t startRow = -1;
    std::int32_t starting = 0;
    for (std::int32_t index = 0; index < count; ++index) {
        StrokeSpan& span = mSpans[index];
        const std::int32_t firstRow = span.depth;
        const std::int32_t rasterLastRow = span.lastRow;
        span = StrokeSpan{0, kNeverPainted};
        if (firstRow == kNotBegun)
            continue;
        if (cancel.Requested()) {
            Release();
            return Result::kStopped;
        }
        const StrokeEntry& stroke = strokes.entries[index];
        // A stroke starting above the area is stepped down to its top row
        // first and is dropped if it ends on the way (its last raster row
        // lies above the area; any other stroke paints at least a row).
        if (stroke.top < 0 && rasterLastRow < 0)
            continue;
        const std::int32_t row = ActivationRow(stroke.top);
        for (; leftRows < row; ++leftRows)
            endings.LeaveAfter(leftRows, [&](std::int32_t node) {
                if (layering == Layering::Random)
                    sequence.Finish(node);
                --active;
            });
        const std::int32_t place = PlaceAmong(active, layering, random);
        const std::int32_t node = layering == Layering::Random ? sequence.Insert(place) : activated;
        const std::int32_t lastRow = row + std::max(0, rasterLastRow - firstRow);
        span = StrokeSpan{node, lastRow};
        endings.Add(node, lastRow);
        ++activated;
        mMostActive = std::max(mMostActive, ++active);
        mLongest = std::max(mLongest, lastRow - row + 1);
        starting = row == startRow ? starting + 1 : 1;
        startRow = row;
        mMostStarting = std::max(mMostStarting, starting);
    }
    // Depths: the place in the layering sequence; with ordered layering the
    // newest stroke is first.
    PointerBlock<std::int32_t> depthOfNode;
    if (layering == Layering::Random) {
        if (!depthOfNode.Allocate(activated)) {
            Release();
            return Result::kOutOfMemory;
        }
        sequence.WriteDepths(depthOfNode.Data());
    }
    for (std::int32_t index = 0; index < count; ++index) {
        StrokeSpan& span = mSpans[index];
        if (span.lastRow == kNeverPainted)
            continue;
        span.depth = layering == Layering::Random ? depthOfNode[span.depth] : activated - 1 - span.depth;
    }
    return Result::kNoError;
}

void PaintingOrder::Release()
{
    mSpans.Release();
    mMostActive = 0;
    mMostStarting = 0;
    mLongest = 0;
}
