/*
 * Checks the geometry and blending behind the sample pictures: arrow heads from a table of sines
 * and cosines, round dabs, the mixing of a dab's colour with the picture, and the ring that stands
 * for the stroke size. All but the ring are tested as plain functions of their arguments. The ring
 * also depends on the run's painting, so that test prepares the painting and resets it afterwards.
 */
#include "editor/SampleShapes.h"

#include "engine/AngleTables.h"
#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "host/run/RunState.h"
#include "tests/support/FreshRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SampleShapes, ArrowIndicesFollowTheWholeDegrees)
{
    struct Case {
        std::int32_t degrees;
        std::int32_t index;
    };
    // 0 and 1 degree share index 254, while 180 and -180 keep different ones, 125 and 127,
    // although they are the same direction.
    const Case cases[] = {{0, 254}, {-89, 191}, {90, 61}, {180, 125}, {-180, 127}, {1, 254}, {2, 255}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.degrees);
        EXPECT_EQ(ArrowTableIndex(test.degrees), test.index);
    }
}

TEST(SampleShapes, ArrowHeadsPointAlongTheStroke)
{
    // The corners sit 20 entries either side; wrapping goes by 255.
    const ArrowHead head = ArrowHeadAt(50, 60, 90, kArrowHighlightReach);
    const std::int32_t index = ArrowTableIndex(90);
    // The whole sum is truncated, not the offset alone, which matters for the last pixel when the
    // offset is negative.
    EXPECT_EQ(head.apex.x, static_cast<std::int32_t>(50 - 9 * gSineTable[index]));
    EXPECT_EQ(head.apex.y, static_cast<std::int32_t>(60 + 9 * gCosineTable[index]));
    EXPECT_EQ(head.baseCorners[0].x, static_cast<std::int32_t>(50 + 7 * gSineTable[index + 20]));
    EXPECT_EQ(head.baseCorners[1].y, static_cast<std::int32_t>(60 - 7 * gCosineTable[index - 20]));

    // 254 + 20 passes the end of the turn and becomes 19; below, 5 - 20 falls under zero and
    // becomes 240. At 90 degrees the index is 61, so 81 and 41 need no wrapping.
    const ArrowHead wrapped = ArrowHeadAt(0, 0, 0, kArrowOutlineReach);  // index 254
    EXPECT_EQ(wrapped.baseCorners[0].x, static_cast<std::int32_t>(7 * gSineTable[254 + 20 - 255]));
    const ArrowHead low = ArrowHeadAt(0, 0, 10, kArrowOutlineReach);  // index 5
    EXPECT_EQ(low.baseCorners[1].y, static_cast<std::int32_t>(-7 * gCosineTable[5 - 20 + 255]));
    // The apex lies on the far side of the centre from the base.
    const double apexSide = (head.apex.x - 50) * gSineTable[index] - (head.apex.y - 60) * gCosineTable[index];
    EXPECT_LT(apexSide, 0);
}

TEST(SampleShapes, DabsAreTwiceTheRadiusLessOneAcross)
{
    for (std::int32_t radius : {2, 4, 9}) {
        SCOPED_TRACE(radius);
        std::int32_t across = 0;
        // Scans one pixel past the radius on both sides so that a dab that is too wide is counted
        // too. Radius 4 must give 7 pixels.
        for (std::int32_t dx = -radius - 1; dx <= radius + 1; ++dx)
            across += InsideDab(dx, 0, radius) ? 1 : 0;
        EXPECT_EQ(across, 2 * radius - 1);
        if (radius > 2) {
            EXPECT_FALSE(InsideDab(radius - 1, radius - 1, radius)) << "the corners stay out";
        }
    }
    EXPECT_EQ(DabRadius(6), 8);
    EXPECT_EQ(DabRadius(0), 0);
}

TEST(SampleShapes, DabBytesTruncateBothShares)
{
    struct Case {
        std::uint8_t color, picture, opacity, result;
    };
    // Each share is truncated before they are added: 200 over 100 at 128 gives 100.39 and 49.80,
    // so 100 + 49 = 149.
    const Case cases[] = {
        {255, 0, 255, 255}, {255, 0, 0, 0}, {0, 200, 0, 200}, {200, 100, 128, 149}, {10, 250, 200, 60},
        {99, 99, 128, 98},  // 49.69 + 49.30: one less than the colour itself
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << int(test.color) << " over " << int(test.picture));
        EXPECT_EQ(BlendDabByte(test.color, test.picture, test.opacity), test.result);
    }
}

TEST(SampleShapes, RingsAreHalfTheStrokeSizeScaledToThePicture)
{
    // The rings are measured with the run's painting, fresh here.
    ResetEntryPointRun();
    PaintingContext& painting = Painting();
    painting.gBrushImageRun.imageArea = 1000 * 1000;
    double width = 0, height = 0;
    BrushImageTargetSize(painting, width, height, 999);  // records the image's area
    painting.gBrushImage = nullptr;
    EXPECT_EQ(RingRadius(0.5, 124, 1000), 0) << "no brush image, no ring";
    BrushImage brush;
    brush.width = 64;
    brush.height = 64;
    painting.gBrushImage = &brush;
    // Size value 49999 covers a quarter of the image: 500.5 pixels across.
    struct Case {
        std::int32_t picture;
        std::int32_t radius;
    };
    // At 1000 and at 2000 the radius is the same 249, so a picture larger than the image does not
    // enlarge the ring; at 124 it shrinks with the picture to 30.
    const Case cases[] = {{124, 30}, {1000, 249}, {2000, 249}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.picture);
        EXPECT_EQ(RingRadius(0.5, test.picture, 1000), test.radius);
    }
    EXPECT_EQ(RingRadius(0.0, 124, 1000), 0);
    painting.gBrushImage = nullptr;  // the brush is the test's
    ResetEntryPointRun();
}

}  // namespace
