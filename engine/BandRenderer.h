// The final rendering: the host's image painted band by band through the
// host's buffers, with progress and cancel.
#pragma once

#include "host/memory/Geometry.h"

#include <cstdint>

struct StrokeEntry;

// One of the host's two buffers (input or output) for the current band.
struct BandDescriptor {
    std::int32_t rowBytes;
    std::int32_t width;       // the filter rectangle's width
    std::int32_t rows;        // rows in this band
    std::int32_t lastColumn;
    std::int32_t lastRow;     // the band's last row, counted from the band origin
    std::uint8_t* pixels;     // 3 bytes per pixel
    // Rows the buffer holds above the band's first row and below its last
    // (the first pass's margin for the edge measure); pixels points at the
    // band's first row.
    std::int32_t rowsAbove = 0;
    std::int32_t rowsBelow = 0;
};

// One step of the apply, on each continue call while applying: sets inRect,
// outRect and gResult for the host.
void ApplyStep();

// The first pass over one band: attributes of the strokes centred in it.
// Returns the number of rows to move on (0 when no stroke is left).
std::int32_t ScanBand(const BandDescriptor& input, const QDRect& area, std::int32_t width, std::int32_t height);
// The second pass over one band: paints each row with the strokes crossing it.
void PaintBand(const BandDescriptor& input, const BandDescriptor& output, const QDRect& area);
// Puts a stroke into the active list at the depth its layering gives.
void ActivateStroke(StrokeEntry& stroke);
