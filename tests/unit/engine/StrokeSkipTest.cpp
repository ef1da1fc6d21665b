// Skipping rows of a stroke at once must leave exactly the state that walking
// them leaves: a worker that takes a stroke up part-way down paints the same
// bytes as one that walked it from its first row. The fast path is checked
// against the row-by-row walk over every small edge and over strokes at
// every angle.
#include "engine/EdgeWalker.h"
#include "engine/PaintingContext.h"
#include "engine/Rasterizer.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rastertesting;

namespace {

::testing::AssertionResult SameWalker(const EdgeWalker& walked, const EdgeWalker& skipped)
{
    if (walked.x == skipped.x && walked.error == skipped.error && walked.kind == skipped.kind
        && walked.twiceDx == skipped.twiceDx && walked.twiceDy == skipped.twiceDy)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "walked x " << walked.x << " error " << walked.error << ", skipped x "
                                         << skipped.x << " error " << skipped.error;
}

::testing::AssertionResult SameRaster(const StrokeRaster& walked, const StrokeRaster& skipped)
{
    ::testing::AssertionResult edges = SameWalker(walked.leftEdge, skipped.leftEdge);
    if (!edges)
        return edges << " (left edge)";
    edges = SameWalker(walked.rightEdge, skipped.rightEdge);
    if (!edges)
        return edges << " (right edge)";
    if (walked.rowU != skipped.rowU || walked.rowV != skipped.rowV || walked.row != skipped.row
        || walked.leftCorner != skipped.leftCorner || walked.rightCorner != skipped.rightCorner)
        return ::testing::AssertionFailure() << "row " << walked.row << " / " << skipped.row << ", corners "
                                             << int(walked.leftCorner) << int(walked.rightCorner) << " / "
                                             << int(skipped.leftCorner) << int(skipped.rightCorner);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SkipEdge, EqualsStepsOverEverySmallEdge)
{
    // Every edge within 24 pixels either way, from its start and from states
    // part-way along, over up to 70 steps (well past its far end).
    for (int dx = -24; dx <= 24; ++dx)
        for (int dy = -6; dy <= 24; ++dy) {
            EdgeWalker start;
            StartEdge(start, 100, 50, 100 + dx, 50 + dy);
            for (int before = 0; before < 30; before += 7) {
                EdgeWalker from = start;
                for (int i = 0; i < before; ++i)
                    StepEdge(from);
                EdgeWalker walked = from;
                for (int steps = 0; steps <= 70; ++steps) {
                    EdgeWalker skipped = from;
                    SkipEdge(skipped, steps);
                    ASSERT_TRUE(SameWalker(walked, skipped))
                        << "dx " << dx << ", dy " << dy << ", after " << before << ", steps " << steps;
                    StepEdge(walked);
                }
            }
        }
}

TEST(SkipEdge, MovesAWalkerThatNeverStartedAsStepsDo)
{
    // A stroke whose quadrilateral is level steps its edge before any start.
    EdgeWalker walked;
    for (int i = 0; i < 9; ++i)
        StepEdge(walked);
    EdgeWalker skipped;
    SkipEdge(skipped, 9);
    EXPECT_TRUE(SameWalker(walked, skipped));
    EXPECT_EQ(skipped.x, 9);
}

TEST(SkipStrokeRows, LeavesTheStateThatPaintingOutsideTheBandLeaves)
{
    PaintingContext painting;
    SetRowLimit(painting, 4000, 4000);
    ScopedBrush brush(painting, 37, 23,
                      [](int column, int row) { return static_cast<std::uint8_t>(column * 5 + row); });
    // Rows above this band are walked without painting.
    const QDRect farBelow{30000, 0, 30001, 10};
    for (int angle = 0; angle < kAngleCount; ++angle)
        for (std::int32_t scale : {8, 40, 255, 700, 2600}) {
            StrokeEntry stroke = MakeStroke(static_cast<std::int16_t>(40 + angle), 60, scale,
                                            static_cast<std::uint8_t>(angle), 1, 2, 3, 200);
            StrokeRaster begun;
            ASSERT_TRUE(Begin(painting, stroke, begun));
            const std::int32_t rows = begun.lastRow - begun.row + 2;
            StrokeRaster walked = begun;
            stroke.raster = &walked;
            for (std::int32_t skip = 0; skip <= rows; ++skip) {
                StrokeRaster skipped = begun;
                SkipStrokeRows(skipped, skip);
                ASSERT_TRUE(SameRaster(walked, skipped)) << "angle " << angle << ", scale " << scale << ", "
                                                         << skip << " rows";
                PaintStrokeRow(painting, stroke, nullptr, nullptr, farBelow);
            }
            stroke.raster = nullptr;
        }
}

TEST(SkipStrokeRows, ThenPaintingGivesTheSameBytesAsPaintingThrough)
{
    // A stroke painted whole into a band that starts part-way down it, once
    // walked there and once skipped there.
    PaintingContext painting;
    SetRowLimit(painting, 400, 400);
    ScopedBrush brush(painting, 31, 31,
                      [](int column, int row) { return static_cast<std::uint8_t>(40 + column * row % 200); });
    const QDRect band{47, 0, 160, 200};
    for (int angle = 0; angle < kAngleCount; angle += 5) {
        StrokeEntry stroke = MakeStroke(90, 70, 700, static_cast<std::uint8_t>(angle), 200, 90, 30, 230);
        Canvas through(200, band.bottom - band.top, 4, 10);
        Canvas skipped(200, band.bottom - band.top, 4, 10);
        StrokeRaster raster;
        ASSERT_TRUE(Begin(painting, stroke, raster));
        PaintWholeStroke(painting, stroke, through.Row(0), band, through.RowBytes());
        StrokeRaster again;
        ASSERT_TRUE(Begin(painting, stroke, again));
        SkipStrokeRows(again, band.top - again.row);
        PaintWholeStroke(WholeStrokePainter(painting), PaintOf(stroke), again, skipped.Row(0), band,
                         skipped.RowBytes());
        EXPECT_EQ(through.storage, skipped.storage) << "angle " << angle;
        stroke.raster = nullptr;
    }
}
