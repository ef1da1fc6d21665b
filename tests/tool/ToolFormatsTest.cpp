// What the tool keeps of every kind of image it reads: the colour of the
// pixels it does not paint (read through a selection that leaves most of the
// picture alone), and the transparency, which passes through unchanged.
#include "TestPictures.h"
#include "TiffWebpPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

// Each case writes a small picture of known samples, runs the tool on it in a sandbox, reads the
// result back and compares it with colours computed here. FormatCases pairs a writer with the
// colour expected at every pixel, so the sample functions and the expected functions must stay in
// step. The comparison leaves out the corner that the selection hands to the tool for painting.
// Two further tests follow the alpha channel: into PNG, where it must survive, and into BMP, where
// the picture must land on white.
constexpr int kWidth = 16;
constexpr int kHeight = 12;
// Must agree with the selection text below: the comparison skips pixels with x and y both under 4.
// If the selection grew without this number, painted pixels would be reported as wrong colours.
constexpr int kPainted = 4;  // the selection 0,0,4,4 is painted
const std::string kSelection = "0,0,4,4";

struct Rgb {
    // Plain ints take arithmetic such as x * 15 in braces without a narrowing error.
    int red, green, blue;
};
using ExpectedColor = std::function<Rgb(int x, int y)>;

// Samples stay within a byte over the 16 by 12 picture: at most 15 * 15 = 225 in channel 0 and 11
// * 20 = 220 in channel 1. Channel 3 exists for callers that ask for a fourth sample without
// supplying their own alpha; c must not exceed 3.
unsigned Gradient(int x, int y, int c)
{
    const unsigned values[] = {static_cast<unsigned>(x * 15), static_cast<unsigned>(y * 20), 128, 0};
    return values[c];
}

// Has to give the same three values as channels 0 to 2 of Gradient, since one is written and the
// other expected.
Rgb GradientColor(int x, int y)
{
    return {x * 15, y * 20, 128};
}

// The mask wraps the product into a byte: at 15,11 it is 1170, which becomes 146. Column 0 is
// fully transparent in every row, so the cases using it also check that colour survives under zero
// alpha.
unsigned Alpha(int x, int y)
{
    return static_cast<unsigned>(x * y * 7 + x) & 0xFF;
}

// Maps a 16-bit sample down as libpng scales 16 bits to 8: rounded.
int EightBits(unsigned sixteen)
{
    return static_cast<int>((sixteen * 255u + 32767u) / 65535u);
}

// The 24-bit BMP the tool writes, as RGB.
RawPicture ReadBmp24(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    // Reads four bytes, lowest first. The top byte is widened to unsigned before its shift by 24,
    // because a set high bit would not fit in an int.
    auto little = [&](std::size_t at) {
        return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
               static_cast<std::uint8_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
    };
    RawPicture picture;
    picture.width = static_cast<int>(little(18));
    picture.height = static_cast<int>(little(22));
    picture.channels = 3;
    const std::size_t offset = little(10);
    // Rows are padded to a multiple of four bytes: 16 pixels take 48 bytes and need no padding,
    // while 15 would take 45 and be padded to 48.
    const std::size_t stride = (picture.width * 3u + 3) & ~3u;
    // Rows are taken as stored bottom-up, so y = 0 reads the last one, and each pixel as blue,
    // green, red, so c = 0 reads the byte at offset 2. A negative height, meaning top-down, is not
    // handled.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c)
                picture.samples.push_back(static_cast<std::uint8_t>(bytes[offset + (picture.height - 1 - y) * stride + x * 3 + 2 - c]));
    return picture;
}

