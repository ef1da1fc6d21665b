/*
 * Converts between slider values and thumb offsets in pixels. Make fixes the pixels-per-unit
 * factor; OffsetForValue optionally bends the value and then multiplies, and ValueForOffset
 * divides and then unbends, so the two run the same steps in opposite order. The bent positions
 * stay in the units of the values, minimum included, which lets both scales share one factor.
 */
#include "ui/win32/SliderMapping.h"

#include <cstdint>

namespace {

// The share of the values and the share of the travel that meet at the bend.
constexpr double kValueShare = 0.1;
constexpr double kTravelShare = 0.72;

// Truncation toward zero that stays defined for values out of range.
std::int32_t Truncate(double value)
{
    // Written as a negated comparison so that NaN ends here as well; casting it, or a value out of
    // range, to an integer is undefined.
    if (!(value > -2147483648.0))
        return INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

}  // namespace

SliderMapping SliderMapping::Make(std::int32_t minimum, std::int32_t maximum, int travel, SliderScale scale)
{
    SliderMapping mapping;
    mapping.minimum = minimum;
    mapping.maximum = maximum;
    mapping.travel = travel;
    mapping.scale = scale;
    const std::int32_t range = maximum - minimum;
    // An empty range has no scale: every value sits at the start.
    mapping.factor = range > 0 ? static_cast<float>(travel) / static_cast<float>(range) : 0.0f;
    return mapping;
}

int SliderMapping::OffsetForValue(std::int32_t value) const
{
    const std::int32_t position = scale == SliderScale::Scaled ? ScaledForward(value, minimum, maximum) : value;
    const float pixels = static_cast<float>(position - minimum) * factor;
    return Truncate(pixels);
}

std::int32_t SliderMapping::ValueForOffset(int offset) const
{
    // Dividing by the rounded factor and truncating could end just short of the maximum, so the
    // end of the travel is answered directly.
    if (offset == travel)
        return maximum;
    // Guards the division below when the range is empty.
    if (factor == 0.0f)
        return minimum;
    const float units = static_cast<float>(offset) / factor;
    const std::int32_t position = minimum + Truncate(units);
    return scale == SliderScale::Scaled ? ScaledInverse(position, minimum, maximum) : position;
}

std::int32_t ScaledForward(std::int32_t value, std::int32_t minimum, std::int32_t maximum)
{
    const double top = maximum;
    const double range = static_cast<double>(maximum) - minimum;
    const double bend = kValueShare * top;
    // From 0 to 1000 the bend is at 100: value 50 goes to 720 * 50 / 100 = 360, and value 551 goes
    // to 720 + 451 / 900 * 280, truncated to 860.
    if (value < bend)
        return bend > 0.0 ? Truncate(kTravelShare * top * value / bend) : value;
    const double span = range - bend;
    if (span <= 0.0)
        return value;
    return Truncate(kTravelShare * top + (value - bend) / span * (range - kTravelShare * top));
}

std::int32_t ScaledInverse(std::int32_t position, std::int32_t minimum, std::int32_t maximum)
{
    const double top = maximum;
    const double range = static_cast<double>(maximum) - minimum;
    const double bend = kTravelShare * top;
    if (position < bend)
        return bend > 0.0 ? Truncate(kValueShare * top * position / bend) : position;
    const double span = range - bend;
    if (span <= 0.0)
        return position;
    const double bent = kValueShare * top + (position - bend) / span * (range - kValueShare * top);
    // The added 1 makes up for the forward truncation: position 860 gives 550 + 1 = 551. The sum
    // is 64-bit because Truncate can return INT32_MAX.
    const std::int64_t value = static_cast<std::int64_t>(Truncate(bent)) + 1;
    return value < maximum ? static_cast<std::int32_t>(value) : maximum;
}
