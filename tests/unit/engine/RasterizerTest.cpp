/*
 * Paints strokes with small synthetic brushes and checks the resulting bytes, rows and bounds. A
 * ScopedBrush puts the brush into the fixture's painting, MakeStroke describes the stroke, and
 * BeginStroke sets up the raster state that the row painter or the whole-stroke painter then walks
 * down. A stroke has to be begun before it is painted, and the mixing mode has to be set in the
 * painting by then. Guard bytes around the canvases show writes that run past their ends.
 */
#include "engine/Rasterizer.h"
#include "engine/FixedPoint.h"
#include "engine/PaintingContext.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace rastertesting;

namespace {

constexpr std::int32_t kUnitScale = 255;  // scale 255: the brush at its own size

// Every test paints in a painting of its own.
class Rasterizer : public testing::Test {
protected:
    void SetUp() override { SetRowLimit(mPainting, 4000, 4000); }

    void UseMixing(MixingMode mode) { mPainting.gEngineValues.mixing = mode; }

    // Belongs to the fixture and so outlives the ScopedBrush locals of a test body, which write
    // the saved brush pointer back into it when they end.
    PaintingContext mPainting;
};

std::uint8_t Pattern(int column, int row)
{
    // Gives 1 to 254, never 0. The steps of 7 per column and 13 per row make neighbours differ, so
    // a shifted or transposed sample shows up.
    return static_cast<std::uint8_t>(1 + (column * 7 + row * 13) % 254);
}

// Rows of a canvas on which some pixel differs from `fill`.
std::vector<std::int32_t> ChangedRows(Canvas& canvas, std::uint8_t fill)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t row = 0; row < canvas.height; ++row)
        for (std::int32_t column = 0; column < canvas.width; ++column)
            if (canvas.Pixel(column, row)[0] != fill) {
                rows.push_back(row);
                break;
            }
    return rows;
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t row = first; row <= last; ++row)
        rows.push_back(row);
    return rows;
}

}  // namespace

TEST_F(Rasterizer, AngleTablesHoldTheLibraryValues)
{
    for (int i = 0; i < kAngleCount; ++i) {
        SCOPED_TRACE(testing::Message() << "index " << i);
        // The tables use 6.28 for a full turn, not 2π, and the comparison is exact. Index 64 is
        // therefore 64 / 255 × 6.28 = 1.576 radians, or 90.3 degrees, and not a right angle, which
        // later tests depend on.
        const double angle = i * 0.00392156862745098 * 6.28;
        EXPECT_EQ(gCosineTable[i], std::cos(angle));
        EXPECT_EQ(gSineTable[i], std::sin(angle));
    }
}

TEST_F(Rasterizer, PaintsRows36To163ByRowAnd36To162Whole)
{
    ScopedBrush brush(mPainting, 128, 128, [](int, int) { return 255; });
    UseMixing(kBlend);
    StrokeEntry stroke = MakeStroke(100, 100, kUnitScale, 0, 200, 150, 100, 255);

    Canvas rows(240, 240, 3, 0);
    Canvas coverage(240, 240, 3, 0);
    // Half of 128 above centre 100 is row 36, and 128 rows end at 163. The whole-stroke painter
    // leaves the last of them out, hence 162 below.
    EXPECT_EQ(PaintByRows(mPainting, stroke, rows, coverage), Range(36, 163));
    EXPECT_EQ(ChangedRows(rows, 0), Range(36, 163));

    Canvas whole(240, 240, 4, 0);
    PaintWhole(mPainting, stroke, whole);
    EXPECT_EQ(ChangedRows(whole, 0), Range(36, 162));
    EXPECT_TRUE(rows.GuardsIntact());
    EXPECT_TRUE(whole.GuardsIntact());
}

