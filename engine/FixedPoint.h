// 16.16 fixed point, in which the rasterizer steps brush coordinates: the
// high 16 bits are the brush column or row, the low 16 bits the fraction.
#pragma once

#include <cstdint>

constexpr int kFixedShift = 16;
constexpr std::int64_t kFixedOne = std::int64_t{1} << kFixedShift;
// The same factor as a real, for conversions from doubles.
constexpr double kFixedScale = 65536.0;

// The whole part of a non-negative 16.16 value.
inline std::uint32_t FixedWhole(std::uint32_t value)
{
    return value >> kFixedShift;
}

// A pixel count as a 16.16 limit (count × 65536).
inline std::int64_t FixedFromInteger(std::int32_t count)
{
    return static_cast<std::int64_t>(count) * kFixedOne;
}
