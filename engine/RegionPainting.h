// A region of the painting pass painted off the host's thread: the rows of
// a rectangle of the filter area, and only its columns, painted exactly as
// the painting pass paints them there, from a snapshot of everything the
// pass reads. The snapshot is taken on the host's thread once the first
// pass and the painting order are done (the stroke list, the order, the
// brush image's pixels, the row limit, the mixing rule and the row start);
// painting then reads nothing of the painting context, so the host's thread
// may change its style and brush image meanwhile.
//
// Columns can be cut: every pixel of a row depends only on the strokes'
// raster states and that pixel, so painting the region's columns alone
// gives the bytes a whole row gives there.
#pragma once

#include "engine/BrushImage.h"
#include "engine/PaintingOrder.h"
#include "engine/Rasterizer.h"
#include "engine/RowWorker.h"
#include "engine/StrokeList.h"
#include "engine/WorkerPool.h"
#include "host/memory/Geometry.h"
#include "host/memory/Result.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct PaintingContext;

class RegionSnapshot {
public:
    // Takes the painting's gStrokes (sorted, their attributes computed) with the painting
    // order `order` (moved in) for the area `area`, and copies the brush
    // image, the row limit and the style's mixing and row start, and the
    // step the painting's workers are set to fail (a seam for tests), which
    // the region's workers then fail too. Null when the memory cannot be had.
    static std::unique_ptr<RegionSnapshot> Take(const PaintingContext& painting, PaintingOrder&& order,
                                                const QDRect& area);

    RegionSnapshot(const RegionSnapshot&) = delete;
    RegionSnapshot& operator=(const RegionSnapshot&) = delete;

    const QDRect& Area() const { return mArea; }
    // The work of a band `input` / `output` starting at `firstRow`, painting
    // the columns [left, right) of the area; the buffers address column
    // `left`.
    BandWork WorkFor(const BandDescriptor& input, const BandDescriptor& output, std::int32_t firstRow,
                     std::int32_t left, std::int32_t right) const;
    std::int32_t MostActive() const { return mOrder.MostActive(); }
    std::optional<ParallelStep> FailingStep() const { return mFailingStep; }

private:
    RegionSnapshot() = default;

    std::vector<StrokeEntry> mEntries;
    StrokeList mStrokes;  // a view of mEntries
    PaintingOrder mOrder;
    std::vector<std::uint8_t> mBrushPixels;
    BrushImage mBrush;  // a view of mBrushPixels
    StrokeFrame mFrame{nullptr, 0};
    StrokePainter mPainter;
    RowStart mStart{};
    QDRect mArea{0, 0, 0, 0};
    std::optional<ParallelStep> mFailingStep;
};

// Paints `region` (inside the area) of `source`, the filter area's pixels
// (red, green, blue, `sourceRowBytes` a row), into `painted` (red, green,
// blue, 3 × the region's width a row) with `threads` workers of its own.
// Stops soon after `cancel` is set. Reads only its arguments: any thread.
// Returns kNoError (also for an empty region, which paints nothing),
// kStopped once cancelled, or kOutOfMemory (also when a worker failed).
Result PaintRegion(const RegionSnapshot& snapshot, const std::uint8_t* source, std::int32_t sourceRowBytes,
                   const QDRect& region, std::int32_t threads, const std::atomic<bool>& cancel,
                   std::vector<std::uint8_t>& painted);