TEST_F(Rasterizer, UnrotatedUnitScaleCopiesTheBrushRectangle)
{
    ScopedBrush brush(mPainting, 128, 128, Pattern);
    UseMixing(kBlend);
    StrokeEntry stroke = MakeStroke(100, 90, kUnitScale, 0, 200, 150, 100, 230);
    Canvas canvas(240, 240, 4, 40);
    PaintWhole(mPainting, stroke, canvas);
    // Top-left at (cx - hw, cy - hh) = (36, 26); colour bytes blue, green, red.
    const std::uint8_t color[3] = {100, 150, 200};
    for (std::int32_t row = 0; row < canvas.height; ++row)
        for (std::int32_t column = 0; column < canvas.width; ++column) {
            // The box covers rows 26 to 153, but the whole-stroke painter leaves out the last one,
            // so row 153 keeps the fill while the columns run through 163.
            const bool inside = column >= 36 && column <= 163 && row >= 26 && row < 153;
            // For a brush value of 254 the strength is (230 × 254 + 128) >> 8 = 228, and blue
            // moves from 40 to 40 + 53 = 93, as (60 × 228 + 128) / 256 is 53.9. A brush value of 1
            // gives strength 1, and blue stays at 40.
            const std::int32_t strength = inside ? (230 * Pattern(column - 36, row - 26) + 128) >> 8 : 0;
            for (int k = 0; k < 3; ++k) {
                const std::int32_t expected = 40 + static_cast<std::int32_t>(std::floor(((color[k] - 40) * strength + 128) / 256.0));
                ASSERT_EQ(canvas.Pixel(column, row)[k], expected) << "at " << column << ", " << row << " byte " << k;
            }
            ASSERT_EQ(canvas.Pixel(column, row)[3], 40) << "Blend leaves the coverage byte";
        }
}

TEST_F(Rasterizer, StartsAtBothEndsOfAHorizontalTopEdge)
{
    ScopedBrush brush(mPainting, 64, 32, [](int, int) { return 255; });
    StrokeRaster raster;
    // The 64 by 32 brush starts at 200 - 16 = 184 and covers 32 rows, to 215. Corners 0 and 1
    // share the top row, so the left edge starts from one and the right edge from the other.
    ASSERT_TRUE(BeginStroke(mPainting, &raster, 0, 1.0, 1.0, 200, 200));
    EXPECT_EQ(raster.leftCorner, 0);
    EXPECT_EQ(raster.rightCorner, 1);
    EXPECT_EQ(raster.row, 184);
    EXPECT_EQ(raster.lastRow, 215);

    // Index 64 turns 90.3 degrees: one corner is highest, and both edges
    // start from it.
    ASSERT_TRUE(BeginStroke(mPainting, &raster, 64, 1.0, 1.0, 200, 200));
    EXPECT_EQ(raster.leftCorner, raster.rightCorner);
    // Adding 1 for the corner itself turns its own comparison into y < y + 1, so one strict test
    // serves every corner and rules out a tie for the highest.
    for (int k = 0; k < kCornerCount; ++k)
        EXPECT_LT(raster.cornerYInteger[raster.leftCorner], raster.cornerYInteger[k] + (k == raster.leftCorner));
    EXPECT_EQ(raster.row, raster.cornerYInteger[raster.leftCorner]);
}

TEST_F(Rasterizer, BeginsOnlyStrokesThatCanPaint)
{
    StrokeRaster raster;
    // Has to run before the ScopedBrush below, while the painting still has no brush image.
    EXPECT_FALSE(BeginStroke(mPainting, &raster, 0, 1.0, 1.0, 100, 100)) << "no brush image";
    ScopedBrush brush(mPainting, 128, 128, [](int, int) { return 255; });
    EXPECT_FALSE(BeginStroke(mPainting, nullptr, 0, 1.0, 1.0, 100, 100));
    // With centre row -65 the top is -65 - 64 = -129 and the bottom -129 + 127 = -2. At -63 the
    // same sum gives 0, the first visible row, which is enough to begin.
    EXPECT_FALSE(BeginStroke(mPainting, &raster, 0, 1.0, 1.0, 100, -65)) << "bottom corner at row -2";
    EXPECT_TRUE(BeginStroke(mPainting, &raster, 0, 1.0, 1.0, 100, -63)) << "bottom corner at row 0";
    EXPECT_FALSE(BeginStroke(mPainting, &raster, 0, 0.0, 1.0, 100, 100));
    EXPECT_FALSE(BeginStroke(mPainting, &raster, 0, 1.0, -1.0, 100, 100));
    // NaN compares false with every number, so a guard written as scale <= 0 would let it through;
    // the check has to demand a scale above 0.
    EXPECT_FALSE(BeginStroke(mPainting, &raster, 0, std::nan(""), 1.0, 100, 100));
}

