/*
 * Pins the random sequence to exact numbers: draws from a known seed, the bits of the state that a
 * draw returns, and the scaling of a draw to a fraction from 0 to 1 or a sign value from -1 to 1.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

TEST(Rand, FollowsTheLinearCongruentialSequence)
{
    RandomSequence random;
    random.Seed(1);
    const std::int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (std::int32_t value : expected)
        EXPECT_EQ(random.Rand(), value);
}

TEST(Rand, ReturnsBitsSixteenToThirty)
{
    RandomSequence random;
    // Seeds whose next state has bits 16..30 all clear and all set (and bit
    // 31 set in the second), found by inverting the step.
    random.Seed(0xA170F641u);
    EXPECT_EQ(random.Rand(), 0);
    EXPECT_EQ(random.State(), 0u);
    random.Seed(0xF01BF641u);
    EXPECT_EQ(random.Rand(), kRandMax);
    EXPECT_EQ(random.State(), 0x7FFF0000u);
}

TEST(RandomFraction, SpansZeroToOneInclusive)
{
    RandomSequence random;
    random.Seed(0xA170F641u);
    EXPECT_EQ(random.Fraction(), 0.0);
    random.Seed(0xF01BF641u);
    EXPECT_EQ(random.Fraction(), 1.0);
    random.Seed(0xA170F641u);
    EXPECT_EQ(random.Sign(), -1.0);
    random.Seed(0xF01BF641u);
    EXPECT_EQ(random.Sign(), 1.0);
}

TEST(RandomSign, IsTwiceTheFractionLessOne)
{
    RandomSequence random;
    random.Seed(7);
    const std::int32_t first = random.Rand();
    const std::int32_t second = random.Rand();
    // Reseeding replays the same two draws: Fraction uses up the first and Sign the second, so
    // each call takes exactly one number.
    random.Seed(7);
    EXPECT_EQ(random.Fraction(), first * 3.051850947599719e-05);
    EXPECT_EQ(random.Sign(), 2.0 * (second * 3.051850947599719e-05) - 1.0);
}
