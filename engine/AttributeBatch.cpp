/*
 * Takes strokes one at a time and either computes each at once or queues its index with random
 * numbers already drawn, which Finish turns into attributes across the pool. Add does not check
 * for room, so the caller must call Finish whenever Full answers true, and once more after the
 * last stroke. Only indices are queued, so the list must keep its order between Add and Finish.
 */
#include "engine/AttributeBatch.h"

#include "engine/PaintingContext.h"
#include "engine/Rasterizer.h"
#include "engine/StrokeAttributes.h"
#include "engine/WorkerPool.h"

#include <chrono>

namespace {

// Fewer strokes than this are computed on this thread: waking the workers
// would cost more than they save.
constexpr std::int32_t kLeastSharedStrokes = 256;

}  // namespace

AttributeBatch::AttributeBatch(PaintingContext& painting, WorkerPool* workers, const SampleSource& source,
                               const QDRect& area, std::int32_t width, std::int32_t height)
    : mPainting(painting), mWorkers(workers), mSource(source), mArea(area), mWidth(width), mHeight(height),
      mDraws(DrawsPerStroke(painting.gEngineValues))
{
    // Clearing mWorkers selects the immediate path: mCount then stays 0, so Full is never true and
    // Finish has nothing to do.
    if (!mWorkers || mWorkers->Size() < 2 || !mDrawn.Allocate(static_cast<std::int64_t>(kStrokes) * mDraws)
        || !mIndices.Allocate(kStrokes))
        mWorkers = nullptr;
}

void AttributeBatch::ComputeNow(StrokeEntry& stroke)
{
    ComputeStrokeAttributes(mPainting, stroke, mSource, mWidth, mHeight);
    if (!StrokeBounds(mPainting, stroke, mArea))
        stroke.culled = 1;
}

void AttributeBatch::Compute(StrokeEntry& stroke, const std::int16_t* drawn) const
{
    const PaintingContext& painting = mPainting;
    ComputeStrokeAttributes(painting, stroke, mSource, mWidth, mHeight, drawn);
    if (!StrokeBounds(painting, stroke, mArea))
        stroke.culled = 1;
}

void AttributeBatch::Add(StrokeList& strokes, std::int32_t index)
{
    if (!mWorkers) {
        ComputeNow(strokes.entries[index]);
        return;
    }
    std::int16_t* drawn = mDrawn.Data() + static_cast<std::int64_t>(mCount) * mDraws;
    // Drawn on the caller's thread, so thread timing cannot change which numbers a stroke gets.
    for (std::int32_t i = 0; i < mDraws; ++i)
        drawn[i] = static_cast<std::int16_t>(mPainting.random.Rand());
    mIndices[mCount++] = index;
}

Result AttributeBatch::Finish(StrokeList& strokes)
{
    const std::int32_t count = mCount;
    // Reset first, so the batch is empty again even when a worker fails.
    mCount = 0;
    if (count == 0)
        return Result::kNoError;
    const auto computeShare = [&](std::int32_t first, std::int32_t end) {
        for (std::int32_t i = first; i < end; ++i)
            Compute(strokes.entries[mIndices[i]], mDrawn.Data() + static_cast<std::int64_t>(i) * mDraws);
    };
    if (count < kLeastSharedStrokes) {
        computeShare(0, count);
        return Result::kNoError;
    }
    const std::int32_t shares = mWorkers->Size();
    // Neighbouring shares meet without gap or overlap: 1000 strokes over 3 workers give 0–333,
    // 333–666 and 666–1000, end excluded.
    const TaskOutcome outcome = mWorkers->Run(
        ParallelStep::Attributes,
        [&](std::int32_t worker) { computeShare(count * worker / shares, count * (worker + 1) / shares); },
        std::chrono::milliseconds(10), [] {});
    return outcome == TaskOutcome::Completed ? Result::kNoError : Result::kOutOfMemory;
}