TEST_F(Rasterizer, EndsAtTheRowLimit)
{
    ScopedBrush brush(mPainting, 128, 128, [](int, int) { return 255; });
    SetRowLimit(mPainting, 500, 120);
    StrokeEntry stroke = MakeStroke(100, 100, kUnitScale, 0, 9, 9, 9, 255);
    Canvas rows(240, 240, 3, 0);
    Canvas coverage(240, 240, 3, 0);
    EXPECT_EQ(PaintByRows(mPainting, stroke, rows, coverage), Range(36, 120));
}

TEST_F(Rasterizer, UnderPaintsOnlyBrushValuesAbove80Once)
{
    UseMixing(kUnder);
    const struct {
        std::uint8_t value;
        bool paints;
    } cases[] = {{80, false}, {81, true}, {255, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "brush value " << int(c.value));
        ScopedBrush brush(mPainting, 16, 16, [&](int, int) { return c.value; });
        Canvas canvas(40, 40, 4, 255);  // coverage 255 before any Under stroke
        for (std::int32_t row = 0; row < 40; ++row)
            for (std::int32_t column = 0; column < 40; ++column)
                std::fill(canvas.Pixel(column, row), canvas.Pixel(column, row) + 3, 10);
        StrokeEntry first = MakeStroke(20, 20, kUnitScale, 0, 200, 200, 200, 255);
        PaintWhole(mPainting, first, canvas);
        const std::uint8_t* pixel = canvas.Pixel(20, 20);
        EXPECT_EQ(pixel[0] != 10, c.paints);
        // Painting a pixel takes its coverage byte from 255 to 0, which marks it as taken, and the
        // black second stroke then has no effect. A brush value of 80 leaves the byte at 255.
        EXPECT_EQ(pixel[3], c.paints ? 0 : 255);
        const std::uint8_t afterFirst = pixel[0];
        StrokeEntry second = MakeStroke(20, 20, kUnitScale, 0, 0, 0, 0, 255);
        PaintWhole(mPainting, second, canvas);
        EXPECT_EQ(pixel[0], c.paints ? afterFirst : 10) << "the first stroke keeps the pixel";
    }
}

TEST_F(Rasterizer, OverNeedsAStrictlyGreaterBrushValue)
{
    UseMixing(kOver);
    // The coverage byte keeps the greatest brush value painted so far, starting from 0. After 120,
    // another 120 does not paint and 121 does; after 200, 100 neither paints nor lowers the byte.
    const struct {
        std::uint8_t firstValue, secondValue;
        bool secondPaints;
    } cases[] = {{120, 120, false}, {120, 121, true}, {200, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.firstValue) << " then " << int(c.secondValue));
        Canvas canvas(40, 40, 4, 0);
        {
            ScopedBrush brush(mPainting, 16, 16, [&](int, int) { return c.firstValue; });
            StrokeEntry first = MakeStroke(20, 20, kUnitScale, 0, 250, 250, 250, 255);
            PaintWhole(mPainting, first, canvas);
        }
        const std::uint8_t afterFirst = canvas.Pixel(20, 20)[0];
        EXPECT_EQ(canvas.Pixel(20, 20)[3], c.firstValue);
        ScopedBrush brush(mPainting, 16, 16, [&](int, int) { return c.secondValue; });
        StrokeEntry second = MakeStroke(20, 20, kUnitScale, 0, 0, 0, 0, 255);
        PaintWhole(mPainting, second, canvas);
        EXPECT_EQ(canvas.Pixel(20, 20)[0] != afterFirst, c.secondPaints);
        EXPECT_EQ(canvas.Pixel(20, 20)[3], std::max(c.firstValue, c.secondValue));
    }
}

