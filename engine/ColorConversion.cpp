/*
 * Converts colours between RGB and the HSV hexcone in doubles, and fills interleaved pixel
 * buffers. A byte pixel is scaled to fractions, run through the double conversion and truncated
 * back to bytes. The functions share no state, so they can be called in any order.
 */
#include "engine/ColorConversion.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double kFullTurnDegrees = 360.0;
constexpr double kSectorDegrees = 60.0;
constexpr double kSectors = 6.0;
constexpr double kByteScale = 255.0;

double Limit(double value)
{
    if (value > 1.0)
        return 1.0;
    if (value < 0.0)
        return 0.0;
    return value;
}

// A hue within one turn: callers pass 0..1; anything else (or NaN) is
// brought into 0..1 so that the sector index stays 0..5.
double HueWithinTurn(double hue)
{
    if (hue >= 0.0 && hue <= 1.0)
        return hue;
    // Infinity minus its floor is NaN, and converting NaN to the integer sector index is
    // undefined.
    if (!std::isfinite(hue))
        return 0.0;
    // -0.25 becomes 0.75; a tiny negative hue can round to exactly 1.0, which HSVToRGB folds back
    // to red.
    return hue - std::floor(hue);
}

}  // namespace

HsvColor RGBToHSV(const RgbColor& color)
{
    const double r = color.red;
    const double g = color.green;
    const double b = color.blue;
    const double largest = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double smallest = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const double value = largest;
    const double saturation = largest != 0.0 ? (largest - smallest) / largest : 0.0;
    double hue = 0.0;
    if (saturation != 0.0) {
        const double spread = largest - smallest;
        // Each distance is 0 for the largest channel and 1 for the smallest, so their difference
        // places the hue within one sector either side of the largest channel's primary.
        const double redDistance = (largest - r) / spread;
        const double greenDistance = (largest - g) / spread;
        const double blueDistance = (largest - b) / spread;
        if (r == largest)
            hue = blueDistance - greenDistance;
        else if (g == largest)
            hue = 2.0 + redDistance - blueDistance;
        else
            hue = 4.0 + greenDistance - redDistance;
        hue = hue / kSectors;
        // Red with more blue than green lands below 0: (1, 0, 0.5) gives -0.5 / 6, which wraps to
        // about 0.917.
        if (hue < 0.0)
            hue += 1.0;
    }
    return {Limit(hue), Limit(saturation), Limit(value)};
}

RgbColor HSVToRGB(const HsvColor& color)
{
    const double s = color.saturation;
    const double v = color.value;
    if (s == 0.0)
        return {v, v, v};
    double sector = HueWithinTurn(color.hue) * kFullTurnDegrees;
    if (sector == kFullTurnDegrees)
        sector = 0.0;
    sector = sector / kSectorDegrees;
    const double whole = std::floor(sector);
    const double f = sector - whole;
    // p is the lowest channel, q falls and t rises across a sector. Hue 0.25 with s = v = 1 is
    // sector 1.5, so f = 0.5 and the result is (0.5, 1, 0).
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    switch (static_cast<int>(whole)) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

std::uint8_t FractionToByte(double fraction)
{
    const double scaled = fraction * kByteScale;
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= kByteScale)
        return 255;
    return static_cast<std::uint8_t>(scaled);
}

HsvBytes PixelToHSVBytes(const std::uint8_t pixel[3])
{
    const HsvColor hsv = RGBToHSV({pixel[0] * kPerByteUnit, pixel[1] * kPerByteUnit, pixel[2] * kPerByteUnit});
    return {FractionToByte(hsv.hue), FractionToByte(hsv.saturation), FractionToByte(hsv.value)};
}

void FillPixelPlanes(const PixelBuffer& buffer, PlaneFill mode, std::uint8_t c0, std::uint8_t c1, std::uint8_t c2)
{
    const std::int32_t step = buffer.bytesPerPixel;
    if (!buffer.pixels || buffer.width <= 0 || buffer.height <= 0 || step <= 0 || buffer.rowBytes <= 0)
        return;
    if (mode != PlaneFill::FirstPlane && mode != PlaneFill::AllPlanes)
        return;
    if (mode == PlaneFill::AllPlanes && step < 3)
        return;
    // Whole pixels only: 10 row bytes at 3 per pixel fit 3, and the last byte stays untouched.
    const std::int32_t fitting = buffer.rowBytes / step;
    const std::int32_t pixelsPerRow = buffer.width < fitting ? buffer.width : fitting;
    for (std::int32_t y = 0; y < buffer.height; ++y) {
        std::uint8_t* pixel = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.rowBytes;
        for (std::int32_t x = 0; x < pixelsPerRow; ++x, pixel += step) {
            pixel[0] = c0;
            if (mode == PlaneFill::AllPlanes) {
                pixel[1] = c1;
                pixel[2] = c2;
            }
        }
    }
}
