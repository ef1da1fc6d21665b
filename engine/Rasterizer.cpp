/*
 * Turns a stroke's brush image into painted spans on the image. BeginStroke fixes the corners, the
 * inverse map and the row range in a StrokeRaster. After that, each row takes a left and a right
 * column from the edge walkers, clips and trims the span between them, hands it to the span loop
 * and moves the state down one row. Both drivers go through PaintOneRow, so they differ only in
 * pixel layout and stopping row. Rows must be taken in order, because walkers, corners and brush
 * coordinates advance together; SkipStrokeRows is the way to jump ahead without painting.
 */
#include "engine/Rasterizer.h"

#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "engine/EngineValues.h"
#include "engine/FixedPoint.h"
#include "engine/RealToInteger.h"
#include "engine/SpanPainter.h"
#include "engine/StrokeList.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// A stroke's scale is a byte fraction: 255 gives 1.0 and 51 gives 0.2.
constexpr double kScaleFromByte = 255.0;

// The four brush corners mapped onto the image.
struct Corners {
    double x[kCornerCount];
    double y[kCornerCount];
};

// Corners relative to the brush centre: (-hw, -hh), (W - 1 - hw, -hh),
// (W - 1 - hw, H - 1 - hh), (-hw, H - 1 - hh); each maps to
//   X = cx + u × sx × C − v × sy × S,  Y = cy + u × sx × S + v × sy × C.
Corners TransformCorners(std::int32_t width, std::int32_t height, std::uint8_t angleIndex, double scaleX,
                         double scaleY, std::int32_t centreX, std::int32_t centreY)
{
    // The halves stay fractional and the far corner uses width - 1, so corners lie on pixels
    // rather than on outer borders. A width of 10 gives u from -5 to 4: nine columns apart, ten
    // pixels when both ends are painted.
    const double halfWidth = width * 0.5;
    const double halfHeight = height * 0.5;
    const double u[kCornerCount] = {-halfWidth, width - 1 - halfWidth, width - 1 - halfWidth, -halfWidth};
    const double v[kCornerCount] = {-halfHeight, -halfHeight, height - 1 - halfHeight, height - 1 - halfHeight};
    const double cosine = gCosineTable[angleIndex];
    const double sine = gSineTable[angleIndex];
    Corners corners;
    for (int k = 0; k < kCornerCount; ++k) {
        corners.x[k] = centreX + u[k] * scaleX * cosine - v[k] * scaleY * sine;
        corners.y[k] = centreY + u[k] * scaleX * sine + v[k] * scaleY * cosine;
    }
    return corners;
}

int NextCorner(int corner)
{
    return (corner + 1) % kCornerCount;
}

// Adding kCornerCount - 1 instead of subtracting 1 keeps the remainder non-negative: corner 0
// gives 3, not -1.
int PreviousCorner(int corner)
{
    return (corner + kCornerCount - 1) % kCornerCount;
}

// Steps from `corner` over corners on the same row (a horizontal top edge),
// in the direction `next` gives, at most four times.
template <class Move>
std::uint8_t SkipLevelCorners(const StrokeRaster& raster, int corner, Move next)
{
    // The cap ends the walk when all four corners share one row, as with an unrotated brush one
    // pixel high; four moves then lead back to the starting corner.
    for (int moves = 0; moves < kCornerCount; ++moves) {
        const int candidate = next(corner);
        if (raster.cornerYInteger[candidate] != raster.cornerYInteger[corner])
            break;
        corner = candidate;
    }
    return static_cast<std::uint8_t>(corner);
}

// The column of one edge on the current row. At the row of the edge's far
// corner the walker restarts toward the following corner (unless that corner
// is level with the bottom); otherwise it steps.
template <class Move>
std::int32_t EdgeColumn(StrokeRaster& raster, std::uint8_t& corner, EdgeWalker& walker, Move next)
{
    const int i = corner;
    // BeginStroke puts the first row on the row of both starting corners, so the first call for
    // each edge takes the restart path below and a fresh walker is never stepped before it is
    // started.
    if (raster.row != raster.cornerYInteger[i])
        return StepEdge(walker);
    // Once the corner is level with the bottom, no edge leads further down, so the corner and the
    // walker stay as they are.
    if (raster.cornerYInteger[raster.bottomCorner] != raster.cornerYInteger[i]) {
        const int following = next(i);
        corner = static_cast<std::uint8_t>(following);
        StartEdge(walker, raster.cornerXInteger[i], raster.cornerYInteger[i], raster.cornerXInteger[following],
                  raster.cornerYInteger[following]);
    }
    // On a corner's row the corner's own column is used, not the walker's, so a difference built
    // up while stepping does not carry past a corner.
    return raster.cornerXInteger[i];
}