TEST_F(Rasterizer, MixesEachRuleByTheByteProducts)
{
    // One pixel at the stroke centre: pixel (100, 60, 20), stroke colour
    // (blue 200, green 10, red 255), brush value 255, opacity 255, so the
    // strength is (255 × 255 + 128) >> 8 = 254.
    const struct {
        MixingMode mode;
        std::uint8_t coverage;
        // In buffer order blue, green, red. Under kBlend green becomes 60 + floor((-50 × 254 +
        // 128) / 256) = 60 - 50 = 10; cutting toward zero would give 11. Under kSum, (200 × 254 +
        // 128) >> 8 = 198 is added to a blue of 100 and held at 255.
        std::uint8_t expected[3];
    } cases[] = {
        {kBlend, 0, {199, 10, 253}},
        {kOver, 0, {199, 10, 252}},
        {kUnder, 255, {199, 10, 252}},
        {kSum, 0, {255, 70, 255}},  // saturates at 255
        {kDiff, 0, {0, 50, 0}},     // saturates at 0
    };
    ScopedBrush brush(mPainting, 8, 8, [](int, int) { return 255; });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        UseMixing(c.mode);
        Canvas canvas(20, 20, 4, 0);
        std::uint8_t* pixel = canvas.Pixel(10, 10);
        pixel[0] = 100;
        pixel[1] = 60;
        pixel[2] = 20;
        // kUnder needs 255 here and kOver a value below the brush's 255, or the stroke would not
        // paint at all.
        pixel[3] = c.coverage;
        // MakeStroke takes red, green, blue, the reverse of the order in the pixel.
        StrokeEntry stroke = MakeStroke(10, 10, kUnitScale, 0, 255, 10, 200, 255);
        PaintWhole(mPainting, stroke, canvas);
        EXPECT_EQ(pixel[0], c.expected[0]);
        EXPECT_EQ(pixel[1], c.expected[1]);
        EXPECT_EQ(pixel[2], c.expected[2]);
    }
}

TEST_F(Rasterizer, MeasuresTheSpanFromTheBandsLeft)
{
    ScopedBrush brush(mPainting, 128, 128, [](int, int) { return 255; });
    UseMixing(kBlend);
    // The band covers columns 50 to 149 of the image; the buffers start at 50.
    const QDRect band{0, 50, 200, 150};
    // As wide as the band: the stroke spans columns 36 to 163 and so overhangs it by 14 on each
    // side.
    Canvas pixels(100, 200, 3, 0);
    Canvas coverage(100, 200, 3, 0);
    StrokeEntry stroke = MakeStroke(100, 100, kUnitScale, 0, 9, 9, 9, 255);
    StrokeRaster raster;
    ASSERT_TRUE(Begin(mPainting, stroke, raster));
    while (!PaintStrokeRow(mPainting, stroke, pixels.Row(raster.row), coverage.Row(raster.row), band)) {
    }
    // Image columns 50 to 149 are painted (offsets 0 to 99); nothing else.
    for (std::int32_t column : {0, 99})
        EXPECT_EQ(pixels.Pixel(column, 100)[0], 9) << "offset " << column;
    EXPECT_TRUE(pixels.GuardsIntact());
    EXPECT_TRUE(coverage.GuardsIntact());
}

TEST_F(Rasterizer, SamplesOnlyInsideTheBrush)
{
    // Whatever the angle and scale, a painted pixel's brush coordinates lie in
    // 0 <= u < W × 65536 and 0 <= v < H × 65536; a sample exactly on the far
    // edges is outside.
    ScopedBrush brush(mPainting, 37, 23, [](int, int) { return 255; });
    // Adding a white stroke at full opacity to a black canvas leaves painted pixels nonzero and
    // the others at 0, so the canvas itself records which were painted.
    UseMixing(kSum);
    for (std::int32_t scale : {9, 120, 255, 391, 1000}) {
        for (int angle = 0; angle < kAngleCount; angle += 5) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", angle " << angle);
            Canvas canvas(260, 260, 4, 0);
            StrokeEntry stroke = MakeStroke(130, 130, scale, static_cast<std::uint8_t>(angle), 255, 255, 255, 255);
            StrokeRaster raster;
            ASSERT_TRUE(Begin(mPainting, stroke, raster));
            const StrokeRaster start = raster;
            PaintWholeStroke(mPainting, stroke, canvas.Row(0), QDRect{0, 0, 260, 260}, canvas.RowBytes());
            for (std::int32_t row = 0; row < canvas.height; ++row)
                for (std::int32_t column = 0; column < canvas.width; ++column) {
                    if (canvas.Pixel(column, row)[0] == 0)
                        continue;
                    // rowU and rowV belong to column 0 of the starting row. Going down adds duDy
                    // and dvDy per row, going right duDx and dvDx per column, worked out in 64
                    // bits so the products cannot overflow.
                    const std::int64_t rows = row - start.row;
                    const std::int64_t u = start.rowU + rows * start.duDy + column * std::int64_t{start.duDx};
                    const std::int64_t v = start.rowV + rows * start.dvDy + column * std::int64_t{start.dvDx};
                    ASSERT_TRUE(u >= 0 && u < 37 * kFixedOne && v >= 0 && v < 23 * kFixedOne)
                        << "pixel " << column << ", " << row << " samples " << u << ", " << v;
                }
            ASSERT_TRUE(canvas.GuardsIntact());
        }
    }
}

