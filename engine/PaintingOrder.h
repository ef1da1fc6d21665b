// The painting pass's order, computed once before any row is painted.
//
// The pass paints every row of the area, top to bottom, with the strokes
// that cross it in the order of an active list: on each row the strokes
// whose boxes start there (those starting above the area on row 0) become
// active in list order, ordered layering putting each first and random
// layering at a random depth after the head (a draw whose range depends
// only on how many strokes are active then); then every active stroke
// paints one row, and a stroke leaves the list after its last row. Which
// rows a stroke paints is known from BeginStroke alone, so the whole
// sequence of activations, with every random draw in its place, can be
// replayed without painting: this gives each stroke its rows and one depth
// such that on every row the strokes crossing it paint by increasing depth.
// Rows are then independent, and any number of workers can paint them.
#pragma once

#include "engine/HostCallbacks.h"
#include "engine/PointerBlock.h"
#include "engine/StrokeList.h"
#include "host/memory/Result.h"

#include <cstdint>

class RandomSequence;
class WorkerPool;
struct StrokeFrame;

// Where one stroke of the list paints.
struct StrokeSpan {
    std::int32_t depth;    // on each row, the crossing strokes paint by increasing depth
    std::int32_t lastRow;  // the last area row it paints, from max(top, 0); kNeverPainted
};

constexpr std::int32_t kNeverPainted = -1;

enum class Layering { Random, Ordered };

class PaintingOrder {
public:
    // Replays the activations of the painting pass over `strokes` (sorted by
    // top, their attributes and boxes computed) for an area of `rows` rows,
    // drawing random layering's numbers from the engine's generator in the
    // pass's sequence, on this thread. Needs the brush image and the row
    // limit the strokes will be painted with; the strokes are first begun
    // by `workers` (null: on this thread). Returns kNoError, kOutOfMemory
    // when its memory cannot be had or a worker failed, or kStopped when the
    // host's abort callback asked to stop (polled on this thread while the
    // replay runs).
    Result Compute(const StrokeList& strokes, const StrokeFrame& frame, RandomSequence& random, std::int32_t rows,
                   Layering layering, CancelPoll& cancel, WorkerPool* workers);
    void Release();

    const StrokeSpan& operator[](std::int32_t index) const { return mSpans[index]; }
    // The most strokes crossing one row, and starting on one row.
    std::int32_t MostActive() const { return mMostActive; }
    std::int32_t MostStarting() const { return mMostStarting; }
    // The most rows one stroke paints.
    std::int32_t LongestStroke() const { return mLongest; }
    // Bytes held for the painting pass.
    std::int64_t Bytes() const { return mSpans.Count() * static_cast<std::int64_t>(sizeof(StrokeSpan)); }

private:
    PointerBlock<StrokeSpan> mSpans;
    std::int32_t mMostActive = 0;
    std::int32_t mMostStarting = 0;
    std::int32_t mLongest = 0;
};

// The row on which a stroke whose box starts at `top` becomes active.
inline std::int32_t ActivationRow(std::int16_t top)
{
    return top < 0 ? 0 : top;
}

// The raster row a just begun stroke paints on its activation row: a stroke
// starting above the area is first stepped down to the area's top row 0.
inline std::int32_t RowOnActivation(std::int16_t top, std::int32_t firstRasterRow)
{
    return top < 0 && firstRasterRow < 0 ? 0 : firstRasterRow;
}