bool IsOutsideBrush(const BrushSampler& brush, std::int64_t u, std::int64_t v)
{
    return u < 0 || v < 0 || u >= brush.uLimit || v >= brush.vLimit;
}

// Paints the current row's span between the edge columns, clipped to the
// band and trimmed at both ends to the pixels that sample inside the brush.
// `rowStart` addresses the band's left column on this row.
void PaintRowSpan(const StrokePainter& painter, const StrokePaint& paint, const StrokeRaster& raster,
                  std::int32_t left, std::int32_t right, const QDRect& band, std::uint8_t* rowStart,
                  std::uint8_t* coverageStart, std::ptrdiff_t pixelBytes)
{
    const BrushSampler& brush = painter.brush;
    // Both columns are inclusive from here on, hence band.right - 1. If clipping leaves nothing,
    // right falls below left and the row is dropped.
    left = std::max<std::int32_t>(left, band.left);
    right = std::min<std::int32_t>(right, band.right - 1);
    if (right < left || !brush.pixels)
        return;
    // The inverse map is affine, so once both ends sample inside the brush
    // every pixel between them does too.
    std::int64_t u = raster.rowU + static_cast<std::int64_t>(left) * raster.duDx;
    // The products are formed in 64 bits because strongly reduced brushes have large increments:
    // at scale 1/255 with cosine 1, duDx is 16711680, and column 129 already exceeds 32 bits.
    std::int64_t v = raster.rowV + static_cast<std::int64_t>(left) * raster.dvDx;
    while (IsOutsideBrush(brush, u, v)) {
        u += raster.duDx;
        v += raster.dvDx;
        if (++left > right)
            return;
    }
    std::int64_t endU = raster.rowU + static_cast<std::int64_t>(right) * raster.duDx;
    std::int64_t endV = raster.rowV + static_cast<std::int64_t>(right) * raster.dvDx;
    // Column left is known to sample inside the brush, so this walk back from the right ends there
    // at the latest.
    while (IsOutsideBrush(brush, endU, endV)) {
        endU -= raster.duDx;
        endV -= raster.dvDx;
        if (--right < left)
            return;
    }
    // Pixel and coverage pointers share one offset, so both buffers must use the same pixel stride
    // and start at band.left. With 3-byte pixels, a span starting 10 columns into the band begins
    // at byte 30.
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(left - band.left) * pixelBytes;
    // After trimming, u and v are not negative, so the narrowing to unsigned loses no sign. The
    // length counts both end columns.
    const Span span{rowStart + offset,
                    coverageStart + offset,
                    right - left + 1,
                    static_cast<std::uint32_t>(u),
                    static_cast<std::uint32_t>(v),
                    raster.duDx,
                    raster.dvDx};
    painter.paint(span, paint, brush);
}

// The brush coordinates and the row number must move together, since rowU and rowV are the inverse
// map at column 0 of raster.row.
void AdvanceRow(StrokeRaster& raster)
{
    raster.rowU += raster.duDy;
    raster.rowV += raster.dvDy;
    raster.row += 1;
}

BrushSampler SamplerOf(const BrushImage* image)
{
    BrushSampler brush;
    if (image && image->pixels) {
        brush.pixels = image->pixels;
        brush.width = image->width;
        brush.height = image->height;
        // The limits are in the same 16.16 units as u and v, so IsOutsideBrush compares them
        // directly: a width of 10 gives 655360, and a sample at 9.99 still counts as inside.
        brush.uLimit = FixedFromInteger(brush.width);
        brush.vLimit = FixedFromInteger(brush.height);
    }
    return brush;
}

