// The Large Preview's picture: a rectangle of the filter area painted with
// gParams exactly as Apply paints it there (with Jitter Frames off), from
// the whole image fetched for that window (WholeImage.h).
//
// The painting has two halves. PrepareLargePreview, on the host's thread,
// lays out the strokes of the whole filter area, computes their attributes
// from the fetched picture and the painting order, with the run's workers,
// in a painting context of its own: a copy of the editor's style, engine
// values and generator, and its own brush image built as Apply builds it
// (for the style's largest size), leaving the editor's painting untouched;
// it keeps what the painting needs in a snapshot. PaintLargePreviewRegion
// then paints only the region from that snapshot and reads nothing else:
// it may run on any thread.
#pragma once

#include "host/memory/Geometry.h"
#include "host/memory/Result.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class RegionSnapshot;
struct WholeImage;

struct LargePreviewPicture {
    QDRect region{0, 0, 0, 0};  // in the filter area's coordinates
    // Blue, green, red and 0 per pixel, top row first, 4 × width bytes a row:
    // the order of a 32-bit device-independent bitmap.
    std::vector<std::uint8_t> pixels;

    std::int32_t Width() const { return region.right - region.left; }
    std::int32_t Height() const { return region.bottom - region.top; }
};

// What the region painting of one style needs, taken on the host's thread.
struct LargePreviewPlan {
    std::unique_ptr<const RegionSnapshot> snapshot;  // set once prepared
    std::int32_t threads = 1;
    LargePreviewPlan();
    ~LargePreviewPlan();
    LargePreviewPlan(LargePreviewPlan&&) noexcept;
    LargePreviewPlan& operator=(LargePreviewPlan&&) noexcept;
};

// The plan of gParams for `source`, on the host's thread. Returns kNoError,
// kStopped when there is nothing to paint (no run, the picture incomplete),
// or kOutOfMemory.
Result PrepareLargePreview(const WholeImage& source, LargePreviewPlan& plan);

// Paints `region` (clipped to the filter area) of `source` with `plan` into
// `picture`, stopping soon after `cancel` is set. Any thread; `source` and
// `plan` must stay unchanged meanwhile. Returns kNoError, kStopped when the
// region holds no pixel or the painting was cancelled, or kOutOfMemory.
Result PaintLargePreviewRegion(const LargePreviewPlan& plan, const WholeImage& source, const QDRect& region,
                               const std::atomic<bool>& cancel, LargePreviewPicture& picture);

// Both halves at once on the host's thread: paints `region` (clipped to
// the filter area) of `source` into `picture`.
// Returns kNoError, kStopped when the region holds no pixel or the painting
// stopped, or kOutOfMemory when memory ran out; the picture is complete only
// on kNoError.
Result PaintLargePreview(const WholeImage& source, const QDRect& region, LargePreviewPicture& picture);
