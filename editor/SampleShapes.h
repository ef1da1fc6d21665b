// The figures the variation panels' illustrations draw at a sample: the
// arrow head of the Angle panel, the dab of the Opacity panel (and the disc
// of the Color panel) and the ring of the Size panel, as geometry and pixel
// arithmetic.
#pragma once

#include <cstdint>

struct ShapePoint {
    std::int32_t x;
    std::int32_t y;
};

// An arrow head: the apex and the two corners of its base.
struct ArrowHead {
    ShapePoint apex;
    ShapePoint baseCorners[2];
};

// The pixels from a sample to the corners of an arrow head's base.
constexpr std::int32_t kArrowBaseReach = 7;
// The outline's reach to the apex and the highlight's.
constexpr std::int32_t kArrowOutlineReach = 7;
constexpr std::int32_t kArrowHighlightReach = 9;

// The arrow head at (x, y) for a stroke angle of `degrees` (whole degrees),
// its apex `apexReach` pixels out, through the engine's angle tables (which
// must be filled).
ArrowHead ArrowHeadAt(std::int32_t x, std::int32_t y, std::int32_t degrees, std::int32_t apexReach);
// The angle table entry of an arrow for `degrees`: a × 255 / 360 − 2, taken
// modulo 256.
std::int32_t ArrowTableIndex(std::int32_t degrees);

// The radius of a dab or disc for the sample grid's sample size.
std::int32_t DabRadius(std::int32_t sampleSize);
// Whether the pixel (dx, dy) from a dab's centre lies inside a dab of
// `radius` (diameter 2 × radius − 1).
bool InsideDab(std::int32_t dx, std::int32_t dy, std::int32_t radius);
// One colour byte of a dab of `opacity` (0..255) over a picture byte: both
// shares truncated separately.
std::uint8_t BlendDabByte(std::uint8_t color, std::uint8_t picture, std::uint8_t opacity);

// The ring of a stroke of `sizeFraction` (0..1): the stroke's pixel size on
// the image (its scale times the brush image's width), halved (255 / 512),
// and scaled by the illustration's picture extent over the image's (the
// larger side of each), limited to 1. 0 without a brush image.
std::int32_t RingRadius(double sizeFraction, std::int32_t pictureExtent, std::int32_t imageExtent);
