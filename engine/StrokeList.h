// The stroke list: one entry per stroke, filled by the layout, the attribute
// stage and the rasterizer, and walked by the band renderer and the preview.
#pragma once

#include <cstdint>

struct StrokeRaster;

struct StrokeEntry {
    std::int16_t x;  // centre column, relative to the laid-out area
    std::int16_t y;  // centre row
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t opacity;     // 0..255
    std::int32_t scale;       // scale relative to the brush image, times 255
    std::uint8_t angleIndex;  // index into the angle tables
    std::int16_t left;        // bounding box corner
    std::int16_t top;
    StrokeRaster* raster;     // while being painted
    StrokeEntry* next;        // link in the band renderer's active list
    std::uint8_t culled;      // 1: not painted
};

// The list and its cursor, module-wide.
struct StrokeList {
    StrokeEntry* entries = nullptr;  // one zero-filled array
    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::int32_t current = 0;        // the next entry to process
    StrokeEntry* activeHead = nullptr;
};

extern StrokeList gStrokes;

// Empties the list before a run (prepare).
void MarkStrokeListEmpty();
// Frees the list and sets its count to 0.
void ReleaseStrokes();
