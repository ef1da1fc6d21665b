// The Large Preview's picture: a rectangle of the filter area painted with
// gParams exactly as Apply paints it there (with Jitter Frames off), from
// the whole image fetched for that window (WholeImage.h).
//
// The painting uses its own copy of the random generator and its own brush
// image, built as Apply builds it (for the style's largest size), and gives
// back everything it borrowed of the engine's module-wide state: the
// editor's brush image, its generator, its engine values and stroke list,
// and the run's record and result are as they were before. It runs on the
// host's thread.
#pragma once

#include "host/memory/Geometry.h"

#include <cstdint>
#include <vector>

struct WholeImage;

struct LargePreviewPicture {
    QDRect region{0, 0, 0, 0};  // in the filter area's coordinates
    // Blue, green, red and 0 per pixel, top row first, 4 × width bytes a row:
    // the order of a 32-bit device-independent bitmap.
    std::vector<std::uint8_t> pixels;

    std::int32_t Width() const { return region.right - region.left; }
    std::int32_t Height() const { return region.bottom - region.top; }
};

// Paints `region` (clipped to the filter area) of `source` into `picture`.
// Returns 0, 1 when the region holds no pixel or the painting stopped, or
// -108 when memory ran out; the picture is complete only on 0.
std::int16_t PaintLargePreview(const WholeImage& source, const QDRect& region, LargePreviewPicture& picture);
