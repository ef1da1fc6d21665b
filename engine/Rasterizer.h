// The stroke rasterizer. A stroke is the brush image (gBrushImage) scaled,
// rotated about its centre by one of the 256 table angles, centred on an
// image point, tinted with the stroke's colour and mixed onto the image with
// its opacity and the style's mixing rule (gEngineValues.mixing).
//
// BeginStroke maps the brush rectangle to a quadrilateral on the image. The
// painters walk its left and right edges row by row with integer edge
// steppers, map each pixel of a row span back into the brush with 16.16
// increments (nearest sample, no filtering) and mix the sample into the
// pixel. Pixels are blue, green, red; coverage values start at 0, or at 255
// for Under, and are kept by the caller.
//
// Two drivers share one raster state per stroke: the band renderer paints a
// row of every active stroke at a time into 3-byte pixels (PaintStrokeRow),
// the preview paints each stroke whole into 4-byte pixels (PaintWholeStroke).
// Nothing is allocated while painting.
#pragma once

#include "engine/AngleTables.h"
#include "host/memory/Geometry.h"
#include "engine/MixingRules.h"
#include "engine/StrokeRaster.h"

#include <cstdint>

struct StrokeEntry;

// Loads the brush sampler (pixels, width, height and the 16.16 limits).
void SetBrushSampler(const std::uint8_t* pixels, std::int32_t width, std::int32_t height);
// The last row any stroke may reach becomes `height`; the width plays no part.
void SetRowLimit(std::int32_t width, std::int32_t height);

// The stroke's bounding box on the image, from its centre, angle and scale
// (scale / 255 on both axes) in doubles. Stores the box's left and top,
// truncated, in the stroke and returns whether the box meets `rect` (every
// comparison inclusive). With no brush image there is no box: left and top
// become the centre and the answer is false.
bool StrokeBounds(StrokeEntry& stroke, const QDRect& rect);

// Fills `raster` for a stroke at `angleIndex`, scaled by scaleX and scaleY
// (the callers pass scale × 1/255 for both), centred on (centreX, centreY).
// False, leaving the state unset, when there is no brush image or no state,
// a scale is not positive, or the whole quadrilateral lies above row 0.
bool BeginStroke(StrokeRaster* raster, std::uint8_t angleIndex, double scaleX, double scaleY,
                 std::int32_t centreX, std::int32_t centreY);

// Band painter: paints the current row of `stroke` (its raster state) when
// the row is not above band.top, then moves to the next row; true when the
// stroke's last row is done. `outputRow` and `coverageRow` address the band's
// left column on the current image row, 3 bytes per pixel; columns outside
// band.left .. band.right - 1 are never touched.
bool PaintStrokeRow(StrokeEntry& stroke, std::uint8_t* outputRow, std::uint8_t* coverageRow, const QDRect& band);

// Preview painter: paints all remaining rows of `stroke` that lie inside the
// band, 4 bytes per pixel with the coverage in the fourth byte. `output`
// addresses the band's left column on the band's top row (band.top);
// successive rows lie `rowBytes` apart. Stops before the stroke's last row
// and before band.bottom; rows above band.top are stepped through unpainted.
void PaintWholeStroke(StrokeEntry& stroke, std::uint8_t* output, const QDRect& band, std::int32_t rowBytes);