// Compares the first three channels only, so an alpha channel in the picture is ignored. The size
// assertions return from this helper alone; the calling test carries on after them.
void ExpectUnpaintedColors(const RawPicture& picture, const ExpectedColor& expected, int tolerance)
{
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (x < kPainted && y < kPainted)
                continue;
            const Rgb want = expected(x, y);
            const std::uint8_t* got = picture.At(x, y);
            const int want3[] = {want.red, want.green, want.blue};
            // The counter moves only when a channel is out of tolerance, so at most five failures
            // are printed per picture instead of hundreds.
            for (int c = 0; c < 3; ++c)
                if (std::abs(got[c] - want3[c]) > tolerance && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": " << int(got[c]) << " for "
                                  << want3[c];
        }
}

// The file name serves twice: its sandbox path goes to the writer, and the bare name goes to the
// tool as its argument. The tolerance is per channel, in 8-bit steps.
struct FormatCase {
    const char* name;
    const char* file;
    std::function<void(const std::string&)> write;
    ExpectedColor expected;
    int tolerance;
};

// The lambdas stored in the cases outlive this function, so they capture by value; a reference to
// a local such as the palette would dangle once the list is returned. Lossy coders get one uniform
// colour and a tolerance of 2 or 3, which keeps compression error small.
std::vector<FormatCase> FormatCases()
{
    const auto png = [](PngKind kind, SampleFunction sample) {
        return [=](const std::string& path) { WritePngFile(path, kWidth, kHeight, kind, sample); };
    };
    // The colour needs one entry per component. For the Adobe cases the expected red is 200 * 220
    // / 255, about 173, as the stored values count light and not ink.
    const auto jpeg = [](int components, int stored, bool adobe, std::vector<unsigned> color) {
        return [=](const std::string& path) {
            WriteJpegFile(path, kWidth, kHeight, components, stored, adobe, [=](int, int, int c) { return color[c]; });
        };
    };
    const auto bmp = [](int bits, bool topDown) {
        return [=](const std::string& path) { WriteBmpFile(path, kWidth, kHeight, bits, topDown, Gradient); };
    };
    const auto tiff = [](TiffKind kind, SampleFunction sample) {
        return [=](const std::string& path) { WriteTiffFile(path, kWidth, kHeight, kind, sample); };
    };
    const auto webp = [](bool alpha, bool lossless, SampleFunction sample) {
        return [=](const std::string& path) { WriteWebpFile(path, kWidth, kHeight, alpha, lossless, 100, sample); };
    };
    const auto gray = [](int x, int y) { return Rgb{x * 15, x * 15, x * 15}; };
    const auto uniform = [](int r, int g, int b) { return [=](int, int) { return Rgb{r, g, b}; }; };
    // The added 100 tells rounding from taking the high byte: 225 becomes 57925, whose high byte
    // is 226, while EightBits gives 225. It never pushes the rounded result up a step, as 100 *
    // 255 + 32767 is below 65535.
    const auto sixteen = [](int x, int y, int c) { return Gradient(x, y, c) * 257u + 100u; };
    // Red is the highest byte, then green and blue; the lowest byte takes no part in the expected
    // colour.
    const auto palette = std::vector<std::uint32_t>{0xFF000080, 0x00FF00FF, 0x0000FF00, 0x80808040};
    return {
        {"png rgb", "rgb.png", png({PNG_COLOR_TYPE_RGB, 8, false}, Gradient), GradientColor, 0},
        {"png rgba", "rgba.png", png({PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, [](int x, int y, int c) {
             // At 0,4 the alpha is 0 and the colour 0,80,128 is still expected, so colour dropped
             // under transparent pixels would fail here.
             return c == 3 ? Alpha(x, y) : Gradient(x, y, c);
         }), GradientColor, 0},
        {"png grey", "grey.png", png({PNG_COLOR_TYPE_GRAY, 8, false}, [](int x, int, int) { return x * 15u; }), gray, 0},
        {"png grey and alpha", "grey-alpha.png", png({PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}, [](int x, int y, int c) {
             return c == 1 ? Alpha(x, y) : x * 15u;
         }), gray, 0},
        {"png 16-bit rgb", "rgb16.png", png({PNG_COLOR_TYPE_RGB, 16, false}, sixteen), [=](int x, int y) {
             return Rgb{EightBits(sixteen(x, y, 0)), EightBits(sixteen(x, y, 1)), EightBits(sixteen(x, y, 2))};
         }, 0},
        {"png 16-bit rgba", "rgba16.png", png({PNG_COLOR_TYPE_RGB_ALPHA, 16, false}, sixteen), [=](int x, int y) {
             // The alpha of this picture is sixteen's fourth sample, 100 of 65535, which rounds to
             // 0 in 8 bits; the colour must come through regardless.
             return Rgb{EightBits(sixteen(x, y, 0)), EightBits(sixteen(x, y, 1)), EightBits(sixteen(x, y, 2))};
         }, 0},
        {"png interlaced rgb", "adam7.png", png({PNG_COLOR_TYPE_RGB, 8, true}, Gradient), GradientColor, 0},
        {"png interlaced rgba", "adam7-alpha.png", png({PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, [](int x, int y, int c) {
             return c == 3 ? Alpha(x, y) : Gradient(x, y, c);
         }), GradientColor, 0},
        {"png palette with transparency", "palette.png", [=](const std::string& path) {
             WritePalettePngFile(path, kWidth, kHeight, palette, [](int x, int) { return x % 4; });
         }, [=](int x, int) {
             const std::uint32_t entry = palette[x % 4];
             return Rgb{static_cast<int>(entry >> 24), static_cast<int>(entry >> 16 & 0xFF), static_cast<int>(entry >> 8 & 0xFF)};
         }, 0},
        {"jpeg colour", "colour.jpg", jpeg(3, JCS_YCbCr, false, {200, 120, 40}), uniform(200, 120, 40), 3},
        {"jpeg grey", "grey.jpg", jpeg(1, JCS_GRAYSCALE, false, {90}), uniform(90, 90, 90), 2},
        // Inverted inks, as Adobe's programs store them: 255 is no ink.
        {"jpeg adobe cmyk", "adobe-cmyk.jpg", jpeg(4, JCS_CMYK, true, {200, 100, 50, 220}), uniform(173, 86, 43), 3},
        {"jpeg adobe ycck", "adobe-ycck.jpg", jpeg(4, JCS_YCCK, true, {200, 100, 50, 220}), uniform(173, 86, 43), 3},
        {"jpeg plain cmyk", "plain-cmyk.jpg", jpeg(4, JCS_CMYK, false, {200, 100, 50, 220}), uniform(8, 21, 28), 3},
        {"bmp 24-bit", "rgb24.bmp", bmp(24, false), GradientColor, 0},
        {"bmp 24-bit top-down", "top-down.bmp", bmp(24, true), GradientColor, 0},
        {"bmp 32-bit bit fields", "fields32.bmp", bmp(32, false), GradientColor, 0},
        {"bmp 16-bit", "rgb16.bmp", bmp(16, false), [](int x, int y) {
             // Keeps the top five bits and scales 0..31 back to 0..255 with rounding: 128 becomes
             // 16, then 4095 / 31 = 132. Green goes through it too, so the file is expected to
             // hold five bits for each colour.
             const auto five = [](int v) { return ((v >> 3) * 255 + 15) / 31; };
             return Rgb{five(x * 15), five(y * 20), five(128)};
         }, 0},
        {"bmp 8-bit palette", "grey8.bmp", bmp(8, false), [](int x, int) { return Rgb{x * 15, x * 15, x * 15}; }, 0},
        {"tiff rgb", "rgb.tif", tiff({8, 3, PHOTOMETRIC_RGB}, Gradient), GradientColor, 0},
        {"tiff rgb lzw", "lzw.tif", tiff({8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_LZW}, Gradient), GradientColor, 0},
        {"tiff rgb deflate", "deflate.tif", tiff({8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_ADOBE_DEFLATE}, Gradient),
         GradientColor, 0},
        {"tiff rgb packbits", "packbits.tif", tiff({8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_PACKBITS}, Gradient),
         GradientColor, 0},
        {"tiff rgb tiles", "tiles.tif", tiff({8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_LZW, true}, Gradient),
         GradientColor, 0},
        {"tiff rgb jpeg", "jpeg.tif", tiff({8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_JPEG, true}, [](int, int, int c) {
             return std::vector<unsigned>{200, 120, 40}[c];
         }), uniform(200, 120, 40), 3},
        {"tiff rgb separate planes", "planes.tif", tiff({8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_NONE, false, true}, Gradient),
         GradientColor, 0},
        {"tiff 16-bit rgb deflate", "rgb16.tif", tiff({16, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_ADOBE_DEFLATE}, sixteen),
         [=](int x, int y) {
             return Rgb{EightBits(sixteen(x, y, 0)), EightBits(sixteen(x, y, 1)), EightBits(sixteen(x, y, 2))};
         }, 0},
        {"tiff grey", "grey.tif", tiff({8, 1, PHOTOMETRIC_MINISBLACK}, [](int x, int, int) { return x * 15u; }), gray, 0},
        {"tiff 16-bit grey lzw", "grey16.tif", tiff({16, 1, PHOTOMETRIC_MINISBLACK, -1, COMPRESSION_LZW},
             [](int x, int, int) { return x * 15u * 257u + 100u; }), [](int x, int) {
             const int value = EightBits(x * 15u * 257u + 100u);
             return Rgb{value, value, value};
         }, 0},
        {"tiff white is zero", "white-zero.tif", tiff({8, 1, PHOTOMETRIC_MINISWHITE}, [](int x, int, int) {
             // Zero means white here, so the grey is stored inverted: x = 1 stores 240 and must be
             // read as 15.
             return 255u - x * 15u;
         }), gray, 0},
        {"tiff grey and alpha", "grey-alpha.tif", tiff({8, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA},
             [](int x, int y, int c) { return c == 1 ? Alpha(x, y) : x * 15u; }), gray, 0},
        {"tiff rgba lzw", "rgba.tif", tiff({8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA, COMPRESSION_LZW},
             [](int x, int y, int c) { return c == 3 ? Alpha(x, y) : Gradient(x, y, c); }), GradientColor, 0},
        // Stored premultiplied, made straight again: within one step.
        {"tiff premultiplied rgba", "premultiplied.tif", tiff({8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA},
             [](int x, int y, int c) { return c == 3 ? 128 + Alpha(x, y) / 2 : Gradient(x, y, c); }), GradientColor, 1},
        {"tiff 16-bit premultiplied rgba", "premultiplied16.tif",
         tiff({16, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA, COMPRESSION_ADOBE_DEFLATE}, [=](int x, int y, int c) {
             // Alpha runs from 30000 to 55500, well away from zero, because dividing by a small
             // alpha would magnify the rounding of the stored colour beyond the one step allowed.
             // The 8-bit case above keeps to 128..255 for the same reason.
             return c == 3 ? 30000 + Alpha(x, y) * 100 : sixteen(x, y, c);
         }), [=](int x, int y) {
             return Rgb{EightBits(sixteen(x, y, 0)), EightBits(sixteen(x, y, 1)), EightBits(sixteen(x, y, 2))};
         }, 1},
        {"tiff cmyk", "cmyk.tif", tiff({8, 4, PHOTOMETRIC_SEPARATED}, [](int, int, int c) {
             // Here the values are amounts of ink, so red is (255 - 200) * (255 - 220) / 255,
             // about 8; green and blue come to 21 and 28 the same way.
             return std::vector<unsigned>{200, 100, 50, 220}[c];
         }), uniform(8, 21, 28), 0},
        {"tiff palette", "palette.tif", tiff({8, 1, PHOTOMETRIC_PALETTE}, [](int x, int, int) { return x * 15u; }), gray, 0},
        {"webp lossless", "lossless.webp", webp(false, true, Gradient), GradientColor, 0},
        {"webp lossless with alpha", "lossless-alpha.webp", webp(true, true, [](int x, int y, int c) {
             // Passes only if the WebP file itself keeps the colour under column 0, where alpha is
             // 0.
             return c == 3 ? Alpha(x, y) : Gradient(x, y, c);
         }), GradientColor, 0},
        {"webp lossy", "lossy.webp", webp(false, false, [](int, int, int c) {
             return std::vector<unsigned>{200, 120, 40}[c];
         }), uniform(200, 120, 40), 3},
        {"webp lossy with alpha", "lossy-alpha.webp", webp(true, false, [](int x, int, int c) {
             return c == 3 ? x * 16u : std::vector<unsigned>{200, 120, 40}[c];
         }), uniform(200, 120, 40), 3},
    };
}

}  // namespace

// A failed run ends the whole test, so the formats after it are not tried; a wrong colour is
// recorded and the loop goes on. Each case overwrites the same out.png.
TEST(ToolFormats, KeepsTheColourOfEveryKindOfImageItReads)
{
    ToolSandbox sandbox;
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        c.write(sandbox.Path(c.file));
        const ToolResult run = sandbox.Run({"apply", "--selection", kSelection, c.file, "out.png"});
        ASSERT_EQ(run.status, 0) << run.errors;
        ExpectUnpaintedColors(ReadPngFile(sandbox.Path("out.png")), c.expected, c.tolerance);
    }
}

