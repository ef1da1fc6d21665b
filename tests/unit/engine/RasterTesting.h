// A brush image and pixel buffers for the rasterizer tests and the
// equivalence test: strokes painted whole or row by row in a painting the
// test owns, with guard bytes around every buffer.
#pragma once

#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/Rasterizer.h"
#include "engine/StrokeList.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace rastertesting {

// Installs a brush image in `painting` for the lifetime of the object. Made
// after the painting, so that it has put back the painting's own brush image
// (which the painting frees) before the painting ends.
class ScopedBrush {
public:
    ScopedBrush(PaintingContext& painting, std::int16_t width, std::int16_t height,
                const std::function<std::uint8_t(int, int)>& value)
        : mPainting(painting), mPixels(static_cast<std::size_t>(width) * height), mSaved(painting.gBrushImage)
    {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                mPixels[static_cast<std::size_t>(row) * width + column] = value(column, row);
        mBrush.width = width;
        mBrush.height = height;
        mBrush.pixels = mPixels.data();
        mPainting.gBrushImage = &mBrush;
    }
    ~ScopedBrush() { mPainting.gBrushImage = mSaved; }
    ScopedBrush(const ScopedBrush&) = delete;
    ScopedBrush& operator=(const ScopedBrush&) = delete;

private:
    PaintingContext& mPainting;
    std::vector<std::uint8_t> mPixels;
    BrushImage mBrush;
    BrushImage* mSaved;
};

constexpr std::size_t kGuardBytes = 64;
constexpr std::uint8_t kGuardValue = 0xA5;

// A buffer of width × height pixels of `pixelBytes`, rows packed, with guard
// bytes before and after.
struct Canvas {
    std::int32_t width;
    std::int32_t height;
    std::int32_t pixelBytes;
    std::vector<std::uint8_t> storage;

    Canvas(std::int32_t w, std::int32_t h, std::int32_t n, std::uint8_t fill)
        : width(w), height(h), pixelBytes(n),
          storage(static_cast<std::size_t>(w) * h * n + 2 * kGuardBytes, fill)
    {
        std::fill(storage.begin(), storage.begin() + kGuardBytes, kGuardValue);
        std::fill(storage.end() - kGuardBytes, storage.end(), kGuardValue);
    }
    std::int32_t RowBytes() const { return width * pixelBytes; }
    std::uint8_t* Row(std::int32_t row) { return storage.data() + kGuardBytes + static_cast<std::size_t>(row) * RowBytes(); }
    std::uint8_t* Pixel(std::int32_t column, std::int32_t row) { return Row(row) + column * pixelBytes; }
    bool GuardsIntact() const
    {
        for (std::size_t i = 0; i < kGuardBytes; ++i)
            if (storage[i] != kGuardValue || storage[storage.size() - 1 - i] != kGuardValue)
                return false;
        return true;
    }
};

inline StrokeEntry MakeStroke(std::int16_t x, std::int16_t y, std::int32_t scale, std::uint8_t angleIndex,
                              std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t opacity)
{
    StrokeEntry stroke{};
    stroke.x = x;
    stroke.y = y;
    stroke.scale = scale;
    stroke.angleIndex = angleIndex;
    stroke.red = red;
    stroke.green = green;
    stroke.blue = blue;
    stroke.opacity = opacity;
    return stroke;
}

constexpr double kByteScale = 0.00392156862745098;  // the callers' 1/255

inline bool Begin(const PaintingContext& painting, StrokeEntry& stroke, StrokeRaster& raster)
{
    stroke.raster = &raster;
    const double scale = stroke.scale * kByteScale;
    return BeginStroke(painting, &raster, stroke.angleIndex, scale, scale, stroke.x, stroke.y);
}

// Paints a stroke row by row into a 3-byte canvas and its coverage canvas
// (the band is the whole canvas); returns the rows painted through.
inline std::vector<std::int32_t> PaintByRows(const PaintingContext& painting, StrokeEntry& stroke, Canvas& pixels,
                                             Canvas& coverage)
{
    StrokeRaster raster;
    std::vector<std::int32_t> rows;
    if (!Begin(painting, stroke, raster))
        return rows;
    const QDRect band{0, 0, static_cast<std::int16_t>(pixels.height), static_cast<std::int16_t>(pixels.width)};
    // Rows above the canvas are stepped through with no row to paint.
    while (raster.row < pixels.height) {
        const std::int32_t row = raster.row;
        const bool inside = row >= 0;
        rows.push_back(row);
        if (PaintStrokeRow(painting, stroke, inside ? pixels.Row(row) : nullptr, inside ? coverage.Row(row) : nullptr,
                           band))
            break;
    }
    stroke.raster = nullptr;
    return rows;
}

// Paints a stroke whole into a 4-byte canvas (the band is the whole canvas).
inline void PaintWhole(const PaintingContext& painting, StrokeEntry& stroke, Canvas& pixels)
{
    StrokeRaster raster;
    if (Begin(painting, stroke, raster)) {
        const QDRect band{0, 0, static_cast<std::int16_t>(pixels.height), static_cast<std::int16_t>(pixels.width)};
        PaintWholeStroke(painting, stroke, pixels.Row(0), band, pixels.RowBytes());
    }
    stroke.raster = nullptr;
}

}  // namespace rastertesting
