// The five paint-mixing rules: how one brush sample o (0..255) of a stroke
// with colour c and opacity a changes a pixel p and its coverage value.
//
// Products of two bytes are rounded with + 128 and a shift by 8; a signed
// product rounds toward minus infinity (an arithmetic shift), written here
// through a non-negative shift so that no build depends on how it shifts
// negative numbers.
#pragma once

#include <cstdint>

enum MixingMode : std::int16_t { kBlend = 0, kOver = 1, kUnder = 2, kSum = 3, kDiff = 4 };
constexpr int kMixingModeCount = 5;

// Under paints only brush values above this.
constexpr int kUnderThreshold = 80;

// The stroke's colour in pixel order (blue, green, red) and its opacity.
struct StrokePaint {
    std::uint8_t color[3];
    std::int32_t opacity;  // 0..255
};

// (product + 128) >> 8 for a product of two bytes (0 .. 65025).
inline std::int32_t RoundProduct(std::int32_t product)
{
    return (product + 128) >> 8;
}

// The same for a signed product (-65025 .. 65025), rounding toward minus
// infinity: the bias makes the shifted value non-negative.
inline std::int32_t RoundSignedProduct(std::int32_t product)
{
    constexpr std::int32_t kBias = 256 << 8;
    return ((product + 128 + kBias) >> 8) - 256;
}

// Over and Under lay the stroke colour at the sample's strength, then at the
// stroke's opacity, onto the pixel.
inline void LayColor(std::uint8_t* pixel, std::int32_t sample, const StrokePaint& paint)
{
    for (int k = 0; k < 3; ++k) {
        const std::int32_t p = pixel[k];
        const std::int32_t target = RoundProduct(sample * paint.color[k]);
        const std::int32_t t = p + RoundSignedProduct((target - p) * paint.opacity);
        pixel[k] = static_cast<std::uint8_t>(p + RoundSignedProduct((t - p) * sample));
    }
}

struct BlendRule {
    static void Apply(std::uint8_t* pixel, std::uint8_t*, std::int32_t sample, const StrokePaint& paint)
    {
        if (sample == 0)
            return;
        const std::int32_t strength = RoundProduct(paint.opacity * sample);
        for (int k = 0; k < 3; ++k) {
            const std::int32_t p = pixel[k];
            pixel[k] = static_cast<std::uint8_t>(p + RoundSignedProduct((paint.color[k] - p) * strength));
        }
    }
};

// Paints where the sample exceeds every earlier sample there.
struct OverRule {
    static void Apply(std::uint8_t* pixel, std::uint8_t* coverage, std::int32_t sample, const StrokePaint& paint)
    {
        if (sample <= *coverage)
            return;
        LayColor(pixel, sample, paint);
        *coverage = static_cast<std::uint8_t>(sample);
    }
};

// Coverage starts at 255: the first stroke to paint a pixel claims it.
struct UnderRule {
    static void Apply(std::uint8_t* pixel, std::uint8_t* coverage, std::int32_t sample, const StrokePaint& paint)
    {
        if (sample <= kUnderThreshold || *coverage < sample)
            return;
        LayColor(pixel, sample, paint);
        *coverage = 0;
    }
};

struct SumRule {
    static void Apply(std::uint8_t* pixel, std::uint8_t*, std::int32_t sample, const StrokePaint& paint)
    {
        if (sample == 0)
            return;
        const std::int32_t strength = RoundProduct(paint.opacity * sample);
        for (int k = 0; k < 3; ++k) {
            const std::int32_t sum = pixel[k] + RoundProduct(strength * paint.color[k]);
            pixel[k] = static_cast<std::uint8_t>(sum < 255 ? sum : 255);
        }
    }
};

struct DiffRule {
    static void Apply(std::uint8_t* pixel, std::uint8_t*, std::int32_t sample, const StrokePaint& paint)
    {
        if (sample == 0)
            return;
        const std::int32_t strength = RoundProduct(paint.opacity * sample);
        for (int k = 0; k < 3; ++k) {
            const std::int32_t difference = pixel[k] - RoundProduct(strength * paint.color[k]);
            pixel[k] = static_cast<std::uint8_t>(difference > 0 ? difference : 0);
        }
    }
};
