// The first pass's strokes tens of thousands at a time (waking the workers
// for fewer costs more than they save): the host's thread asks
// the host's callbacks and draws every stroke's random numbers from the
// engine's generator, in the pass's order, as it takes the stroke; the
// attributes themselves are then computed from those numbers by the apply's
// workers, each stroke independently. The strokes come out as the pass
// computing them one by one would leave them.
#pragma once

#include "engine/PointerBlock.h"
#include "engine/SampleSource.h"
#include "engine/StrokeList.h"
#include "host/memory/Geometry.h"
#include "host/memory/Result.h"

#include <cstdint>

class WorkerPool;
struct PaintingContext;

class AttributeBatch {
public:
    // Room for the numbers of kStrokes strokes; without it (or without
    // workers) every stroke is computed as it is taken.
    AttributeBatch(PaintingContext& painting, WorkerPool* workers, const SampleSource& source, const QDRect& area,
                   std::int32_t width, std::int32_t height);

    // Takes the stroke at `index` of the list: draws its numbers now.
    void Add(StrokeList& strokes, std::int32_t index);
    bool Full() const { return mCount == kStrokes; }
    // Computes the strokes taken and culls those whose box misses the area.
    // Returns kNoError, or kOutOfMemory when a worker failed (its memory ran
    // out): some of the strokes taken are then not computed.
    Result Finish(StrokeList& strokes);

    static constexpr std::int32_t kStrokes = 32768;

private:
    // On this thread, drawing from the painting's generator.
    void ComputeNow(StrokeEntry& stroke);
    // On any thread, from numbers drawn before.
    void Compute(StrokeEntry& stroke, const std::int16_t* drawn) const;

    PaintingContext& mPainting;
    WorkerPool* mWorkers;
    const SampleSource& mSource;
    QDRect mArea;
    std::int32_t mWidth;
    std::int32_t mHeight;
    std::int32_t mDraws;
    PointerBlock<std::int16_t> mDrawn;
    PointerBlock<std::int32_t> mIndices;
    std::int32_t mCount = 0;
};
