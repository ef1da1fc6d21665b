// Deterministic randomness for the artwork: a small generator and smooth
// gradient noise, so that every build draws the same pictures.
#pragma once

#include <cstdint>

namespace artwork {

// A 32-bit xorshift-multiply generator with a fixed seed per picture.
class Random {
public:
    explicit Random(std::uint32_t seed) : mState(seed * 2654435761u + 0x9E3779B9u) {}

    std::uint32_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [low, high).
    double Range(double low, double high);

private:
    std::uint32_t mState;
};

// Gradient noise in about [-1, 1], smooth in x and y, repeatable per seed.
double GradientNoise(double x, double y, std::uint32_t seed);

// Sum of `octaves` noise layers, each twice the frequency and half the
// amplitude of the one before; about [-1, 1].
double FractalNoise(double x, double y, int octaves, std::uint32_t seed);

}  // namespace artwork