// Runs without a selection, so painting may touch any pixel and alpha is compared over the whole
// picture.
TEST(ToolFormats, TransparencyPassesThroughUnchangedToPng)
{
    ToolSandbox sandbox;
    const struct {
        const char* file;
        PngKind kind;
    } cases[] = {{"rgba.png", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}},
                 {"adam7.png", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}},
                 {"grey.png", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WritePngFile(sandbox.Path(c.file), kWidth, kHeight, c.kind, [&](int x, int y, int channel) {
            // Alpha is the second sample of a grey picture and the fourth of an RGBA one.
            return channel == (c.kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 1 : 3) ? Alpha(x, y) : Gradient(x, y, channel);
        });
        const ToolResult run = sandbox.Run({"apply", c.file, "out.png"});
        ASSERT_EQ(run.status, 0) << run.errors;
        const RawPicture output = ReadPngFile(sandbox.Path("out.png"));
        // Four channels are required for the grey picture as well, and index 3 is then read as
        // alpha in both output and original.
        ASSERT_EQ(output.channels, 4);
        const RawPicture original = ReadPngFile(sandbox.Path(c.file));
        // Guards against an empty success: a tool that merely copied its input would pass the
        // alpha comparison, so at least one pixel must differ in colour.
        bool painted = false;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                EXPECT_EQ(output.At(x, y)[3], original.At(x, y)[3]) << x << "," << y;
                painted = painted || std::memcmp(output.At(x, y), original.At(x, y), 3) != 0;
            }
        EXPECT_TRUE(painted) << "the colour is painted";
    }
}

// Alpha is only 0 or 255, so each pixel is either pure white or its own colour and no blending is
// rounded; that is why the tolerance can be 0.
TEST(ToolFormats, TransparencyIsPutOnWhiteWhereTheOutputCannotKeepIt)
{
    ToolSandbox sandbox;
    WritePngFile(sandbox.Path("half.png"), kWidth, kHeight, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
                 [](int x, int y, int c) { return c == 3 ? (x < kWidth / 2 ? 0u : 255u) : Gradient(x, y, c); });
    const ToolResult run = sandbox.Run({"apply", "--selection", kSelection, "half.png", "out.bmp"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The loss of transparency is a note on the error stream, not a failure: the exit status above
    // is still 0.
    EXPECT_NE(run.errors.find("note: out.bmp cannot keep the transparency of half.png"), std::string::npos) << run.errors;
    ExpectUnpaintedColors(ReadBmp24(sandbox.Path("out.bmp")), [](int x, int y) {
        return x < kWidth / 2 ? Rgb{255, 255, 255} : GradientColor(x, y);
    }, 0);
}
