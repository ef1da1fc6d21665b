// A host record and the preview's pictures for the preview tests: a filter
// rectangle inside an image, worlds read back pixel by pixel, and a round
// brush made current the way the editor makes one.
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "engine/BrushSource.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "host/run/FinalRendering.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/support/FreshRun.h"
#include "tests/unit/bitmaps/DibTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace previewtesting {

// A brush whose full bitmap is an 8-bit disc, fully opaque inside.
class DiscBrush : public BrushSource {
public:
    explicit DiscBrush(std::int32_t side) : mSide(side) {}
    ~DiscBrush() override
    {
        if (mDib)
            platform::FreeBlock(mDib);
    }
    bool HasFullBitmap() const override { return mDib != nullptr; }
    void LoadFullBitmap() override
    {
        const int side = mSide;
        mDib = dibtesting::MakeDib(side, side, 8, [side](int column, int row) {
            const int dx = 2 * column + 1 - side;
            const int dy = 2 * row + 1 - side;
            return static_cast<std::uint8_t>(dx * dx + dy * dy <= side * side ? 255 : 0);
        });
    }
    platform::MemoryBlock FullBitmap() const override { return mDib; }
    void ReleaseFullBitmapOwnership() override { mDib = nullptr; }

private:
    std::int32_t mSide;
    platform::MemoryBlock mDib = nullptr;
};

// The run's state a preview needs, on a fresh entry point run, put back
// afterwards.
class PreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetEntryPointRun();
        RunState& run = ::Run();
        run.gFilterRecord = &mRecord;
        InitParams(run.painting.gParams);
        run.gShowDialog = true;
        run.gResult = 0;
        SetImage(QDRect{0, 0, 200, 300}, 300, 200);
        platform::TakeMessages();
    }

    void TearDown() override
    {
        ResetEntryPointRun();
        platform::SetAllocationBudget(-1);
        platform::TakeMessages();
    }

    void SetImage(const QDRect& filter, std::int16_t imageWidth, std::int16_t imageHeight)
    {
        mRecord.filterRect = host::HostRect{filter.top, filter.left, filter.bottom, filter.right};
        mRecord.imageSize.h = imageWidth;
        mRecord.imageSize.v = imageHeight;
        ShareRunWithBrushImage();
    }

    host::FilterRecord& Record() { return mRecord; }

private:
    host::FilterRecord mRecord{};
};

// A copy of a world's pixels, 4 bytes each, rows packed.
struct WorldPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> bytes;

    const std::uint8_t* At(std::int32_t x, std::int32_t y) const
    {
        return &bytes[(static_cast<std::size_t>(y) * width + x) * kPreviewBytesPerPixel];
    }
    std::array<std::uint8_t, 4> Pixel(std::int32_t x, std::int32_t y) const
    {
        const std::uint8_t* p = At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
};

inline WorldPixels ReadWorld(GraphicsPort* world)
{
    WorldPixels copy;
    copy.width = WorldWidth(world);
    copy.height = WorldHeight(world);
    if (!world || LockWorldPixels(world) != 0)
        return copy;
    const std::uint8_t* base = PixMapOf(world)->baseAddress;
    for (std::int32_t row = 0; row < copy.height; ++row) {
        const std::uint8_t* start = base + static_cast<std::ptrdiff_t>(row) * WorldRowBytes(world);
        copy.bytes.insert(copy.bytes.end(), start, start + copy.width * kPreviewBytesPerPixel);
    }
    UnlockWorldPixels(world);
    return copy;
}

// Sets every pixel of a world from `color` (blue, green, red, fourth byte).
template <class Color>
void FillWorld(GraphicsPort* world, Color color)
{
    ASSERT_EQ(LockWorldPixels(world), 0);
    std::uint8_t* base = PixMapOf(world)->baseAddress;
    for (std::int32_t row = 0; row < WorldHeight(world); ++row)
        for (std::int32_t column = 0; column < WorldWidth(world); ++column) {
            const std::array<std::uint8_t, 4> value = color(column, row);
            std::uint8_t* pixel = base + static_cast<std::ptrdiff_t>(row) * WorldRowBytes(world) + column * 4;
            for (int i = 0; i < 4; ++i)
                pixel[i] = value[static_cast<std::size_t>(i)];
        }
    UnlockWorldPixels(world);
}

// A host buffer of `width` x `height` RGB pixels with `padding` bytes at the
// end of each row, pixel (x, y) = color(x, y).
struct HostPixels {
    std::int32_t rowBytes = 0;
    std::vector<std::uint8_t> bytes;
};

template <class Color>
HostPixels MakeHostPixels(std::int32_t width, std::int32_t height, std::int32_t padding, Color color)
{
    HostPixels pixels;
    pixels.rowBytes = width * 3 + padding;
    pixels.bytes.assign(static_cast<std::size_t>(pixels.rowBytes) * height, 0xEE);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 3> rgb = color(x, y);
            std::uint8_t* p = &pixels.bytes[static_cast<std::size_t>(y) * pixels.rowBytes + x * 3];
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
        }
    return pixels;
}

}  // namespace previewtesting
