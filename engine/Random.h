// The engine's one pseudo-random generator. Every random draw of the layout,
// the attribute stage, the band renderer and the editor's illustrations comes
// from it, in the orders those stages define, so that a style's seed gives
// the same picture every time and on every build.
//
// The state is a 32-bit unsigned number; each draw advances it to
// state × 214013 + 2531011 (modulo 2^32) and returns bits 16 to 30.
#pragma once

#include <cstdint>

// The largest value Rand returns.
constexpr std::int32_t kRandMax = 32767;

// One sequence of the generator: a painting owns one (its context), so that
// paintings side by side draw from their own sequences.
class RandomSequence {
public:
    // Sets the state to `seed`.
    void Seed(std::uint32_t seed) { mState = seed; }
    // Advances the state and returns 0..32767.
    std::int32_t Rand();
    // Rand ÷ 32767 (as a product with 1 / 32767): 0 to 1 inclusive.
    double Fraction();
    // 2 × Fraction − 1: -1 to 1 inclusive.
    double Sign();
    // The current state, for tests and for callers that must save and
    // restore the sequence.
    std::uint32_t State() const { return mState; }

private:
    std::uint32_t mState = 1;
};

// Fraction and Sign for a number Rand returned earlier.
double FractionOf(std::int32_t drawn);
double SignOf(std::int32_t drawn);
