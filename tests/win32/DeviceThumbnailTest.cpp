// Thumbnails drawn by the system for pictures the nearest-neighbour copy
// refuses: a 16-bit picture and an RLE8 one.
#include "bitmaps/dib/DeviceThumbnail.h"
#include "bitmaps/dib/LockedBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kSide = 32;

// A block holding `header`, `colours` and `pixels` one after the other.
DibBlock PackedDib(BitmapInfoHeader header, const std::vector<std::uint32_t>& colours,
                   const std::vector<std::uint8_t>& pixels)
{
    header.biSize = kInfoHeaderBytes;
    header.biPlanes = 1;
    header.biClrUsed = static_cast<std::uint32_t>(colours.size());
    header.biSizeImage = static_cast<std::uint32_t>(pixels.size());
    const std::size_t tableBytes = colours.size() * kColorEntryBytes;
    DibBlock block = platform::AllocateBlock(kInfoHeaderBytes + tableBytes + pixels.size());
    LockedBlock locked(block);
    std::memcpy(locked.Data(), &header, sizeof header);
    std::memcpy(locked.Data() + kInfoHeaderBytes, colours.data(), tableBytes);
    std::memcpy(locked.Data() + kInfoHeaderBytes + tableBytes, pixels.data(), pixels.size());
    return block;
}

// 4 x 2 pixels of 5-5-5 pure red.
DibBlock SixteenBitRed()
{
    BitmapInfoHeader header{};
    header.biWidth = 4;
    header.biHeight = 2;
    header.biBitCount = 16;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 8; ++i)
        pixels.insert(pixels.end(), {0x00, 0x7C});
    return PackedDib(header, {}, pixels);
}

// 4 x 2 pixels, every one colour entry 1 (green), run-length encoded.
DibBlock Rle8Green()
{
    BitmapInfoHeader header{};
    header.biWidth = 4;
    header.biHeight = 2;
    header.biBitCount = 8;
    header.biCompression = kCompressionRle8;
    const std::vector<std::uint8_t> runs{4, 1, 0, 0, 4, 1, 0, 1};
    return PackedDib(header, {0x000000, 0x00FF00}, runs);
}

}  // namespace

TEST(DeviceThumbnail, DrawsWhatTheCopyRefuses)
{
    struct Case {
        const char* name;
        DibBlock (*make)();
        std::uint32_t expected;  // 0x00RRGGBB of every thumbnail pixel
    };
    const Case kCases[] = {{"16-bit red", SixteenBitRed, 0xFF0000}, {"RLE8 green", Rle8Green, 0x00FF00}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DibBlock picture = c.make();
        ASSERT_EQ(ScaledDibCopy(picture, kSide, kSide), nullptr) << "the copy refuses it";
        DibBlock thumbnail = DeviceThumbnail(picture, kSide);
        ASSERT_NE(thumbnail, nullptr);
        {
            LockedBlock locked(thumbnail);
            DibLayout layout{};
            ASSERT_TRUE(DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout));
            EXPECT_EQ(layout.width, kSide);
            EXPECT_EQ(layout.height, kSide);
            EXPECT_EQ(layout.header.biBitCount, 32);
            for (std::int32_t i : {0, kSide * kSide / 2 + 7, kSide * kSide - 1}) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, locked.Data() + layout.pixelOffset + 4 * i, sizeof pixel);
                // 5-bit red widens to 0xF8 or 0xFF depending on the screen depth.
                EXPECT_EQ(pixel & 0xC0C0C0, c.expected & 0xC0C0C0) << "pixel " << i << " " << std::hex << pixel;
            }
        }
        platform::FreeBlock(thumbnail);
        platform::FreeBlock(picture);
    }
    EXPECT_EQ(DeviceThumbnail(nullptr, kSide), nullptr);
}
