/*
 * Checks the dots that show stroke coverage on a square picture. The density sets how many dots
 * stand along each side, the dots form a grid in row order, and the jitter values move them from
 * their places. Positions come from a random sequence that is seeded from the parameter block
 * unless Jitter Frames is on, so most comparisons rely on two calls with the same seed.
 */
#include "editor/CoverageDots.h"

#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int32_t kSide = 125;

// The fixed seed with jitterFrames off makes every call start from the same random numbers, so two
// blocks that differ in one value can be compared dot by dot.
ParameterBlock Block(std::int32_t density, std::int32_t jitter)
{
    ParameterBlock block;
    InitParams(block);
    block.density = density;
    block.horizontalJitter = jitter;
    block.verticalJitter = jitter;
    block.randomSeed = 11;
    block.jitterFrames = 0;
    return block;
}

TEST(CoverageDots, DensityDecidesTheDotsAlongEachSide)
{
    RandomSequence random;
    struct Case {
        std::int32_t density;
        std::int32_t perSide;
    };
    // The side is the truncated square root of the stroke count: 376 gives 19.39 and so 19, 2
    // gives 1.41 and so 1.
    const Case cases[] = {
        {0, 0},        // no strokes, no dots
        {99999, 26},   // the 700 limit: sqrt(700) truncated
        {4572, 19},    // 376 strokes on 125 x 125 pixels
        {1, 1},        // 2 strokes
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.density);
        const std::int32_t expected = test.perSide;
        EXPECT_EQ(CoverageDotsPerSide(kSide, test.density), expected);
        EXPECT_EQ(CoverageDots(random, kSide, Block(test.density, 50)).size(), static_cast<std::size_t>(expected * expected));
    }
}

TEST(CoverageDots, WithoutVariationTheDotsLieOnTheGrid)
{
    RandomSequence random;
    const std::vector<DotCentre> dots = CoverageDots(random, kSide, Block(99999, 0));
    ASSERT_EQ(dots.size(), 26u * 26u);
    // In whole numbers 125 / 26 is 4, and half of that is 2. Column 0 then lies at 0 + 2 + 5 = 7
    // and column 25 at 115 * 25 / 26 + 7 = 117, inside the picture.
    const std::int32_t cell = (kSide / 26) / 2;
    for (std::int32_t row = 0; row < 26; row += 5) {
        for (std::int32_t column = 0; column < 26; column += 5) {
            SCOPED_TRACE(testing::Message() << row << ", " << column);
            const DotCentre& dot = dots[static_cast<std::size_t>(row * 26 + column)];
            EXPECT_EQ(dot.x, (kSide - 10) * column / 26 + cell + 5);
            EXPECT_EQ(dot.y, (kSide - 10) * row / 26 + cell + 5);
        }
    }
}

TEST(CoverageDots, FullVariationMovesEachDotByAtMostACell)
{
    RandomSequence random;
    const std::vector<DotCentre> still = CoverageDots(random, kSide, Block(99999, 0));
    const std::vector<DotCentre> moved = CoverageDots(random, kSide, Block(99999, 100));
    const std::int32_t cell = (kSide / 26) / 2;
    // The limits alone would also hold if the jitter were ignored, so at least one dot has to
    // move.
    bool anyMoved = false;
    for (std::size_t i = 0; i < still.size(); ++i) {
        EXPECT_LE(std::abs(moved[i].x - still[i].x), cell);
        EXPECT_LE(std::abs(moved[i].y - still[i].y), cell);
        anyMoved = anyMoved || moved[i].x != still[i].x || moved[i].y != still[i].y;
    }
    EXPECT_TRUE(anyMoved);
}

TEST(CoverageDots, HostileVariationsKeepTheDotsNearThePicture)
{
    RandomSequence random;
    // The extreme values would overflow 32-bit arithmetic if they were multiplied unchecked; the
    // dots must stay within one side length around the picture.
    for (std::int32_t jitter : {INT32_MAX, INT32_MIN, 100000}) {
        SCOPED_TRACE(jitter);
        for (const DotCentre& dot : CoverageDots(random, kSide, Block(99999, jitter))) {
            ASSERT_GE(dot.x, -kSide);
            ASSERT_LE(dot.x, 2 * kSide);
            ASSERT_GE(dot.y, -kSide);
            ASSERT_LE(dot.y, 2 * kSide);
        }
    }
}

TEST(CoverageDots, TheSeedRepeatsTheDotsUnlessJitterFramesIsOn)
{
    RandomSequence random;
    ParameterBlock block = Block(99999, 100);
    const std::vector<DotCentre> first = CoverageDots(random, kSide, block);
    // Moves the generator elsewhere; equal dots afterwards show that CoverageDots seeds it again
    // from the block.
    random.Seed(999);
    const std::vector<DotCentre> again = CoverageDots(random, kSide, block);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(first[i].x == again[i].x && first[i].y == again[i].y) << i;

    block.jitterFrames = 1;
    // With jitterFrames on this seed stays in force, so the dots differ from those of the block's
    // seed 11.
    random.Seed(999);
    const std::vector<DotCentre> jittered = CoverageDots(random, kSide, block);
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i)
        differs = differs || first[i].x != jittered[i].x || first[i].y != jittered[i].y;
    EXPECT_TRUE(differs) << "Jitter Frames keeps the generator running";
    const std::uint32_t afterDots = random.State();
    random.Seed(999);
    // Replays 2 * 26 * 26 = 1352 draws from the same seed. An equal state means that the dots used
    // exactly that many.
    for (int i = 0; i < 2 * 26 * 26; ++i)
        random.Rand();
    EXPECT_EQ(afterDots, random.State()) << "two numbers a dot";
}

}  // namespace
