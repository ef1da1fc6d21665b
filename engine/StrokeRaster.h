// The raster state of one stroke while it is painted: the quadrilateral the
// brush image maps to, its two edge walkers and the inverse mapping from
// image pixels back to brush coordinates. Filled by BeginStroke, advanced one
// row at a time by the painters.
#pragma once

#include "engine/EdgeWalker.h"

#include <cstdint>

constexpr int kCornerCount = 4;

struct StrokeRaster {
    EdgeWalker leftEdge;
    EdgeWalker rightEdge;
    // 16.16 brush coordinates (column, row) of the image point at x = 0 on
    // the current row. 64 bits: for small strokes far right of column 0 they
    // exceed the 32-bit range.
    std::int64_t rowU = 0;
    std::int64_t rowV = 0;
    // 16.16 increments of the brush coordinates per image column and row.
    std::int32_t duDx = 0;
    std::int32_t duDy = 0;
    std::int32_t dvDx = 0;
    std::int32_t dvDy = 0;
    // The corners (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left of
    // the brush) in image coordinates, rounded to single precision and then
    // truncated toward zero. (The single-precision corners themselves are
    // needed only while the state is made: a state that every worker of the
    // painting pass keeps for each stroke it paints stays small.)
    std::int16_t cornerXInteger[kCornerCount] = {};
    std::int16_t cornerYInteger[kCornerCount] = {};
    std::uint8_t bottomCorner = 0;  // a corner with the largest y
    std::uint8_t rightCorner = 0;   // far end of the current right edge
    std::uint8_t leftCorner = 0;    // far end of the current left edge
    std::int32_t row = 0;           // the next image row to paint
    std::int32_t lastRow = 0;       // min (largest corner y, row limit)
};
