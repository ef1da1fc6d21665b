/*
 * Checks the colour conversions in both directions and the filling of pixel planes. Fixed cases
 * pin down single results, with hue counted as a fraction of a turn, and an exhaustive loop sends
 * byte colours through RGBToHSV and HSVToRGB together. Bytes are made by truncation, so the round
 * trip may lose one but must not gain. The plane test compares a whole guarded buffer byte by
 * byte, so a stray write shows as clearly as a missing one.
 */
#include "engine/ColorConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Cuts the fraction off instead of rounding: 0.5 gives 127.5 and so 127. A component a hair under
// its exact byte value therefore drops by one, which the round trip allows for.
std::uint8_t ToByte(double fraction)
{
    return static_cast<std::uint8_t>(static_cast<int>(fraction * 255.0));
}

}  // namespace

TEST(RGBToHSV, GivesThePrimaryHues)
{
    // Greys and black have no hue of their own, and black would divide by a zero maximum for its
    // saturation; the cases fix those components at 0.
    struct Case {
        RgbColor rgb;
        HsvColor hsv;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 1}},
        {{0, 1, 0}, {1.0 / 3.0, 1, 1}},
        {{0, 0, 1}, {2.0 / 3.0, 1, 1}},
        {{1, 0, 1}, {5.0 / 6.0, 1, 1}},
        {{0.25, 0.25, 0.25}, {0, 0, 0.25}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.red << ", " << c.rgb.green << ", " << c.rgb.blue);
        const HsvColor hsv = RGBToHSV(c.rgb);
        EXPECT_DOUBLE_EQ(hsv.hue, c.hsv.hue);
        EXPECT_DOUBLE_EQ(hsv.saturation, c.hsv.saturation);
        EXPECT_DOUBLE_EQ(hsv.value, c.hsv.value);
    }
}

TEST(HSVToRGB, TakesAWholeTurnAsRed)
{
    const RgbColor rgb = HSVToRGB({1, 1, 1});
    EXPECT_EQ(rgb.red, 1.0);
    EXPECT_EQ(rgb.green, 0.0);
    EXPECT_EQ(rgb.blue, 0.0);
    // With saturation 0 the hue must have no effect, so 0.7 still gives equal components.
    const RgbColor grey = HSVToRGB({0.7, 0, 0.5});
    EXPECT_EQ(grey.red, 0.5);
    EXPECT_EQ(grey.green, 0.5);
    EXPECT_EQ(grey.blue, 0.5);
}

TEST(HSVToRGB, KeepsAHostileHueWithinTheColour)
{
    // Besides hues several turns out, -1e-300 is a trap for wrapping: adding 1 to it rounds to
    // exactly 1.0, not to something below. NaN and infinity have no place on the circle, yet must
    // still give bounded components.
    const double hues[] = {7.25, -3.5, 1e300, -1e-300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
    for (double hue : hues) {
        SCOPED_TRACE(hue);
        const RgbColor rgb = HSVToRGB({hue, 0.5, 0.8});
        for (double component : {rgb.red, rgb.green, rgb.blue}) {
            // A NaN component fails here too, since comparisons with NaN are false.
            EXPECT_GE(component, 0.0);
            EXPECT_LE(component, 0.8);
        }
    }
}

TEST(PixelToHSVBytes, TruncatesTheComponents)
{
    const std::uint8_t red[3] = {255, 0, 0};
    const HsvBytes hsv = PixelToHSVBytes(red);
    EXPECT_EQ(hsv.hue, 0);
    EXPECT_EQ(hsv.saturation, 255);
    EXPECT_EQ(hsv.value, 255);
    // In double arithmetic 128 survives the trip through 1/255 and 33, 37
    // and 41 lose one.
    struct Case {
        std::uint8_t grey, value;
    } cases[] = {{128, 128}, {33, 32}, {37, 36}, {41, 40}, {255, 255}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grey));
        const std::uint8_t pixel[3] = {c.grey, c.grey, c.grey};
        EXPECT_EQ(PixelToHSVBytes(pixel).value, c.value);
        EXPECT_EQ(PixelToHSVBytes(pixel).saturation, 0);
    }
}