// One row of a stroke with the given walkers: the edge columns, the span
// (unless the row lies above the band) and the step to the next row.
void PaintOneRow(const StrokePainter& painter, const StrokePaint& paint, StrokeRaster& raster, EdgeWalker& leftEdge,
                 EdgeWalker& rightEdge, const QDRect& band, std::uint8_t* rowStart, std::uint8_t* coverageStart,
                 std::ptrdiff_t pixelBytes)
{
    // Both edges are advanced even for rows above the band. The walkers are incremental, so
    // leaving out a row would shift the later ones until the next corner.
    const std::int32_t left = EdgeColumn(raster, raster.leftCorner, leftEdge, PreviousCorner);
    const std::int32_t right = EdgeColumn(raster, raster.rightCorner, rightEdge, NextCorner);
    if (raster.row >= band.top)
        PaintRowSpan(painter, paint, raster, left, right, band, rowStart, coverageStart, pixelBytes);
    // This comes last because the edge columns and the span both read the state of the current
    // row.
    AdvanceRow(raster);
}

// The edge of EdgeColumn moved from row `from` to row `to` at once: the
// walker is skipped to each row where the edge reaches its far corner, and
// restarted there as EdgeColumn restarts it (a corner whose row is behind
// the walk is never reached again).
template <class Move>
void SkipEdgeRows(const StrokeRaster& raster, std::uint8_t& corner, EdgeWalker& walker, Move next, std::int32_t from,
                  std::int32_t to)
{
    // Example: from 10 to 20 with corners on rows 10, 15 and 30. Row 10 restarts the walker, rows
    // 11 to 14 are skipped as four steps, row 15 restarts it, and rows 16 to 19 are four more
    // steps, just as ten EdgeColumn calls would do.
    std::int32_t row = from;
    while (row < to) {
        const std::int32_t cornerRow = raster.cornerYInteger[corner];
        if (cornerRow < row || cornerRow >= to) {
            SkipEdge(walker, to - row);
            return;
        }
        // The steps up to the corner still matter when no restart follows, because a walker at the
        // bottom corner keeps its position.
        SkipEdge(walker, cornerRow - row);
        if (raster.cornerYInteger[raster.bottomCorner] != cornerRow) {
            const int following = next(corner);
            StartEdge(walker, raster.cornerXInteger[corner], cornerRow, raster.cornerXInteger[following],
                      raster.cornerYInteger[following]);
            corner = static_cast<std::uint8_t>(following);
        }
        // The corner's own row takes no step, so the count resumes one row below it. This also
        // makes row grow on every pass, which ends the loop.
        row = cornerRow + 1;
    }
}

StrokePainter PainterFor(const PaintingContext& painting, PixelLayout layout)
{
    return StrokePainter{SamplerOf(painting.gBrushImage), SpanPainterFor(painting.gEngineValues.mixing, layout)};
}

}  // namespace

StrokePainter BandRowPainter(const PaintingContext& painting)
{
    return PainterFor(painting, PixelLayout::BandRow);
}

StrokePainter WholeStrokePainter(const PaintingContext& painting)
{
    return PainterFor(painting, PixelLayout::WholeStroke);
}

StrokeFrame StrokeFrameOf(const PaintingContext& painting)
{
    return StrokeFrame{painting.gBrushImage, painting.rowLimit};
}

StrokePainter BandRowPainterFor(const BrushImage& brush, std::int32_t mixing)
{
    return StrokePainter{SamplerOf(&brush), SpanPainterFor(mixing, PixelLayout::BandRow)};
}

StrokePaint PaintOf(const StrokeEntry& stroke)
{
    return StrokePaint{{stroke.blue, stroke.green, stroke.red}, stroke.opacity};
}

void SetRowLimit(PaintingContext& painting, std::int32_t width, std::int32_t height)
{
    (void)width;
    // BeginStroke copies this limit into each stroke's lastRow, so it must be set before strokes
    // are begun; states already filled keep the old limit.
    painting.rowLimit = height;
}

bool StrokeBounds(const PaintingContext& painting, StrokeEntry& stroke, const QDRect& rect)
{
    const BrushImage* brush = painting.gBrushImage;
    if (!brush) {
        stroke.left = stroke.x;
        stroke.top = stroke.y;
        return false;
    }
    // A scale of 0 is accepted here and shrinks the box to the centre point, whereas BeginStroke
    // refuses it.
    const double scale = stroke.scale / kScaleFromByte;
    const Corners corners = TransformCorners(brush->width, brush->height, stroke.angleIndex, scale,
                                             scale, stroke.x, stroke.y);
    const double minX = *std::min_element(corners.x, corners.x + kCornerCount);
    const double maxX = *std::max_element(corners.x, corners.x + kCornerCount);
    const double minY = *std::min_element(corners.y, corners.y + kCornerCount);
    const double maxY = *std::max_element(corners.y, corners.y + kCornerCount);
    // Truncation goes toward zero, so a negative edge moves inward: -3.7 is stored as -3.
    stroke.left = TruncateToInt16(minX);
    stroke.top = TruncateToInt16(minY);
    // The test uses the untruncated edges: a box starting at 100.5 misses a rect whose right is
    // 100, although 100 is stored as its left.
    return !(rect.right < minX || rect.left > maxX || rect.top > maxY || rect.bottom < minY);
}

