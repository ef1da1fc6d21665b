// A layout never lays more than 4 strokes per pixel of its area, nor 16384
// more than the largest coverage setting gives there (with at least 16384):
// every density the coverage control can set, and the quick preview's 200
// strokes, stay below that and lay out exactly as before; a density meant
// for a far smaller image than the area is lowered until it fits, instead of
// laying millions of strokes (a fuzzer find: apply-quick-preview-density,
// a host whose selection was 13000 times its image).
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every test lays out strokes in a painting of its own.
class StrokeLayoutLimitTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitParams(mPainting.gParams);
        ::Run().gResult = 0;
    }
    void TearDown() override
    {
        ::Run().gResult = 0;
        platform::TakeMessages();
    }

    std::int32_t StrokesLaidOut(std::int32_t width, std::int32_t height, std::int32_t density)
    {
        ReleaseStrokes(mPainting.gStrokes);
        EXPECT_EQ(LayoutStrokes(mPainting, width, height, density, nullptr, 0), 0);
        return mPainting.gStrokes.count;
    }

    PaintingContext mPainting;
};

}  // namespace

TEST_F(StrokeLayoutLimitTest, DensitiesWithinTheLimitLayOutEveryCell)
{
    struct Case {
        std::int32_t width, height, density;
    } cases[] = {
        {640, 480, 4572}, {100, 50, 99999}, {1, 1, 99999}, {4, 4, 99999}, {4, 300, 99999},
        // The quick preview's density for 200 strokes on a 4 x 4 image.
        {4, 4, 1249987},
        // The default style's 14045 strokes on 4 x 4 and 30 x 20 images.
        {4, 4, DensityFromCount(16, 14045)}, {30, 20, DensityFromCount(600, 14045)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density);
        EXPECT_EQ(StrokesLaidOut(c.width, c.height, c.density), WholeAreaCells(c.width, c.height, c.density));
    }
}

TEST_F(StrokeLayoutLimitTest, DensitiesBeyondTheLimitAreLowered)
{
    struct Case {
        std::int32_t width, height, density;
    } cases[] = {
        // The find: 200 strokes on a 2-pixel image, laid over 206 x 127.
        {206, 127, DensityFromCount(2, 200)},
        {300, 200, 2000000000},
        {32, 32, 50000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density);
        const std::int32_t strokes = StrokesLaidOut(c.width, c.height, c.density);
        EXPECT_LE(strokes, std::max(4 * c.width * c.height, 16384));
        EXPECT_GE(strokes, WholeAreaCells(c.width, c.height, 99999)) << "no lower than the largest setting";
    }
}

TEST_F(StrokeLayoutLimitTest, ALargeAreaStaysNearTheLargestCoverageSetting)
{
    // The default style's count meant for a 2 x 2 image, laid over 1000 x 1000:
    // 4 cells per pixel would still be 4 million strokes.
    const std::int32_t density = DensityFromCount(4, 14045);
    const std::int32_t most = WholeAreaCells(1000, 1000, 99999);
    const std::int32_t strokes = StrokesLaidOut(1000, 1000, density);
    EXPECT_LE(strokes, most + 16384);
    EXPECT_GE(strokes, most);
}