TEST_F(Rasterizer, PaintsSmallStrokesFarFromColumnZero)
{
    // At scale 8 (the smallest) the 16.16 coordinate of column 0 passes 2^31
    // beyond column 1028: the stroke must look the same there as near the left.
    ScopedBrush brush(mPainting, 128, 128, Pattern);
    UseMixing(kBlend);
    const std::int16_t nearColumn = 200;
    const std::int16_t shift = 1800;
    Canvas pixels(2100, 20, 3, 0);
    Canvas coverage(2100, 20, 3, 0);
    StrokeEntry nearStroke = MakeStroke(nearColumn, 10, 8, 0, 255, 255, 255, 255);
    StrokeEntry farStroke = MakeStroke(nearColumn + shift, 10, 8, 0, 255, 255, 255, 255);
    StrokeRaster raster;
    ASSERT_TRUE(Begin(mPainting, farStroke, raster));
    // Confirms that the case is really reached: one column steps the brush by 255 / 8 × 65536 =
    // 2088960, so 2000 columns make about 4.18 × 10^9, past 2^31, while 200 columns make about 4.2
    // × 10^8.
    EXPECT_GT(-raster.rowU, std::int64_t{1} << 31);
    PaintByRows(mPainting, nearStroke, pixels, coverage);
    PaintByRows(mPainting, farStroke, pixels, coverage);
    int painted = 0;
    for (std::int32_t row = 0; row < 20; ++row)
        for (std::int32_t column = nearColumn - 10; column < nearColumn + 10; ++column) {
            ASSERT_EQ(pixels.Pixel(column, row)[0], pixels.Pixel(column + shift, row)[0]) << column << ", " << row;
            painted += pixels.Pixel(column, row)[0] != 0;
        }
    // The brush shrinks to about 4 by 4 pixels, so more than 8 painted shows that the match above
    // was not between two blank areas.
    EXPECT_GT(painted, 8);
}

TEST_F(Rasterizer, PaintsTheSameBytesRowByRowAndWhole)
{
    // The band painter (3-byte pixels, coverage row) and the preview painter
    // (4-byte pixels, coverage in the fourth byte) share every rule; the
    // preview stops one row earlier.
    ScopedBrush brush(mPainting, 45, 31, Pattern);
    const MixingMode modes[] = {kBlend, kOver, kUnder, kSum, kDiff};
    for (MixingMode mode : modes) {
        for (std::int32_t scale : {8, 77, 255, 600}) {
            for (int angle : {0, 13, 64, 100, 128, 191, 230, 255}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", scale " << scale << ", angle " << angle);
                UseMixing(mode);
                const std::uint8_t coverageStart = mode == kUnder ? 255 : 0;
                Canvas rows(120, 120, 3, 90);
                Canvas coverage(120, 120, 3, coverageStart);
                Canvas whole(120, 120, 4, 90);
                for (std::int32_t row = 0; row < 120; ++row)
                    for (std::int32_t column = 0; column < 120; ++column)
                        whole.Pixel(column, row)[3] = coverageStart;
                // The second copy lies 9 columns further and 40 angle steps on, so where it
                // overlaps the first it meets the coverage left behind, and a difference there can
                // show in the colours. The angle wraps in its byte: 255 + 40 becomes 39.
                for (int copy = 0; copy < 2; ++copy) {
                    StrokeEntry first = MakeStroke(static_cast<std::int16_t>(55 + copy * 9), 60, scale,
                                                   static_cast<std::uint8_t>(angle + copy * 40), 250, 20, 140, 200);
                    StrokeEntry second = first;
                    const std::vector<std::int32_t> painted = PaintByRows(mPainting, first, rows, coverage);
                    PaintWhole(mPainting, second, whole);
                    const std::int32_t lastRow = painted.empty() ? -1 : painted.back();
                    for (std::int32_t row = 0; row < 120; ++row) {
                        // The whole-stroke painter does not paint the stroke's last row, so the
                        // canvases may differ there.
                        if (row == lastRow)
                            continue;
                        for (std::int32_t column = 0; column < 120; ++column)
                            for (int k = 0; k < 3; ++k)
                                ASSERT_EQ(rows.Pixel(column, row)[k], whole.Pixel(column, row)[k])
                                    << "at " << column << ", " << row;
                    }
                    // Bring the band canvas's last row in line for the next stroke.
                    if (lastRow >= 0 && lastRow < 120)
                        for (std::int32_t column = 0; column < 120; ++column) {
                            std::copy(rows.Pixel(column, lastRow), rows.Pixel(column, lastRow) + 3, whole.Pixel(column, lastRow));
                            whole.Pixel(column, lastRow)[3] = coverage.Pixel(column, lastRow)[0];
                        }
                }
                EXPECT_TRUE(rows.GuardsIntact() && coverage.GuardsIntact() && whole.GuardsIntact());
            }
        }
    }
}

