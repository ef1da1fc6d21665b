/*
 * Checks that the sample strokes of the editor match what the engine paints. A small world with
 * known colours is sampled at chosen points, and direction, size, opacity and colour are compared
 * with the engine's own calculation. Style and random generator belong to the run's painting,
 * which the sampler and the engine share. BeginSampleStrokes therefore comes before the strokes
 * are taken: it seeds the generator again, unless Jitter Frames is on, and so makes samples
 * repeat.
 */
#include "editor/SampleStrokes.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "host/run/RunState.h"
#include "tests/support/FreshRun.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kWidth = 40;
constexpr std::int32_t kHeight = 30;

// An overview world whose pixels run from dark to light across and vary in
// hue downwards, so that every variation mode finds something to follow.
// The samples are drawn with the run's painting (its style, engine values
// and generator), fresh for every test.
class SampleStrokesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetEntryPointRun();
        // The rectangle names bottom before right, so the height comes first.
        ASSERT_EQ(NewWorld(mWorld, QDRect{0, 0, kHeight, kWidth}, 4), 0);
        ASSERT_EQ(LockWorldPixels(mWorld), 0);
        std::uint8_t* base = PixMapOf(mWorld)->baseAddress;
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                std::uint8_t* pixel = base + y * WorldRowBytes(mWorld) + x * 4;
                // The factors keep every channel within a byte: 29 * 8 = 232, 39 * 6 = 234 and 250
                // - 234 = 16. No value wraps, so the colours change steadily across the picture.
                pixel[0] = static_cast<std::uint8_t>(y * 8);        // blue
                pixel[1] = static_cast<std::uint8_t>(x * 6);        // green
                pixel[2] = static_cast<std::uint8_t>(250 - x * 6);  // red
            }
        }
        UnlockWorldPixels(mWorld);
        InitParams(Painting().gParams);
    }
    void TearDown() override
    {
        DisposeWorld(mWorld);
        // The tests change the run's parameters through a reference, so the defaults are restored
        // for whatever uses the painting next.
        InitParams(Painting().gParams);
    }

    GraphicsPort* mWorld = nullptr;
};

TEST_F(SampleStrokesTest, TheDirectionIsTheOneTheEngineIndexes)
{
    struct Case {
        std::int16_t mode;
        std::int32_t value1;
        std::int32_t value2;
        std::int32_t variation;
    };
    const Case cases[] = {
        {1, 90, 0, 0},    {1, -135, 0, 25}, {2, -180, 180, 10}, {3, 0, 90, 0},  {3, -45, 45, 30},
        {4, -90, 90, 5},  {5, 10, 170, 0},  {6, -180, 180, 0},  {7, 0, 180, 40}, {8, -90, 0, 0},
        {9, 45, 45, 0},  // not a mode: no direction
    };
    ParameterBlock& params = Painting().gParams;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << test.mode << ", " << test.value1 << " to " << test.value2);
        params.angleMode = test.mode;
        params.angleValue1 = test.value1;
        params.angleValue2 = test.value2;
        params.angleVariation = test.variation;
        params.angleCenterX = 4000;
        params.angleCenterY = 12000;
        // Size and opacity vary as well, so the direction has to stay right while other values
        // draw from the same generator.
        params.sizeMode = 2;
        params.sizeVariation = 20;
        params.opacityMode = 2;
        params.opacityVariation = 10;
        BeginSampleStrokes(params);
        OverviewSampler sampler(mWorld, 0, 0);
        for (std::int32_t y = 0; y < kHeight; y += 7) {
            for (std::int32_t x = 0; x < kWidth; x += 9) {
                const SampleStroke stroke = sampler.StrokeAt(x, y);
                // Turns the angle back into a table index on a turn of 6.28, whose inverse is the
                // long factor: angle 0 gives 0.5 * 255 = 127.5 and so index 127.
                const double index = (stroke.angleRadians + 3.14) * 0.1592356687898089 * 255;
                // The step through a 32-bit integer matters, because converting a double outside
                // the byte range directly to a byte is undefined.
                EXPECT_EQ(static_cast<std::uint8_t>(static_cast<std::int32_t>(index)), stroke.angleIndex)
                    << x << ", " << y;
            }
        }
    }
}

