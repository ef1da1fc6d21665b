// How a value slider turns values into thumb positions and back.
//
// The linear mapping multiplies by the units-to-pixels factor (travel /
// range) in single precision, so that the maximum lands exactly on the
// travel. The scaled mapping first bends the value range so that its first
// tenth takes the first 72 % of the travel:
//   forward (value a to position), M the maximum, D the range:
//     a < 0.1 M:  trunc(0.72 M * a / (0.1 M))
//     otherwise:  trunc(0.72 M + (a - 0.1 M) / (D - 0.1 M) * (D - 0.72 M))
//   inverse (position a to value):
//     a < 0.72 M: trunc(0.1 M * a / (0.72 M))
//     otherwise:  trunc(0.1 M + (a - 0.72 M) / (D - 0.72 M) * (D - 0.1 M)) + 1,
//                 at most M
#pragma once

#include <cstdint>

enum class SliderScale { Linear, Scaled };

struct SliderMapping {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    int travel = 0;       // pixels from the first to the last thumb position
    float factor = 0.0f;  // pixels per unit: travel / (maximum - minimum)
    SliderScale scale = SliderScale::Linear;

    static SliderMapping Make(std::int32_t minimum, std::int32_t maximum, int travel, SliderScale scale);

    // The thumb offset of a value (not clamped: values past the maximum lie
    // past the travel).
    int OffsetForValue(std::int32_t value) const;
    // The value of a thumb offset; the full travel is exactly the maximum.
    std::int32_t ValueForOffset(int offset) const;
};

std::int32_t ScaledForward(std::int32_t value, std::int32_t minimum, std::int32_t maximum);
std::int32_t ScaledInverse(std::int32_t position, std::int32_t minimum, std::int32_t maximum);