TEST_F(Rasterizer, KeepsExtremeStrokesInsideTheBand)
{
    ScopedBrush brush(mPainting, 50, 3, [](int c, int) { return static_cast<std::uint8_t>(c * 5); });
    UseMixing(kSum);
    const struct {
        std::int16_t x, y;
        std::int32_t scale;
        std::uint8_t angle;
    } cases[] = {
        {32767, 32767, 8, 0}, {-32768, 100, 255, 77}, {100, -32768, 255, 200},
        {100, 100, 2000000, 31}, {50, 50, 255 * 300, 64}, {-200, -200, 255 * 40, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " scale " << c.scale << " angle " << int(c.angle));
        Canvas canvas(90, 70, 4, 0);
        StrokeEntry stroke = MakeStroke(c.x, c.y, c.scale, c.angle, 255, 255, 255, 255);
        StrokeRaster raster;
        // BeginStroke may refuse a stroke that cannot paint, so what is checked is that no guard
        // byte changes, whether or not anything is painted.
        if (Begin(mPainting, stroke, raster))
            PaintWholeStroke(mPainting, stroke, canvas.Row(0), QDRect{0, 0, 70, 90}, canvas.RowBytes());
        EXPECT_TRUE(canvas.GuardsIntact());
        Canvas rows(90, 70, 3, 0);
        Canvas coverage(90, 70, 3, 0);
        PaintByRows(mPainting, stroke, rows, coverage);
        EXPECT_TRUE(rows.GuardsIntact());
    }
}

TEST_F(Rasterizer, BoundsTheStrokeAndTestsTheRectangleInclusively)
{
    ScopedBrush brush(mPainting, 128, 128, [](int, int) { return 255; });
    StrokeEntry stroke = MakeStroke(100, 100, kUnitScale, 0, 0, 0, 0, 255);
    // The box runs from 36 to 163 in both directions.
    const struct {
        // Bottom and right count as inside here: a rectangle ending at 36 meets the box and one
        // ending at 35 misses it. The painters' band leaves its right edge out, as in the band of
        // columns 50 to 149 above.
        QDRect rect;
        bool meets;
    } cases[] = {
        {{0, 0, 36, 36}, true},      {{0, 0, 35, 200}, false},   {{0, 0, 200, 35}, false},
        {{163, 163, 300, 300}, true}, {{164, 0, 300, 300}, false}, {{0, 164, 300, 300}, false},
        {{90, 90, 110, 110}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.top << ", " << c.rect.left << ", " << c.rect.bottom << ", " << c.rect.right);
        EXPECT_EQ(StrokeBounds(mPainting, stroke, c.rect), c.meets);
        // The corner has to be right after a miss too, not just when the rectangle is met.
        EXPECT_EQ(stroke.left, 36);
        EXPECT_EQ(stroke.top, 36);
    }
    // Rotated a quarter turn, a wide brush's box is tall.
    ScopedBrush wide(mPainting, 100, 10, [](int, int) { return 255; });
    // The half sizes 50 and 5 change places, so left is 200 - 5 = 195. The angle is slightly more
    // than 90 degrees, which lifts the highest corner just over 50 above the centre, so the top is
    // row 149, not 150.
    StrokeEntry turned = MakeStroke(200, 200, kUnitScale, 64, 0, 0, 0, 255);
    EXPECT_TRUE(StrokeBounds(mPainting, turned, QDRect{0, 0, 1000, 1000}));
    EXPECT_EQ(turned.left, 195);
    EXPECT_EQ(turned.top, 149);
}
