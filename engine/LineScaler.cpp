/*
 * Turns one line of pixels into a line of another width by copying, picking or blending source
 * pixels. ChooseLineScaler stores the sizes in the scaler together with a pointer to the matching
 * loop, and that loop later gets the same scaler back with each line. The two filtered loops also
 * read scaler.weights, so the table has to be in place before they run. The loops change only the
 * destination line, so no state passes from one line to the next.
 */
#include "engine/LineScaler.h"

#include "engine/RealToInteger.h"
#include "engine/WeightTable.h"

#include <algorithm>
#include <cstring>

namespace {

// kBytes is the pixel size, or 0 for the general loop (the size is then read
// from the scaler).
template <int kBytes>
std::int32_t PixelBytes(const LineScaler& scaler)
{
    // A non-zero kBytes makes the size a compile-time constant, so the per-byte loops can be
    // unrolled once inlined.
    return kBytes != 0 ? kBytes : scaler.pixelBytes;
}

template <int kBytes>
void CopyPixel(const std::uint8_t* source, std::uint8_t* destination, std::int32_t bytes)
{
    for (std::int32_t b = 0; b < bytes; ++b)
        destination[b] = source[b];
}

template <int kBytes>
void KeepLine(const LineScaler& scaler, const std::uint8_t* source, std::uint8_t* destination)
{
    // Equal widths need no weights, but memcpy requires that the two lines do not overlap.
    std::memcpy(destination, source,
                static_cast<std::size_t>(scaler.destinationWidth) * static_cast<std::size_t>(PixelBytes<kBytes>(scaler)));
}

// Destination pixel j takes source pixel trunc(j × (Ws / Wd) + 0.5).
template <int kBytes>
void NearestReduceLine(const LineScaler& scaler, const std::uint8_t* source, std::uint8_t* destination)
{
    const std::int32_t bytes = PixelBytes<kBytes>(scaler);
    const float ratio = static_cast<float>(scaler.sourceWidth) / static_cast<float>(scaler.destinationWidth);
    for (std::int32_t j = 0; j < scaler.destinationWidth; ++j) {
        const float position = static_cast<float>(j) * ratio;
        // Going from 5 pixels to 3, the ratio is about 1.667 and the columns are 0, 2 and 3. Exact
        // arithmetic stays below sourceWidth, so the clamp only guards against single-precision
        // rounding.
        const std::int32_t column =
            std::min(std::max(TruncateToInt32(static_cast<double>(position) + 0.5), 0), scaler.sourceWidth - 1);
        CopyPixel<kBytes>(source + static_cast<std::size_t>(column) * bytes, destination + static_cast<std::size_t>(j) * bytes,
                          bytes);
    }
}

// Each source pixel repeats until the threshold h (stepping by Wd / Ws) is
// reached.
template <int kBytes>
void NearestEnlargeLine(const LineScaler& scaler, const std::uint8_t* source, std::uint8_t* destination)
{
    const std::int32_t bytes = PixelBytes<kBytes>(scaler);
    const float ratio = static_cast<float>(scaler.destinationWidth) / static_cast<float>(scaler.sourceWidth);
    float threshold = ratio;
    std::int32_t column = 0;
    for (std::int32_t j = 0; j < scaler.destinationWidth; ++j) {
        // One step per destination pixel is enough because the ratio is above 1 when enlarging.
        // From 2 pixels to 5 the ratio is 2.5, giving columns 0, 0, 0, 1, 1. The threshold is a
        // running sum, so its rounding accumulates, and the min keeps an early extra step inside
        // the line.
        if (static_cast<float>(j) >= threshold) {
            column = std::min(column + 1, scaler.sourceWidth - 1);
            threshold += ratio;
        }
        CopyPixel<kBytes>(source + static_cast<std::size_t>(column) * bytes, destination + static_cast<std::size_t>(j) * bytes,
                          bytes);
    }
}

// Averages the source pixels over each destination pixel's area, the pixels
// on a boundary shared by their table weights; one channel at a time.
template <int kBytes>
void FilteredReduceLine(const LineScaler& scaler, const std::uint8_t* source, std::uint8_t* destination)
{
    const std::int32_t bytes = PixelBytes<kBytes>(scaler);
    const std::int32_t lastSource = scaler.sourceWidth - 1;
    const std::int32_t lastDestination = scaler.destinationWidth - 1;
    const float ratio = static_cast<float>(scaler.destinationWidth) / static_cast<float>(scaler.sourceWidth);
    for (std::int32_t b = 0; b < bytes; ++b) {
        float carry = 0.0f;
        std::int32_t j = 0;
        for (std::int32_t k = 0; k < lastSource; ++k) {
            const float value = source[static_cast<std::size_t>(k) * bytes + b];
            const float weight = scaler.weights[k];
            // An exact comparison: this value marks a pixel that belongs wholly to the current
            // destination pixel, so it is summed unweighted.
            if (weight == kInsideWeight) {
                carry += value;
                continue;
            }
            // A boundary pixel closes the current destination pixel with its 1 - weight share and
            // starts the next with the rest. For 30, 60, 90 reduced to two pixels, with the first
            // inside and weight 0.5 on the second, this writes (30 + 30) × 2/3 = 40 and carries
            // 30. The last destination pixel is left for the write after the loop.
            if (j < lastDestination)
                destination[static_cast<std::size_t>(j++) * bytes + b] = RoundToByte((value * (1.0f - weight) + carry) * ratio);
            carry = value * weight;
        }
        // The last source pixel has no weight entry and counts in full; in the example above, (90
        // + 30) × 2/3 = 80.
        const float last = source[static_cast<std::size_t>(lastSource) * bytes + b];
        destination[static_cast<std::size_t>(lastDestination) * bytes + b] = RoundToByte((last + carry) * ratio);
    }
}

// Interpolates between the two nearest source pixels, the first and last
// pixels mapped onto each other; pairs are filled from both ends inward.
template <int kBytes>
void FilteredEnlargeLine(const LineScaler& scaler, const std::uint8_t* source, std::uint8_t* destination)
{
    const std::int32_t bytes = PixelBytes<kBytes>(scaler);
    const std::int32_t lastSource = scaler.sourceWidth - 1;
    const std::int32_t lastDestination = scaler.destinationWidth - 1;
    auto at = [&](std::int32_t column, std::int32_t b) {
        // left + 1 and right - 1 can fall outside the line, for instance when the source is a
        // single pixel, so reads are clamped to its ends.
        column = std::min(std::max(column, 0), lastSource);
        return static_cast<std::int32_t>(source[static_cast<std::size_t>(column) * bytes + b]);
    };
    auto put = [&](std::int32_t column, std::int32_t b, std::uint8_t value) {
        destination[static_cast<std::size_t>(column) * bytes + b] = value;
    };
    for (std::int32_t b = 0; b < bytes; ++b) {
        put(0, b, static_cast<std::uint8_t>(at(0, b)));
        put(lastDestination, b, static_cast<std::uint8_t>(at(lastSource, b)));
        std::int32_t left = 0;
        std::int32_t right = lastSource;
        float previous = 0.0f;
        std::int32_t k = 1;
        // One weight serves both k and its mirror image, so only the first (destinationWidth - 1)
        // / 2 table entries are read. Entry k - 1 belongs to pixel k, as pixel 0 is a plain copy.
        for (; k < lastDestination - k; ++k) {
            const float weight = scaler.weights[k - 1];
            // A weight that drops means the position has passed a source pixel, so both pairs move
            // one pixel inward. Enlarging 0, 100, 200 to five pixels with weights 0.5 and 0 gives
            // 50 and 150 here, then 100 in the middle.
            if (weight < previous) {
                ++left;
                --right;
            }
            previous = weight;
            put(k, b, Interpolate(at(left, b), at(left + 1, b), weight));
            put(lastDestination - k, b, Interpolate(at(right, b), at(right - 1, b), weight));
        }
        // An odd destination width leaves one middle pixel without a partner; an even width ends
        // the loop with k already past its mirror.
        if (k == lastDestination - k) {
            const float weight = scaler.weights[k - 1];
            if (weight < previous)
                ++left;
            put(k, b, Interpolate(at(left, b), at(left + 1, b), weight));
        }
    }
}

template <int kBytes>
ScaleLineFunction LineFunctionFor(std::int32_t sourceWidth, std::int32_t destinationWidth, ScaleFilter filter)
{
    // Tested before the filter, so equal widths are copied even in filtered mode and the weight
    // table is not read.
    if (sourceWidth == destinationWidth)
        return KeepLine<kBytes>;
    const bool reduce = destinationWidth < sourceWidth;
    if (filter == ScaleFilter::Nearest)
        return reduce ? NearestReduceLine<kBytes> : NearestEnlargeLine<kBytes>;
    return reduce ? FilteredReduceLine<kBytes> : FilteredEnlargeLine<kBytes>;
}

}  // namespace

// Leaves scaler.weights untouched. Both widths must be at least 1 for the filtered loops, which
// access the first or last pixel without checking.
void ChooseLineScaler(LineScaler& scaler, std::int32_t sourceWidth, std::int32_t destinationWidth,
                      std::int32_t pixelBytes, ScaleFilter filter)
{
    scaler.sourceWidth = sourceWidth;
    scaler.destinationWidth = destinationWidth;
    scaler.pixelBytes = pixelBytes;
    // Turns the run-time pixel size into a template argument; other sizes use the loop that reads
    // pixelBytes from the scaler.
    switch (pixelBytes) {
    case 1: scaler.scale = LineFunctionFor<1>(sourceWidth, destinationWidth, filter); break;
    case 2: scaler.scale = LineFunctionFor<2>(sourceWidth, destinationWidth, filter); break;
    case 3: scaler.scale = LineFunctionFor<3>(sourceWidth, destinationWidth, filter); break;
    case 4: scaler.scale = LineFunctionFor<4>(sourceWidth, destinationWidth, filter); break;
    default: scaler.scale = LineFunctionFor<0>(sourceWidth, destinationWidth, filter); break;
    }
}