TEST_F(SampleStrokesTest, SamplesDrawWhatTheEngineDrawsAndRepeatWithTheSeed)
{
    PaintingContext& painting = Painting();
    ParameterBlock& params = painting.gParams;
    params.angleMode = 2;
    params.sizeMode = 2;
    params.sizeVariation = 30;
    params.opacityMode = 2;
    params.randomSeed = 5;
    params.jitterFrames = 0;
    BeginSampleStrokes(params);
    // Taken after seeding and before the first stroke, so the engine can be run below from exactly
    // the same point.
    const std::uint32_t start = painting.random.State();
    OverviewSampler sampler(mWorld, 0, 0);
    const SampleStroke first = sampler.StrokeAt(10, 12);
    const std::uint32_t afterSample = painting.random.State();

    StrokeEntry entry{};
    entry.x = 10;
    entry.y = 12;
    painting.random.Seed(start);
    // The source has no pixels, yet the look must be equal, so the modes set above take nothing
    // from the picture. The overview's width and height are passed because the sampler works with
    // them too.
    const double size = ComputeStrokeLook(painting, entry,
                                          SampleSource{nullptr, 0, 0, 0, 0, 0, SampleOrder::BlueGreenRed}, kWidth,
                                          kHeight);
    EXPECT_EQ(painting.random.State(), afterSample) << "a sample draws the numbers of one stroke";
    EXPECT_EQ(entry.opacity, first.opacity);
    EXPECT_EQ(entry.angleIndex, first.angleIndex);
    EXPECT_DOUBLE_EQ(size, first.size);

    // Seeds the generator again from randomSeed, so the same sampler gives the same stroke.
    BeginSampleStrokes(params);
    const SampleStroke again = sampler.StrokeAt(10, 12);
    EXPECT_EQ(again.angleIndex, first.angleIndex);
    EXPECT_EQ(again.red, first.red);

    params.jitterFrames = 1;
    painting.random.Seed(12345);
    BeginSampleStrokes(params);
    EXPECT_EQ(painting.random.State(), 12345u) << "Jitter Frames leaves the generator running";
}

TEST_F(SampleStrokesTest, ColoursComeFromTheOverviewLimitedToIt)
{
    OverviewSampler sampler(mWorld, 0, 0);
    EXPECT_EQ(sampler.Width(), kWidth);
    EXPECT_EQ(sampler.Height(), kHeight);
    // Column 5, row 2: red 250 - 30, green 5 * 6, blue 2 * 8.
    const ThumbnailColor inside = sampler.ColorAt(5, 2);
    EXPECT_EQ(inside.red, 220);
    EXPECT_EQ(inside.green, 30);
    EXPECT_EQ(inside.blue, 16);
    // Points outside are moved to the nearest edge, here column 39 and row 0, so green is 234 and
    // blue 0.
    const ThumbnailColor beyond = sampler.ColorAt(500, -3);
    EXPECT_EQ(beyond.green, (kWidth - 1) * 6);
    EXPECT_EQ(beyond.blue, 0);

    // Without a world the given size is used and colours are black; with one, the world's own size
    // counts and the zeros passed above have no effect.
    OverviewSampler none(nullptr, 120, 80);
    EXPECT_EQ(none.Width(), 120);
    EXPECT_EQ(none.Height(), 80);
    EXPECT_EQ(none.ColorAt(3, 3).red, 0);
}

TEST(WholeDegrees, TruncateTowardZeroOnTheEnginesTurn)
{
    EXPECT_EQ(WholeDegrees(0.0), 0);
    // Half a turn is 3.14 here, not pi. With pi, 3.14 would be 179.9 degrees and truncate to 179,
    // and -1.5533 would give -88 instead of -89.
    EXPECT_EQ(WholeDegrees(3.14), 180);
    EXPECT_EQ(WholeDegrees(-1.5533), -89);
    EXPECT_EQ(WholeDegrees(1.5), 85);
}

}  // namespace
