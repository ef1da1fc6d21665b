/*
 * Steps a linear congruential state once per draw and maps the drawn integer to a fraction or a
 * signed value.
 */
#include "engine/Random.h"

namespace {

constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
constexpr int kResultShift = 16;
// 1 / 32767 as the double the engine multiplies by.
constexpr double kPerRandUnit = 3.051850947599719e-05;

}  // namespace

std::int32_t RandomSequence::Rand()
{
    // Unsigned overflow supplies the modulo 2^32. From state 1 the new state is 2745024, which
    // returns 41.
    mState = mState * kMultiplier + kIncrement;
    return static_cast<std::int32_t>((mState >> kResultShift) & static_cast<std::uint32_t>(kRandMax));
}

double RandomSequence::Fraction()
{
    return FractionOf(Rand());
}

double RandomSequence::Sign()
{
    return SignOf(Rand());
}

double FractionOf(std::int32_t drawn)
{
    return drawn * kPerRandUnit;
}

double SignOf(std::int32_t drawn)
{
    return 2.0 * FractionOf(drawn) - 1.0;
}