// Every byte colour goes to HSV and back to bytes losing at most one per
// channel, never gaining, with every HSV component within 0..1.
TEST(ColorConversion, RoundTripsEveryByteColour)
{
    int failures = 0;
    // The limit is tested once per red value, so a failing slice still runs to its end; the count
    // below keeps the messages to ten.
    for (int r = 0; r < 256 && failures < 10; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const RgbColor rgb = {r * kPerByteUnit, g * kPerByteUnit, b * kPerByteUnit};
                const HsvColor hsv = RGBToHSV(rgb);
                const RgbColor back = HSVToRGB(hsv);
                const int in[3] = {r, g, b};
                const int out[3] = {ToByte(back.red), ToByte(back.green), ToByte(back.blue)};
                bool good = hsv.hue >= 0 && hsv.hue <= 1 && hsv.saturation >= 0 && hsv.saturation <= 1
                    && hsv.value >= 0 && hsv.value <= 1;
                // The tolerance is one-sided: 33 may come back as 33 or 32, but not as 34.
                for (int k = 0; k < 3; ++k)
                    good = good && out[k] <= in[k] && out[k] >= in[k] - 1;
                if (!good && ++failures <= 10)
                    ADD_FAILURE() << "(" << r << ", " << g << ", " << b << ") came back as (" << out[0] << ", "
                                  << out[1] << ", " << out[2] << ") through h " << hsv.hue << " s "
                                  << hsv.saturation << " v " << hsv.value;
            }
        }
    }
}

TEST(FillPixelPlanes, FillsOnlyThePlanesAndPixelsAsked)
{
    // Differs from the fill values 1, 2 and 3, so an untouched byte can't be mistaken for a
    // written one.
    constexpr std::uint8_t kGuard = 0xA5;
    struct Case {
        PlaneFill mode;
        std::int16_t bytesPerPixel;
        std::int32_t rowBytes;
        std::int32_t width;
        // For 10 row bytes at 3 bytes per pixel this is 3, as only whole pixels count; byte 9 of
        // the row stays untouched.
        int filledPerRow;  // pixels written in each row
    } cases[] = {
        {PlaneFill::AllPlanes, 3, 20, 5, 5},
        {PlaneFill::FirstPlane, 3, 20, 5, 5},
        {PlaneFill::FirstPlane, 4, 24, 5, 5},
        {PlaneFill::AllPlanes, 3, 10, 5, 3},   // rows too short for the width
        {PlaneFill::AllPlanes, 2, 20, 5, 0},   // too few bytes per pixel
        {static_cast<PlaneFill>(7), 3, 20, 5, 0},
        {PlaneFill::AllPlanes, 3, 0, 5, 0},
    };
    constexpr int kRows = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", " << c.bytesPerPixel
                                        << " bytes per pixel, row bytes " << c.rowBytes);
        // A row size of 0 is passed on as it is, but the buffer and the divisions below need a
        // positive one.
        const int rowBytes = c.rowBytes > 0 ? c.rowBytes : 20;
        // The 16 bytes past the last row catch a fill that runs over the end.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowBytes) * kRows + 16, kGuard);
        FillPixelPlanes({c.rowBytes, c.bytesPerPixel, c.width, kRows, bytes.data()}, c.mode, 1, 2, 3);
        for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
            const int row = i / rowBytes;
            const int column = i % rowBytes;
            // With 20 row bytes and 3 bytes per pixel, byte 24 is row 1, column 4, hence pixel 1,
            // plane 1, and expects 2 when all planes are filled.
            const int pixel = c.bytesPerPixel > 0 ? column / c.bytesPerPixel : 0;
            const int plane = c.bytesPerPixel > 0 ? column % c.bytesPerPixel : 0;
            std::uint8_t expected = kGuard;
            // The row check leaves out the tail, and the pixel check the padding: column 15 of a
            // 20-byte row is pixel 5, beyond the five filled.
            if (row < kRows && pixel < c.filledPerRow) {
                if (plane == 0)
                    expected = 1;
                else if (c.mode == PlaneFill::AllPlanes && plane < 3)
                    expected = static_cast<std::uint8_t>(plane + 1);
            }
            ASSERT_EQ(bytes[i], expected) << "byte " << i;
        }
    }
}
