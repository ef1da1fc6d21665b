/*
 * Checks the conversions that turn a picture size, a density and a ParameterBlock into the
 * engine's working values, against fixed results. Densities become counts and grids, a stroke
 * total becomes a list capacity, and the capacity goes into the memory estimate. The derivation
 * tests reuse one EngineValues across calls, which matters because some fields keep their previous
 * value while others are derived anew.
 */
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"

#include <gtest/gtest.h>

TEST(DensityConversion, MatchesTheDefaultBlock)
{
    EXPECT_EQ(CountFromDensity(307200, 4572), 14045);
    // The figures fit a density per 100000 pixels: 307200 × 4572 / 100000 is 14045.18, and back,
    // 14045 × 100000 / 307200 is 4571.94, so getting 4572 needs rounding rather than truncation.
    EXPECT_EQ(DensityFromCount(307200, 14045), 4572);
    EXPECT_EQ(CountFromDensity(307200, 0), 0);
}

TEST(GridFor, GivesTheWorkedExamples)
{
    struct Case {
        int width, height, density;
        float columns, rows;
        int total;
    } cases[] = {
        {100, 50, 99999, 71.21f, 35.86f, 2553},
        {640, 480, 4572, 97.26f, 73.07f, 7107},
        {10, 10, 0, 12.75f, 12.75f, 162},
        {100, 100, 1, 1.5f, 1.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density);
        StrokeGrid grid = GridFor(c.width, c.height, c.density);
        EXPECT_NEAR(grid.columns, c.columns, 0.006);
        EXPECT_NEAR(grid.rows, c.rows, 0.006);
        EXPECT_EQ(grid.total, c.total);
    }
    EXPECT_EQ(StrokeTotal(10, 10, 0), 0);
}

TEST(DeriveEngineValues, ConvertsTheBlockEncodings)
{
    ParameterBlock params;
    InitParams(params);
    EngineValues values;
    params.paintMixing = 3;
    DeriveEngineValues(params, values);
    EXPECT_DOUBLE_EQ(values.angle1, 181.0);
    EXPECT_TRUE(values.underMode);
    EXPECT_EQ(values.mixing, 2);

    params.paintMixing = 7;
    DeriveEngineValues(params, values);
    EXPECT_EQ(values.mixing, 2) << "an unknown mixing keeps the previous one";
    // underMode follows each new paintMixing while mixing stays at 2 from the call before, so the
    // two can disagree after an unknown value.
    EXPECT_FALSE(values.underMode);

    params.layering = 2;
    DeriveEngineValues(params, values);
    EXPECT_TRUE(values.orderedLayering);
    params.layering = 9;
    DeriveEngineValues(params, values);
    EXPECT_TRUE(values.orderedLayering) << "an unknown layering keeps the previous one";
}

TEST(AddHsbNeed, SetsOneBitPerPictureMode)
{
    EngineValues values;
    values.hsbNeeds = 0;
    for (std::int16_t mode = 0; mode <= 9; ++mode)
        AddHsbNeed(values, mode);
    EXPECT_EQ(values.hsbNeeds, kNeedHue | kNeedSaturation | kNeedBrightness);
    values.hsbNeeds = 0;
    AddHsbNeed(values, 7);
    EXPECT_EQ(values.hsbNeeds, kNeedSaturation);
}

TEST(NotePictureNeeds, KeepsTheEdgeFlagApartFromTheHsbBits)
{
    struct Case {
        std::int16_t size, angle, opacity;
        std::uint16_t hsb;
        bool edge;
    } cases[] = {
        {1, 2, 3, 0, false},
        {9, 1, 1, 0, true},
        {1, 9, 6, kNeedHue, true},
        {8, 7, 9, kNeedSaturation | kNeedBrightness, true},
        {10, 0, -9, 0, false},
    };
    EngineValues values;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.angle << " " << c.opacity);
        // Stale needs are set first, so the rows expecting 0 and false prove that NotePictureNeeds
        // clears both before it adds anything.
        values.hsbNeeds = kNeedHue;
        values.edgeNeeded = true;
        values.sizeMode = c.size;
        values.angleMode = c.angle;
        values.opacityMode = c.opacity;
        NotePictureNeeds(values);
        EXPECT_EQ(values.hsbNeeds, c.hsb);
        EXPECT_EQ(values.edgeNeeded, c.edge);
    }
}

TEST(EstimateMemory, FollowsTheListAndRasterSizes)
{
    // 640 x 480 at density 4572 gives 7107 strokes, a capacity of 7482.
    const std::int64_t capacity = StrokeListCapacity(7107);
    EXPECT_EQ(capacity, 7482);
    EXPECT_EQ(EstimateMemory(4572, ActiveStrokes::Excluded, 640, 480), 640 * 30 + capacity * 32 + 116 + 16664);
    // 7482 × 0.3 × 116 + 7482 × 32 is 499797.6; the cast drops the fraction of that sum before the
    // other two sizes are added.
    EXPECT_EQ(EstimateMemory(4572, ActiveStrokes::Included, 640, 480),
              640 * 30 + static_cast<std::int64_t>(capacity * 0.3 * 116 + capacity * 32.0) + 16664);
}