bool BeginStroke(const PaintingContext& painting, StrokeRaster* raster, std::uint8_t angleIndex, double scaleX,
                 double scaleY, std::int32_t centreX, std::int32_t centreY)
{
    return BeginStroke(StrokeFrameOf(painting), raster, angleIndex, scaleX, scaleY, centreX, centreY);
}

bool BeginStroke(const StrokeFrame& frame, StrokeRaster* raster, std::uint8_t angleIndex, double scaleX,
                 double scaleY, std::int32_t centreX, std::int32_t centreY)
{
    const BrushImage* image = frame.brush;
    if (!image || !image->pixels || !raster || !(scaleX > 0.0) || !(scaleY > 0.0))
        return false;
    const std::int32_t width = image->width;
    const std::int32_t height = image->height;
    const Corners corners = TransformCorners(width, height, angleIndex, scaleX, scaleY, centreX, centreY);

    // The state is built locally and copied out only on success, so a refused stroke leaves the
    // caller's raster untouched.
    StrokeRaster state;
    int top = 0;
    int bottom = 0;
    for (int k = 0; k < kCornerCount; ++k) {
        // Corners pass through float before truncation, which can round a value just below an
        // integer up to it: 99.99999999 becomes 100, where truncating the double would give 99.
        // StrokeBounds truncates the doubles, so its left and top can differ from these corners.
        const float cornerX = static_cast<float>(corners.x[k]);
        const float cornerY = static_cast<float>(corners.y[k]);
        state.cornerXInteger[k] = TruncateToInt16(static_cast<double>(cornerX));
        state.cornerYInteger[k] = TruncateToInt16(static_cast<double>(cornerY));
        // Strict comparisons keep the first of several level corners; the level top corners are
        // sorted out by the two SkipLevelCorners calls.
        if (state.cornerYInteger[k] < state.cornerYInteger[top])
            top = k;
        if (state.cornerYInteger[k] > state.cornerYInteger[bottom])
            bottom = k;
    }
    if (state.cornerYInteger[bottom] < 0)
        return false;
    state.bottomCorner = static_cast<std::uint8_t>(bottom);
    // Corners run clockwise on the image, so going forward from the top follows the right edge and
    // going backward the left. Unrotated, corners 0 and 1 share the top row: the right edge starts
    // at 1 and the left stays at 0.
    state.rightCorner = SkipLevelCorners(state, top, NextCorner);
    state.leftCorner = SkipLevelCorners(state, top, PreviousCorner);

    // The inverse map at column 0 of the first row; the fraction is dropped
    // before scaling to 16.16.
    const double cosine = gCosineTable[angleIndex];
    const double sine = gSineTable[angleIndex];
    const std::int32_t firstRow = state.cornerYInteger[top];
    const double halfWidth = width * 0.5;
    const double halfHeight = height * 0.5;
    // Example with cosine 1, sine 0, scale 1, width 10 and centreX 100: columnU is -100 + 5 = -95.
    // The left corner lies in column 95 and samples u = 0, the right one in column 104 and samples
    // u = 9.
    const std::int32_t columnU = TruncateToInt32((sine * (firstRow - centreY) - cosine * centreX) / scaleX + halfWidth);
    const std::int32_t columnV = TruncateToInt32((cosine * (firstRow - centreY) + sine * centreX) / scaleY + halfHeight);
    state.rowU = TruncateToInt64(columnU * kFixedScale);
    state.rowV = TruncateToInt64(columnV * kFixedScale);
    // Increments per image column, then per image row. With cosine 1 and scale 0.5, duDx is
    // 131072, two brush columns for each image column.
    state.duDx = TruncateToInt32(cosine / scaleX * kFixedScale);
    state.dvDx = TruncateToInt32(-sine / scaleY * kFixedScale);
    state.duDy = TruncateToInt32(sine / scaleX * kFixedScale);
    state.dvDy = TruncateToInt32(cosine / scaleY * kFixedScale);

    state.row = firstRow;
    // The first row is not clamped: it may be negative, and the painters then step through the
    // rows above their band.
    state.lastRow = std::min<std::int32_t>(state.cornerYInteger[bottom], frame.rowLimit);
    *raster = state;
    return true;
}

