// The inner loop of the rasterizer: one row span of a stroke, every pixel of
// it known to sample inside the brush image. One specialised loop per mixing
// rule and pixel layout, chosen once per span, so the per-pixel work is a
// sample fetch, two 16.16 additions and the rule's byte products.
#pragma once

#include "engine/MixingRules.h"

#include <cstddef>
#include <cstdint>

// The brush image as the painters sample it.
struct BrushSampler {
    const std::uint8_t* pixels = nullptr;  // rows top first, stride = width
    std::int32_t width = 0;                // pixels
    std::int32_t height = 0;
    std::int64_t uLimit = 0;               // width × 65536
    std::int64_t vLimit = 0;               // height × 65536
};

struct Span {
    std::uint8_t* pixel;     // the first pixel (blue, green, red)
    std::uint8_t* coverage;  // the coverage byte of the first pixel
    std::int32_t count;      // pixels, at least 1
    std::uint32_t u;         // 16.16 brush coordinates of the first pixel
    std::uint32_t v;
    std::int32_t du;         // 16.16 steps per pixel
    std::int32_t dv;
};

// Pixel layouts: the band painter's 3-byte pixels with a coverage row of the
// same layout, and the preview's 4-byte pixels carrying their own coverage.
enum class PixelLayout { BandRow, WholeStroke };
constexpr std::ptrdiff_t kBandPixelBytes = 3;
constexpr std::ptrdiff_t kWholeStrokePixelBytes = 4;
constexpr std::ptrdiff_t kWholeStrokeCoverageByte = 3;

using SpanFunction = void (*)(const Span& span, const StrokePaint& paint, const BrushSampler& brush);

// The loop for a mixing mode (0..4; any other value paints as Blend).
SpanFunction SpanPainterFor(std::int32_t mixing, PixelLayout layout);
