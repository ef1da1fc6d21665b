// Horizontal scaling of one line of interleaved pixels for the resampler:
// every byte of a pixel is an independent 8-bit channel. The function is
// chosen once per resampling, by the pixel size (separate loops for 1, 2, 3
// and 4 bytes and a general one up to 255), the direction and the mode.
//
// Single precision is kept as the resampler defines it: every operation on
// single and integer operands is rounded to single; adding the rounding term
// 0.5 (a double) is done in double before the truncation.
#pragma once

#include <cstdint>

struct LineScaler;
using ScaleLineFunction = void (*)(const LineScaler& scaler, const std::uint8_t* source, std::uint8_t* destination);

enum class ScaleFilter { Nearest, Filtered };

struct LineScaler {
    std::int32_t sourceWidth = 0;       // pixels
    std::int32_t destinationWidth = 0;  // pixels
    std::int32_t pixelBytes = 0;        // 1..255
    const float* weights = nullptr;     // the horizontal weight table when filtered and not keeping
    ScaleLineFunction scale = nullptr;
};

// Sets up `scaler` for the sizes, pixel size and filter (the weight table is
// given separately, before use).
void ChooseLineScaler(LineScaler& scaler, std::int32_t sourceWidth, std::int32_t destinationWidth,
                      std::int32_t pixelBytes, ScaleFilter filter);

// trunc(value + 0.5) of a single-precision result, with 0.5 added in double,
// stored as a byte (results above 255, which only accumulated rounding can
// give, stay 255).
inline std::uint8_t RoundToByte(float value)
{
    const double rounded = static_cast<double>(value) + 0.5;
    if (!(rounded > 0.0))
        return 0;
    return rounded >= 255.0 ? 255 : static_cast<std::uint8_t>(static_cast<std::int32_t>(rounded));
}

// a + (b - a) × w, rounded: the interpolation of enlarging.
inline std::uint8_t Interpolate(std::int32_t a, std::int32_t b, float weight)
{
    const float difference = static_cast<float>(b - a) * weight;
    return RoundToByte(static_cast<float>(a) + difference);
}
