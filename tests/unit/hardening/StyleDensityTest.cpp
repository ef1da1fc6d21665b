// A style's stroke count becomes a density for the image it is applied to,
// without the coverage control's limit: a count made on a larger image asks
// for more strokes per pixel of a small one (the layout keeps extreme
// densities in bounds).
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"

#include <gtest/gtest.h>

namespace {

std::int32_t DensityOfStyle(std::int32_t strokeCount, std::uint32_t area)
{
    StyleRecord style;
    InitStyle(style, "Folder", "Name");
    style.strokeCount = strokeCount;
    ParameterBlock block;
    InitParams(block);
    StyleToParams(style, block, area, StyleModified::No);
    EXPECT_EQ(block.strokeCount, strokeCount) << "the count itself is kept";
    return block.density;
}

}  // namespace

TEST(StyleDensity, FollowsTheCountWithoutTheControlsLimit)
{
    struct Case {
        std::int32_t count;
        std::uint32_t area;
        std::int32_t density;
    } cases[] = {
        {14045, 640 * 480, 4572},    // the default block's count
        {7107, 640 * 480, 2313},
        {0, 640 * 480, 0},
        {153597, 640 * 480, 49999},  // half the largest
        {7107, 36, 19741469},        // a style made on a larger image
        {3072 * 2, 3072, 199998},
        {2000000, 100, 1999980000},  // just short of overflowing 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " strokes on " << c.area << " pixels");
        EXPECT_EQ(DensityOfStyle(c.count, c.area), c.density);
        EXPECT_EQ(c.density, DensityFromCount(c.area, c.count));
    }
}

TEST(StyleDensity, ACountBeyondThirtyTwoBitsLeavesNoDensity)
{
    // Taken unsigned, -1 is the largest count; its density does not fit 32
    // bits and comes out below 1, as at the start of a run: nothing is laid
    // out.
    EXPECT_LT(DensityOfStyle(-1, 36), 1);
}
