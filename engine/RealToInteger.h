// Conversions from reals to integers as the engine's arithmetic defines them,
// the same on every build and free of undefined behaviour.
//
// The engine truncates toward zero. A value that does not fit (or is not a
// number) gives the smallest 32-bit value, which is what the x86 conversion
// instructions produce; callers keep their values in range wherever they can.
#pragma once

#include <cstdint>
#include <limits>

constexpr std::int32_t kOutOfRangeInteger = std::numeric_limits<std::int32_t>::min();

// Truncation toward zero to 32 bits; out of range or NaN gives kOutOfRangeInteger.
inline std::int32_t TruncateToInt32(double value)
{
    constexpr double kBelowMin = -2147483649.0;  // -2^31 - 1: truncates out of range
    constexpr double kAboveMax = 2147483648.0;   // 2^31
    if (!(value > kBelowMin && value < kAboveMax))
        return kOutOfRangeInteger;
    return static_cast<std::int32_t>(value);
}

// Truncation toward zero to 64 bits; out of range or NaN gives the smallest
// 64-bit value (again what x86 produces).
inline std::int64_t TruncateToInt64(double value)
{
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!(value > -kLimit && value < kLimit))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// A 32-bit value stored as a 16-bit number: its low 16 bits, read as signed.
inline std::int16_t LowSigned16(std::int32_t value)
{
    const std::uint16_t low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
    return low >= 0x8000u ? static_cast<std::int16_t>(static_cast<std::int32_t>(low) - 0x10000)
                          : static_cast<std::int16_t>(low);
}

// Truncation toward zero, stored as a 16-bit number.
inline std::int16_t TruncateToInt16(double value)
{
    return LowSigned16(TruncateToInt32(value));
}
