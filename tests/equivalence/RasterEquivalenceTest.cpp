// Whole strokes in every mixing rule, at every one of the 256 angles and at
// scales from the smallest up, painted by both painters over a brush image
// that the filtered resampler enlarged; each case's bytes hash to a constant
// written here, so the native build and both Windows builds must paint the
// same bytes. A mismatch prints the case's actual value, which locates the
// first case where two builds part.
#include "engine/PaintingContext.h"
#include "engine/Rasterizer.h"
#include "engine/Resampler.h"
#include "tests/support/Checksum.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace rastertesting;

namespace {

// A small deterministic sequence for positions and colours.
class Sequence {
public:
    std::uint32_t Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }

private:
    std::uint32_t mState = 12345;
};

// A picture for the resampler's line callbacks.
struct Picture {
    std::int32_t width;
    std::int32_t height;
    std::vector<std::uint8_t> pixels;
};

std::uint8_t* PictureLine(std::int32_t row, void* data)
{
    auto* picture = static_cast<Picture*>(data);
    if (row < 0 || row >= picture->height)
        return nullptr;
    return picture->pixels.data() + static_cast<std::size_t>(row) * picture->width;
}

// The brush of every case: a 23 x 17 soft mask with a hole, enlarged to
// 90 x 70 by the filtered resampler, as the final rendering enlarges a brush.
Picture EnlargedBrush()
{
    Picture small{23, 17, std::vector<std::uint8_t>(23 * 17)};
    for (int row = 0; row < small.height; ++row)
        for (int column = 0; column < small.width; ++column) {
            const int dx = column - 11, dy = row - 8;
            const int d = dx * dx * 2 + dy * dy * 3;
            small.pixels[row * small.width + column] = d > 200 || (d > 10 && d < 30) ? 0 : static_cast<std::uint8_t>(255 - d);
        }
    Picture large{90, 70, std::vector<std::uint8_t>(90 * 70)};
    EXPECT_EQ(ResampleImage(0, 0, small.width, small.height, 0, 0, large.width, large.height, 1, PictureLine,
                            PictureLine, kResampleLinear, nullptr, &small, &large, nullptr),
              kResampleDone);
    return large;
}

struct RasterCase {
    MixingMode mode;
    std::int32_t scale;
    std::uint64_t checksum;
};

constexpr RasterCase kCases[] = {
    {kBlend, 8, 0x218be0e3fe7125b0ull},
    {kBlend, 47, 0x210694f725500d4full},
    {kBlend, 160, 0xd43801cb5afb0c46ull},
    {kBlend, 255, 0x427fd1ec8ce2b72ull},
    {kBlend, 420, 0x9928970b0fc5735bull},
    {kOver, 8, 0x590589b3094e4616ull},
    {kOver, 47, 0xf21ec950cacf4930ull},
    {kOver, 160, 0x140330f38eb7b585ull},
    {kOver, 255, 0x12f06d595ef99814ull},
    {kOver, 420, 0xeebd206431029b7ull},
    {kUnder, 8, 0xfe5623a48685571full},
    {kUnder, 47, 0xa3e8c2adc1527c7bull},
    {kUnder, 160, 0x2081c863fa834589ull},
    {kUnder, 255, 0x9e4f90a0ffa61c49ull},
    {kUnder, 420, 0x2213aa74dbde9019ull},
    {kSum, 8, 0xcd63890f24a78f89ull},
    {kSum, 47, 0x3f36fcccb82e2a83ull},
    {kSum, 160, 0x7cf6035a72d1da09ull},
    {kSum, 255, 0xc7a7338368090f50ull},
    {kSum, 420, 0x36997158bdc6e3a7ull},
    {kDiff, 8, 0xa83a94b68bc16c26ull},
    {kDiff, 47, 0xd0c1a21d94c838e5ull},
    {kDiff, 160, 0xfef7e8d0938c9f94ull},
    {kDiff, 255, 0xf8139376d6898c0aull},
    {kDiff, 420, 0x774e3873c222df58ull},
};

