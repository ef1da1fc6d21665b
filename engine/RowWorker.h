// One worker's share of a band of the painting pass: runs of consecutive
// rows, each prepared, painted with the strokes that cross it in depth
// order (PaintingOrder) and finished, exactly as the pass paints it row by
// row. A worker takes up the strokes already active at the first row of a
// run from the stroke list (BeginStroke, then the rows above skipped at
// once), so runs can go to any worker in any order.
//
// The strokes a worker paints live in one contiguous block of records, in
// depth order: the raster states, colours and depths side by side, walked
// from the start on every row, nothing allocated while painting. Strokes
// starting on a row are merged in place: the block is moved up by their
// number and merged back down in one walk.
#pragma once

#include "engine/BandRenderer.h"
#include "engine/PaintingOrder.h"
#include "engine/PointerBlock.h"
#include "engine/Rasterizer.h"

#include <atomic>
#include <cstdint>

struct EngineValues;
class RowShares;
class WorkerPool;

// How the band preparation starts every row: the coverage value, and the
// background colour (blue, green, red) when the style paints on one.
struct RowStart {
    std::uint8_t coverage;
    bool paintOnBackground;
    std::uint8_t background[3];
};

// The row start of the style in `values`.
RowStart RowStartOfStyle(const EngineValues& values);

// What every worker of a band reads; none of it changes while they work.
struct BandWork {
    const StrokeList* strokes;
    const PaintingOrder* order;
    StrokePainter painter;
    RowStart start;
    QDRect area;  // the filter rectangle, relative: the painters' band
    BandDescriptor input;
    BandDescriptor output;
    std::int32_t firstRow;  // the band's first row, counted from the band origin
    // The brush image and row limit strokes are begun with.
    StrokeFrame frame{nullptr, 0};
};

// Rows finished by all workers of a band; every few rows the waiting host
// thread is woken to report them.
struct RowCount {
    std::atomic<std::int32_t> done{0};
    WorkerPool* wake = nullptr;
};

enum class RowsOutcome { Painted, Stopped, OutOfRoom };

// How a run of rows begins: by taking up the strokes already crossing its
// first row, or, right after the same worker's run above it, with the
// strokes that run left.
enum class RunStart { TakeUp, Continue };

class RowWorker {
public:
    // Room for the strokes crossing one row; false when it cannot be had.
    bool Reserve(std::int32_t mostActive);
    void Release();
    // The bytes Reserve takes.
    static std::int64_t BytesFor(std::int32_t mostActive);

    // Paints rows [first, end) (counted from the band origin, inside the
    // band). Stops between two strokes once `stop` is set.
    RowsOutcome PaintRows(const BandWork& work, std::int32_t first, std::int32_t end, RunStart start,
                          const std::atomic<bool>& stop, RowCount& rows);
    // Paints the rows `shares` gives `worker` (its row r is row first + r)
    // until none is left for it or `stop` is set.
    RowsOutcome PaintShare(const BandWork& work, RowShares& shares, std::int32_t worker, std::int32_t first,
                           const std::atomic<bool>& stop, RowCount& rows);

private:
    struct ActiveStroke {
        StrokeRaster raster;
        StrokePaint paint;
        std::int32_t depth;
    };
    struct Waiting {
        std::int32_t depth;
        std::int32_t index;  // in the stroke list
    };

    template <class Wanted>
    std::int32_t Queue(const BandWork& work, std::int32_t first, std::int32_t end, Wanted wanted);
    std::int32_t TakeUpActive(const BandWork& work, std::int32_t row);
    std::int32_t GatherStarting(const BandWork& work, std::int32_t row, std::int32_t& cursor);
    bool Build(const BandWork& work, const Waiting& waiting, std::int32_t row, ActiveStroke& stroke) const;
    RowsOutcome PaintRow(const BandWork& work, std::int32_t row, std::int32_t starting, const std::atomic<bool>& stop);

    PointerBlock<ActiveStroke> mActive;
    PointerBlock<Waiting> mWaiting;
    std::int32_t mCount = 0;   // strokes in mActive
    std::int32_t mCursor = 0;  // the list position of the next stroke to start
    bool mOutOfRoom = false;   // more strokes on a row than the order counted
};
