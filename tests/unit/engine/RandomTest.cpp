#include "engine/Random.h"

#include <gtest/gtest.h>

TEST(Rand, FollowsTheLinearCongruentialSequence)
{
    SeedRand(1);
    const std::int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (std::int32_t value : expected)
        EXPECT_EQ(Rand(), value);
}

TEST(Rand, ReturnsBitsSixteenToThirty)
{
    // Seeds whose next state has bits 16..30 all clear and all set (and bit
    // 31 set in the second), found by inverting the step.
    SeedRand(0xA170F641u);
    EXPECT_EQ(Rand(), 0);
    EXPECT_EQ(RandState(), 0u);
    SeedRand(0xF01BF641u);
    EXPECT_EQ(Rand(), kRandMax);
    EXPECT_EQ(RandState(), 0x7FFF0000u);
}

TEST(RandomFraction, SpansZeroToOneInclusive)
{
    SeedRand(0xA170F641u);
    EXPECT_EQ(RandomFraction(), 0.0);
    SeedRand(0xF01BF641u);
    EXPECT_EQ(RandomFraction(), 1.0);
    SeedRand(0xA170F641u);
    EXPECT_EQ(RandomSign(), -1.0);
    SeedRand(0xF01BF641u);
    EXPECT_EQ(RandomSign(), 1.0);
}

TEST(RandomSign, IsTwiceTheFractionLessOne)
{
    SeedRand(7);
    const std::int32_t first = Rand();
    const std::int32_t second = Rand();
    SeedRand(7);
    EXPECT_EQ(RandomFraction(), first * 3.051850947599719e-05);
    EXPECT_EQ(RandomSign(), 2.0 * (second * 3.051850947599719e-05) - 1.0);
}