// The brush image's own bytes after the resampler.
constexpr std::uint64_t kEnlargedBrushChecksum = 0x73c2db4346b91941ull;

constexpr std::int32_t kCanvasWidth = 3200;  // small strokes reach far right of column 1028
constexpr std::int32_t kCanvasHeight = 240;

// Paints all 256 angles of one case with both painters in `painting` and
// hashes the canvases.
std::uint64_t PaintCase(PaintingContext& painting, const RasterCase& c)
{
    painting.gEngineValues.mixing = c.mode;
    const std::uint8_t coverage = c.mode == kUnder ? 255 : 0;
    Canvas whole(kCanvasWidth, kCanvasHeight, 4, 0);
    Canvas rows(kCanvasWidth, kCanvasHeight, 3, 0);
    Canvas coverageRows(kCanvasWidth, kCanvasHeight, 3, coverage);
    Sequence sequence;
    for (std::int32_t row = 0; row < kCanvasHeight; ++row)
        for (std::int32_t column = 0; column < kCanvasWidth; ++column) {
            const std::uint8_t base = static_cast<std::uint8_t>(sequence.Next());
            std::uint8_t* pixel = whole.Pixel(column, row);
            pixel[0] = rows.Pixel(column, row)[0] = base;
            pixel[1] = rows.Pixel(column, row)[1] = static_cast<std::uint8_t>(base * 3);
            pixel[2] = rows.Pixel(column, row)[2] = static_cast<std::uint8_t>(255 - base);
            pixel[3] = coverage;
        }
    for (int angle = 0; angle < kAngleCount; ++angle) {
        const std::uint32_t random = sequence.Next();
        const std::int16_t x = static_cast<std::int16_t>(random % (kCanvasWidth + 100) - 50);
        const std::int16_t y = static_cast<std::int16_t>((random >> 12) % (kCanvasHeight + 100) - 50);
        const std::uint32_t color = sequence.Next();
        const std::uint8_t opacity = static_cast<std::uint8_t>(sequence.Next() | 64);
        StrokeEntry stroke = MakeStroke(x, y, c.scale, static_cast<std::uint8_t>(angle), color & 0xFF,
                                        (color >> 8) & 0xFF, (color >> 16) & 0xFF, opacity);
        StrokeEntry copy = stroke;
        PaintWhole(painting, stroke, whole);
        PaintByRows(painting, copy, rows, coverageRows);
    }
    EXPECT_TRUE(whole.GuardsIntact() && rows.GuardsIntact() && coverageRows.GuardsIntact());
    checksum::Fnv64 hash;
    hash.AddBytes(whole.storage);
    hash.AddBytes(rows.storage);
    hash.AddBytes(coverageRows.storage);
    return hash.Value();
}

TEST(RasterEquivalence, StrokesPaintTheSameBytesInEveryBuild)
{
    PaintingContext painting;
    SetRowLimit(painting, kCanvasWidth, kCanvasHeight);
    Picture enlarged = EnlargedBrush();
    checksum::Fnv64 brushHash;
    brushHash.AddBytes(enlarged.pixels);
    const std::uint64_t brushChecksum = brushHash.Value();
    EXPECT_EQ(brushChecksum, kEnlargedBrushChecksum) << std::hex << "brush 0x" << brushChecksum;
    BrushImage brush;
    brush.width = static_cast<std::int16_t>(enlarged.width);
    brush.height = static_cast<std::int16_t>(enlarged.height);
    brush.pixels = enlarged.pixels.data();
    painting.gBrushImage = &brush;
    for (const RasterCase& c : kCases) {
        const std::uint64_t checksum = PaintCase(painting, c);
        EXPECT_EQ(checksum, c.checksum) << std::hex << "mode " << c.mode << ", scale " << std::dec << c.scale
                                        << std::hex << ": 0x" << checksum;
    }
    painting.gBrushImage = nullptr;  // the test's, not the painting's to free
}

}  // namespace
