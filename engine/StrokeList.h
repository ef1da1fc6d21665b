// The stroke list: one entry per stroke, filled by the layout, the attribute
// stage and the rasterizer, and walked by the band renderer and the preview.
#pragma once

#include "host/memory/Result.h"

#include <cstdint>

struct StrokeRaster;

struct StrokeEntry {
    std::int16_t x;  // centre column, relative to the laid-out area
    std::int16_t y;  // centre row
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t opacity;     // 0..255
    std::int32_t scale;       // scale relative to the brush image, times 255 (never 1 to 7)
    std::uint8_t angleIndex;  // index into the angle tables
    std::uint8_t culled;      // 1: not painted
    std::int16_t left;        // bounding box corner
    std::int16_t top;
    StrokeRaster* raster;     // while being painted
    StrokeEntry* next;        // link in the band renderer's active list
};

// The list and its cursor; a painting owns one.
struct StrokeList {
    StrokeEntry* entries = nullptr;  // one zero-filled array of `capacity` entries
    std::int32_t capacity = 0;
    std::int32_t count = 0;          // entries in use
    std::int32_t current = 0;        // the next entry to process
    StrokeEntry* activeHead = nullptr;
};


// The most entries a list may have, whatever the area and density ask for:
// about 2 GB of entries, the most one pointer block can hold. A layout that
// would need more fails as if the memory could not be had.
constexpr std::int32_t kMaxStrokeCapacity = 50000000;

// Appends a stroke centred at (x, y). The first add after the list was
// released allocates it zero-filled and rewinds count and current position.
// Its capacity is StrokeListCapacity (StrokeTotal (width, height, density)),
// or the number of cells the whole-area grid visits when that is more (on
// an area only a few cells high or wide, where the total falls short).
// Returns kNoError, or kStrokeListUnavailable when the list cannot be
// allocated (nothing is added; the caller tells the user). A stroke beyond
// the capacity (only a region reaching outside the area can ask for one) is
// dropped.
Result AddStroke(StrokeList& strokes, std::int16_t x, std::int16_t y, std::int32_t width, std::int32_t height,
                 std::int32_t density);

// The result of a list that cannot be had: the user is told "Could not
// allocate brush list" and the call stops quietly. The name says which
// failure it is, so that callers know which message to show.
constexpr Result kStrokeListUnavailable = Result::kStopped;

// Empties the list before a run (prepare).
void MarkStrokeListEmpty(StrokeList& strokes);
// Frees the list and sets its count to 0.
void ReleaseStrokes(StrokeList& strokes);
