// The stroke rasterizer. A stroke is a painting's brush image (gBrushImage) scaled,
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
#include "engine/SpanPainter.h"
#include "engine/StrokeRaster.h"

#include <cstdint>

struct BrushImage;
struct PaintingContext;
struct StrokeEntry;

// The last row any stroke may reach becomes `height`; the width plays no part.
void SetRowLimit(PaintingContext& painting, std::int32_t width, std::int32_t height);

// What a painter draws with: the brush image's sampler and the span loop of
// the mixing rule. A painter takes its own copy once per run of rows, so
// that painters on different threads share nothing they write.
struct StrokePainter {
    BrushSampler brush;
    SpanFunction paint = nullptr;
};

// The painters of the band renderer (3-byte pixels, a coverage row) and of
// the preview (4-byte pixels), for gBrushImage and gEngineValues.mixing.
StrokePainter BandRowPainter(const PaintingContext& painting);
StrokePainter WholeStrokePainter(const PaintingContext& painting);

// The brush image and row limit strokes are begun with, held by the caller:
// a painting on another thread keeps its own copy of both, so that it reads
// none of its context while the host's thread changes it.
struct StrokeFrame {
    const BrushImage* brush;  // borrowed; its pixels are read while painting
    std::int32_t rowLimit;
};
// The painting's brush image and row limit now.
StrokeFrame StrokeFrameOf(const PaintingContext& painting);
// The band renderer's painter for `brush` and the mixing rule `mixing`.
StrokePainter BandRowPainterFor(const BrushImage& brush, std::int32_t mixing);

// A stroke's colour in pixel order and its opacity.
StrokePaint PaintOf(const StrokeEntry& stroke);

// The stroke's bounding box on the image, from its centre, angle and scale
// (scale / 255 on both axes) in doubles. Stores the box's left and top,
// truncated, in the stroke and returns whether the box meets `rect` (every
// comparison inclusive). With no brush image there is no box: left and top
// become the centre and the answer is false.
bool StrokeBounds(const PaintingContext& painting, StrokeEntry& stroke, const QDRect& rect);

// Fills `raster` for a stroke at `angleIndex`, scaled by scaleX and scaleY
// (the callers pass scale × 1/255 for both), centred on (centreX, centreY).
// False, leaving the state unset, when there is no brush image or no state,
// a scale is not positive, or the whole quadrilateral lies above row 0.
bool BeginStroke(const PaintingContext& painting, StrokeRaster* raster, std::uint8_t angleIndex, double scaleX,
                 double scaleY, std::int32_t centreX, std::int32_t centreY);
// The same with the brush image and row limit of `frame`.
bool BeginStroke(const StrokeFrame& frame, StrokeRaster* raster, std::uint8_t angleIndex, double scaleX,
                 double scaleY, std::int32_t centreX, std::int32_t centreY);

// Band painter: paints the current row of `stroke` (its raster state) when
// the row is not above band.top, then moves to the next row; true when the
// stroke's last row is done. `outputRow` and `coverageRow` address the band's
// left column on the current image row, 3 bytes per pixel; columns outside
// band.left .. band.right - 1 are never touched.
bool PaintStrokeRow(const PaintingContext& painting, StrokeEntry& stroke, std::uint8_t* outputRow,
                    std::uint8_t* coverageRow, const QDRect& band);
// The same with a painter and a raster state held by the caller.
bool PaintStrokeRow(const StrokePainter& painter, const StrokePaint& paint, StrokeRaster& raster,
                    std::uint8_t* outputRow, std::uint8_t* coverageRow, const QDRect& band);

// Moves a raster state `rows` rows down without painting: the state is the
// one that many calls of the band painter would leave for rows above its
// band, but the edge walks are skipped in a few steps each, so a stroke can
// be taken up part-way down at little cost.
void SkipStrokeRows(StrokeRaster& raster, std::int32_t rows);

// Preview painter: paints all remaining rows of `stroke` that lie inside the
// band, 4 bytes per pixel with the coverage in the fourth byte. `output`
// addresses the band's left column on the band's top row (band.top);
// successive rows lie `rowBytes` apart. Stops before the stroke's last row
// and before band.bottom; rows above band.top are stepped through unpainted.
void PaintWholeStroke(const PaintingContext& painting, StrokeEntry& stroke, std::uint8_t* output, const QDRect& band,
                      std::int32_t rowBytes);
// The same for a raster state that BeginStroke has just filled and that may
// since have been moved down (SkipStrokeRows): it paints the state's rows
// from its current row with the state's own edge walkers, which equal the
// fresh walkers of PaintWholeStroke.
void PaintWholeStroke(const StrokePainter& painter, const StrokePaint& paint, StrokeRaster& raster,
                      std::uint8_t* output, const QDRect& band, std::int32_t rowBytes);
