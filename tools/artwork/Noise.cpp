/*
 * Produces repeatable pseudo-random numbers and smooth noise. Random advances its state on each
 * call, so the order of calls decides the values drawn, while the noise functions keep no state
 * and depend on their arguments alone. FractalNoise sums layers of GradientNoise, which blends the
 * slopes of four hashed corner directions.
 */
#include "Noise.h"

#include <cmath>

namespace artwork {

std::uint32_t Random::Next()
{
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState * 1597334677u;
}

double Random::Unit()
{
    // The top 24 bits over 2^24, so the largest result stays just below 1.
    return (Next() >> 8) / 16777216.0;
}

double Random::Range(double low, double high)
{
    return low + (high - low) * Unit();
}

namespace {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Corner(std::int32_t ix, std::int32_t iy, double dx, double dy, std::uint32_t seed)
{
    constexpr double kTwoPi = 6.283185307179586;
    double angle = (Hash(ix, iy, seed) & 0xFFFF) / 65536.0 * kTwoPi;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

// The curve is flat at 0 and 1, so neighbouring cells meet without visible creases.
double Fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

double GradientNoise(double x, double y, std::uint32_t seed)
{
    double fx = std::floor(x);
    double fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx);
    auto iy = static_cast<std::int32_t>(fy);
    double dx = x - fx;
    double dy = y - fy;
    double u = Fade(dx);
    double v = Fade(dy);
    double a = Corner(ix, iy, dx, dy, seed);
    double b = Corner(ix + 1, iy, dx - 1, dy, seed);
    double c = Corner(ix, iy + 1, dx, dy - 1, seed);
    double d = Corner(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    double top = a + (b - a) * u;
    double bottom = c + (d - c) * u;
    // At a cell's centre each corner contributes at most 0.707 before blending, so 1.41 stretches
    // the range to about 1.
    return 1.41 * (top + (bottom - top) * v);
}

double FractalNoise(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double amplitude = 0.5;
    double frequency = 1;
    double norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * GradientNoise(x * frequency, y * frequency, seed + 101u * i);
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that keeps the range. `octaves`
    // must be at least 1.
    return sum / norm;
}

}  // namespace artwork