bool PaintStrokeRow(const PaintingContext& painting, StrokeEntry& stroke, std::uint8_t* outputRow,
                    std::uint8_t* coverageRow, const QDRect& band)
{
    // A stroke without a raster state reports itself finished, so a caller waiting for its last
    // row does not wait forever.
    if (!stroke.raster)
        return true;
    return PaintStrokeRow(BandRowPainter(painting), PaintOf(stroke), *stroke.raster, outputRow, coverageRow, band);
}

bool PaintStrokeRow(const StrokePainter& painter, const StrokePaint& paint, StrokeRaster& raster,
                    std::uint8_t* outputRow, std::uint8_t* coverageRow, const QDRect& band)
{
    PaintOneRow(painter, paint, raster, raster.leftEdge, raster.rightEdge, band, outputRow, coverageRow,
                kBandPixelBytes);
    // The row has already advanced, so lastRow itself is painted: with lastRow 20, the call that
    // paints row 20 leaves row at 21 and returns true.
    return raster.lastRow < raster.row;
}

void SkipStrokeRows(StrokeRaster& raster, std::int32_t rows)
{
    if (rows < 1)
        return;
    const std::int32_t from = raster.row;
    const std::int32_t to = from + rows;
    SkipEdgeRows(raster, raster.leftCorner, raster.leftEdge, PreviousCorner, from, to);
    SkipEdgeRows(raster, raster.rightCorner, raster.rightEdge, NextCorner, from, to);
    // The increments are integers, so one multiplication gives exactly the sum of repeated
    // AdvanceRow calls, with no rounding difference.
    raster.rowU += static_cast<std::int64_t>(raster.duDy) * rows;
    raster.rowV += static_cast<std::int64_t>(raster.dvDy) * rows;
    raster.row = to;
}

namespace {

void PaintRemainingRows(const StrokePainter& painter, const StrokePaint& paint, StrokeRaster& raster,
                        EdgeWalker& leftEdge, EdgeWalker& rightEdge, std::uint8_t* output, const QDRect& band,
                        std::int32_t rowBytes)
{
    while (raster.row < raster.lastRow && raster.row < band.bottom) {
        std::uint8_t* rowStart = nullptr;
        // Rows above the band have no address in the output, so the pointer stays null and
        // PaintOneRow does not use it. Row 12 of a band starting at 10 with 400 bytes a row lies
        // at offset 800.
        if (raster.row >= band.top)
            rowStart = output + static_cast<std::ptrdiff_t>(raster.row - band.top) * rowBytes;
        // Coverage is interleaved with the colour, so its pointer is the same pixel shifted to the
        // coverage byte and advances with the same stride.
        PaintOneRow(painter, paint, raster, leftEdge, rightEdge, band, rowStart,
                    rowStart ? rowStart + kWholeStrokeCoverageByte : nullptr, kWholeStrokePixelBytes);
    }
}

}  // namespace

void PaintWholeStroke(const PaintingContext& painting, StrokeEntry& stroke, std::uint8_t* output, const QDRect& band,
                      std::int32_t rowBytes)
{
    StrokeRaster* raster = stroke.raster;
    if (!raster)
        return;
    // Fresh walkers work only while the state is still on its first row, where EdgeColumn starts
    // them. Row, corners and brush coordinates do advance in the stroke's shared state.
    EdgeWalker leftEdge;
    EdgeWalker rightEdge;
    PaintRemainingRows(WholeStrokePainter(painting), PaintOf(stroke), *raster, leftEdge, rightEdge, output, band, rowBytes);
}

void PaintWholeStroke(const StrokePainter& painter, const StrokePaint& paint, StrokeRaster& raster,
                      std::uint8_t* output, const QDRect& band, std::int32_t rowBytes)
{
    PaintRemainingRows(painter, paint, raster, raster.leftEdge, raster.rightEdge, output, band, rowBytes);
}
