/*
 * Pins down the portable sine, cosine and two-argument arctangent in three ways: exact results for
 * chosen inputs, closeness to the system library over random inputs, and the special results for
 * zeros, infinities and NaN. The exact tables demand the same double, while the random test allows
 * a small relative error because system libraries may differ in the last bit. Each test calls the
 * functions directly and shares no state with the others.
 */
#include "engine/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

}  // namespace

// Correctly rounded values (computed to 300 bits).
TEST(PortableMath, GivesCorrectlyRoundedValues)
{
    struct Angle {
        double x, sine, cosine;
    } angles[] = {
        {1.0, 0.8414709848078965, 0.5403023058681398},
        {-0.5, -0.479425538604203, 0.8775825618903728},
        {100.0, -0.5063656411097588, 0.8623188722876839},
        {1000000.0, -0.34999350217129294, 0.9367521275331447},
        {4.730319427474254, -0.9998392538403235, 0.01792948632909758},
        {3.9269908169872414, -0.7071067811865475, -0.7071067811865477},
        {1e-09, 1e-09, 1.0},
        {1.5707963267948966, 1.0, 6.123233995736766e-17},
    };
    for (const Angle& a : angles) {
        SCOPED_TRACE(a.x);
        // EXPECT_EQ on doubles has no tolerance, so a result off by one unit in the last place
        // fails.
        EXPECT_EQ(PortableSine(a.x), a.sine);
        EXPECT_EQ(PortableCosine(a.x), a.cosine);
    }
    struct Ratio {
        double y, x, angle;
    } ratios[] = {
        {1.0, 2.0, 0.4636476090008061},     {-3.0, -4.0, -2.498091544796509}, {1e-300, 1.0, 1e-300},
        {5.0, -0.001, 1.57099632679223},     {0.3, 0.3, 0.7853981633974483},   {-7.0, 2.0, -1.2924966677897853},
    };
    for (const Ratio& r : ratios) {
        SCOPED_TRACE(testing::Message() << r.y << ", " << r.x);
        EXPECT_EQ(PortableArcTangent2(r.y, r.x), r.angle);
    }
}

TEST(PortableMath, StaysWithinOneUnitOfTheSystemLibrary)
{
    // The fixed seed feeds the loop the same engine output on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> angle(-20.0, 20.0);
    std::uniform_real_distribution<double> component(-5.0, 5.0);
    for (int i = 0; i < 100000; ++i) {
        // Every tenth sample is stretched by 50000, reaching magnitudes up to 1,000,000, while the
        // rest stay within 20 of zero.
        const double x = i % 10 == 0 ? angle(random) * 50000.0 : angle(random);
        // 2.3e-16 is just above 2^-52, the largest relative size of one unit in the last place.
        // The added 1e-300 keeps the limit above zero if the library returns zero.
        ASSERT_LE(std::fabs(PortableSine(x) - std::sin(x)), 2.3e-16 * std::fabs(std::sin(x)) + 1e-300) << x;
        ASSERT_LE(std::fabs(PortableCosine(x) - std::cos(x)), 2.3e-16 * std::fabs(std::cos(x)) + 1e-300) << x;
        const double a = component(random);
        const double b = component(random);
        ASSERT_LE(std::fabs(PortableArcTangent2(a, b) - std::atan2(a, b)), 2.3e-16 * std::fabs(std::atan2(a, b)))
            << a << ", " << b;
    }
}

TEST(PortableArcTangent2, FollowsTheRulesForZerosAndInfinities)
{
    struct Case {
        double y, x, angle;
    } cases[] = {
        {0.0, 1.0, 0.0},          {-0.0, 1.0, -0.0},           {0.0, -1.0, kPi},
        {-0.0, -1.0, -kPi},       {0.0, 0.0, 0.0},             {0.0, -0.0, kPi},
        {-0.0, -0.0, -kPi},       {2.0, 0.0, kPi / 2},         {-2.0, -0.0, -kPi / 2},
        {kInfinity, 3.0, kPi / 2}, {1.0, kInfinity, 0.0},       {1.0, -kInfinity, kPi},
        {kInfinity, kInfinity, kPi / 4}, {-kInfinity, -kInfinity, -3 * kPi / 4},
        {1e308, 1e-308, kPi / 2}, {1e-320, 1e-320, kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
        const double angle = PortableArcTangent2(c.y, c.x);
        EXPECT_EQ(angle, c.angle);
        // Zero and negative zero compare equal, so the line above can't tell them apart and the
        // sign needs its own check.
        EXPECT_EQ(std::signbit(angle), std::signbit(c.angle));
    }
    EXPECT_TRUE(std::isnan(PortableArcTangent2(std::nan(""), 1.0)));
}

TEST(PortableMath, KeepsSignedZerosAndRejectsInfinities)
{
    EXPECT_TRUE(std::signbit(PortableSine(-0.0)));
    EXPECT_EQ(PortableCosine(-0.0), 1.0);
    EXPECT_TRUE(std::isnan(PortableSine(kInfinity)));
    EXPECT_TRUE(std::isnan(PortableCosine(-kInfinity)));
    EXPECT_TRUE(std::isnan(PortableSine(std::nan(""))));
    // Huge arguments give some value in range, the same every time.
    for (double huge : {1e10, -3e15, 1e300}) {
        SCOPED_TRACE(huge);
        EXPECT_LE(std::fabs(PortableSine(huge)), 1.0);
        // NaN never equals itself, so this also proves that a huge argument gives a number.
        EXPECT_EQ(PortableSine(huge), PortableSine(huge));
    }
}
