// Colour-model conversions of the engine and the editor's illustrations: the
// HSV hexcone model with every component a double in 0..1 (hue as a fraction
// of a full turn: 0 red, 1/3 green, 2/3 blue), a byte-pixel shortcut, and the
// fill of an interleaved pixel buffer that prepares a band for painting.
#pragma once

#include <cstdint>

// Byte-to-fraction conversions multiply by this (1/255 as a double).
constexpr double kPerByteUnit = 0.00392156862745098;

struct RgbColor {
    double red;
    double green;
    double blue;
};

struct HsvColor {
    double hue;
    double saturation;
    double value;
};

// Hue, saturation and value, each limited to 0..1; a colour without
// saturation (grey or black) has hue 0.
HsvColor RGBToHSV(const RgbColor& color);
// The colour of (h, s, v); a hue of a whole turn is red again. Callers pass h
// within 0..1; a hue outside (hostile input only) is taken modulo one turn.
RgbColor HSVToRGB(const HsvColor& color);

// fraction × 255, truncated: the byte of a fraction 0..1 (below 0, and NaN,
// give 0; above 1 gives 255).
std::uint8_t FractionToByte(double fraction);

struct HsvBytes {
    std::uint8_t hue;
    std::uint8_t saturation;
    std::uint8_t value;
};

// The HSV components of a byte pixel (red, green, blue), each × 255 and
// truncated. The round trip through fractions can turn a byte k into k - 1.
HsvBytes PixelToHSVBytes(const std::uint8_t pixel[3]);

// An interleaved pixel buffer as the band renderer passes it.
struct PixelBuffer {
    std::int32_t rowBytes;       // bytes from one row to the next
    std::int16_t bytesPerPixel;
    std::int32_t width;          // pixels per row
    std::int32_t height;         // rows
    std::uint8_t* pixels;        // the first row
};

// Which bytes of each pixel FillPixelPlanes sets.
enum class PlaneFill : std::int16_t {
    FirstPlane = 0,  // byte 0 of every pixel to c0 (the coverage preset)
    AllPlanes = 3,   // bytes 0, 1, 2 to c0, c1, c2 (the background colour)
};

// Fills `width` pixels of every row. A row never writes past `rowBytes` (a
// buffer whose rows are too short for its width fills fewer pixels), and a
// buffer without pixels, rows or columns, or with fewer than three bytes per
// pixel for AllPlanes, is left alone.
void FillPixelPlanes(const PixelBuffer& buffer, PlaneFill mode, std::uint8_t c0, std::uint8_t c1, std::uint8_t c2);
