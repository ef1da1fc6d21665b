// TIFF and WebP through the tool: written with the painting and its
// transparency as PNG keeps them, read back the same, only the first page or
// frame painted, damaged files refused in one line, and a WebP output too
// large for the format refused before the painting.
#include "TestPictures.h"
#include "TiffWebpPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <png.h>
#include <tiffio.h>

namespace {

// The size keeps Gradient within a byte: its largest values are 23 * 10 = 230 and 17 * 14 = 238. A
// width above 26 or a height above 19 would take a colour past 255.
constexpr int kWidth = 24;
constexpr int kHeight = 18;

// Red grows with x, green with y, blue stays at 90 and alpha varies with both, so swapped channels
// or shifted rows show up in a comparison. The pixel at 2,3 is 20, 42, 90 with alpha 2 * 3 * 7 + 2
// = 44. The column x = 0 is fully transparent. `c` must be 0 to 3.
unsigned Gradient(int x, int y, int c)
{
    const unsigned values[] = {static_cast<unsigned>(x * 10), static_cast<unsigned>(y * 14), 90,
                               static_cast<unsigned>(x * y * 7 + x) & 0xFF};
    return values[c];
}

void WriteRgbaPng(const std::string& path)
{
    WritePngFile(path, kWidth, kHeight, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, Gradient);
}

constexpr int kReadBackCorner = 4;  // ReadThroughTool paints the corner 0,0,4,4

// Whether two pictures have the same size and the same colour (but in the
// `corner` by `corner` pixels at the top left), within `colorTolerance` a
// sample and a quarter of it on average, and their alpha is `alpha`'s (the
// input's), sample for sample.
void ExpectSamePicture(const RawPicture& got, const RawPicture& color, const RawPicture& alpha, int colorTolerance,
                       int corner = 0)
{
    // These three checks come first because the loops index all pictures by the size of `got` and
    // read a fourth sample from it. A failed ASSERT leaves this helper only; the calling test goes
    // on.
    ASSERT_EQ(got.width, color.width);
    ASSERT_EQ(got.height, color.height);
    ASSERT_EQ(got.channels, 4);
    // Colour and alpha share this count, so at most five differences are printed for one
    // comparison, however many there are. The first one already fails the test.
    int wrong = 0;
    double differences = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            // The corner is left out for colour alone; alpha is compared there as well, since
            // painting must not change it. With `corner` 0 the condition holds for every pixel.
            for (int c = 0; c < 3 && (x >= corner || y >= corner); ++c) {
                const int difference = std::abs(got.At(x, y)[c] - color.At(x, y)[c]);
                differences += difference;
                // The count rises only for a difference beyond the tolerance, because the right
                // side of && is evaluated just then.
                if (difference > colorTolerance && wrong++ < 5)
                    ADD_FAILURE() << "colour of " << x << "," << y << " channel " << c << ": " << int(got.At(x, y)[c])
                                  << " for " << int(color.At(x, y)[c]);
            }
            if (got.At(x, y)[3] != alpha.At(x, y)[3] && wrong++ < 5)
                ADD_FAILURE() << "alpha of " << x << "," << y << ": " << int(got.At(x, y)[3]) << " for "
                              << int(alpha.At(x, y)[3]);
        }
    // Bounds the average too, so a picture that is off everywhere by slightly less than the
    // tolerance still fails. For 24 by 18 pixels and a tolerance of 48, the 1296 samples may
    // differ by 12 on average, 15552 in total. With a tolerance of 0 the sum has to be 0.
    EXPECT_LE(differences / (3.0 * got.width * got.height), colorTolerance / 4.0);
}

// The PNG the tool writes of `file` with the 4 by 4 corner painted: the
// rest shows what the tool read.
RawPicture ReadThroughTool(const ToolSandbox& sandbox, const std::string& file)
{
    // Painting just the corner leaves the remaining pixels as the tool decoded them. The output
    // has a fixed name, so a second call in the same sandbox replaces the first result.
    const ToolResult run = sandbox.Run({"apply", "--selection", "0,0,4,4", file, "read-back.png"});
    // The selection is a string and cannot use the constant, so this stops the build when the
    // constant changes without it.
    static_assert(kReadBackCorner == 4, "the selection paints the corner");
    EXPECT_EQ(run.status, 0) << run.errors;
    return ReadPngFile(sandbox.Path("read-back.png"));
}

}  // namespace

// Each output is checked twice: decoded by a test helper, then decoded by the tool itself. Colour
// is measured against the PNG painting and alpha against the input, because painting changes the
// one and has to keep the other.
TEST(ToolTiffWebp, OutputsKeepThePaintingAndItsTransparency)
{
    ToolSandbox sandbox;
    WriteRgbaPng(sandbox.Path("in.png"));
    ASSERT_EQ(sandbox.Run({"apply", "in.png", "painted.png"}).status, 0);
    const RawPicture input = ReadPngFile(sandbox.Path("in.png"));
    const RawPicture painted = ReadPngFile(sandbox.Path("painted.png"));
    // If nothing were painted, the comparisons below could pass on a plain copy of the input, so
    // the test stops here in that case.
    ASSERT_NE(painted.samples, input.samples) << "the colour is painted";
    const struct {
        const char* output;
        std::vector<std::string> options;
        RawPicture (*read)(const std::string&);
        int colorTolerance;  // against the PNG output
    } cases[] = {
        {"painted.tif", {}, ReadTiffFile, 0},
        {"painted.TIFF", {}, ReadTiffFile, 0},
        {"painted-lossless.webp", {"--lossless"}, ReadWebpFile, 0},
        // Lossy colour (which this small picture's sharp strokes make far
        // from exact at places), exact alpha.
        {"painted-lossy.webp", {"--quality", "95"}, ReadWebpFile, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        std::vector<std::string> arguments = {"apply"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"in.png", c.output});
        const ToolResult run = sandbox.Run(arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        // These formats all hold alpha, so a message about transparency would be out of place.
        EXPECT_EQ(run.errors.find("transparency"), std::string::npos) << run.errors;
        ExpectSamePicture(c.read(sandbox.Path(c.output)), painted, input, c.colorTolerance);
        // And the tool reads back what it wrote.
        const RawPicture back = ReadThroughTool(sandbox, c.output);
        // A lossless file must read back as the painting itself. A lossy one is compared with the
        // helper's decoding of the same file, so the tolerance can be 0 here as well: the loss
        // happened in writing, and two readings of the file should agree. The corner is excluded
        // because ReadThroughTool paints it again.
        ExpectSamePicture(back, c.colorTolerance == 0 ? painted : c.read(sandbox.Path(c.output)), input, 0,
                          kReadBackCorner);
    }
}

TEST(ToolTiffWebp, LossyWebpFollowsTheQuality)
{
    ToolSandbox sandbox;
    // Neighbouring samples jump by 37 or 91 modulo 256, so the picture is full of detail that a
    // low quality has to give up, and the two file sizes move apart. It has no alpha channel,
    // which the check for three channels at the end relies on.
    WritePngFile(sandbox.Path("in.png"), 64, 48, {PNG_COLOR_TYPE_RGB, 8, false},
                 [](int x, int y, int c) { return static_cast<unsigned>((x * 37 + y * 91 + c * 53) % 256); });
    for (const char* quality : {"20", "95"})
        ASSERT_EQ(sandbox.Run({"apply", "--quality", quality, "in.png", std::string("q") + quality + ".webp"}).status, 0);
    EXPECT_LT(ReadFile(sandbox.Path("q20.webp")).size(), ReadFile(sandbox.Path("q95.webp")).size());
    EXPECT_EQ(ReadWebpFile(sandbox.Path("q20.webp")).channels, 3) << "an opaque picture stays opaque";
}

// The first two cases take the format from the extension in mixed case, the others from --format,
// where both tif and tiff give the extension .tif. The test makes none of the output folders, so
// the tool has to create them.
TEST(ToolTiffWebp, TheOutputFormatComesFromTheExtensionOrFormat)
{
    ToolSandbox sandbox;
    WriteRgbaPng(sandbox.Path("in.png"));
    const struct {
        std::vector<std::string> arguments;
        const char* output;
        std::string start;  // the file's first bytes, with '?' for any
    } cases[] = {
        {{"apply", "in.png", "a.TIF"}, "a.TIF", std::string("II*\0", 4)},
        {{"apply", "in.png", "b.WebP"}, "b.WebP", "RIFF????WEBP"},
        {{"apply", "--out-dir", "tif", "--format", "tif", "in.png"}, "tif/in.tif", std::string("II*\0", 4)},
        {{"apply", "--out-dir", "tiff", "--format", "tiff", "in.png"}, "tiff/in.tif", std::string("II*\0", 4)},
        {{"apply", "--out-dir", "webp", "--format", "webp", "--lossless", "in.png"}, "webp/in.webp", "RIFF????WEBP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const ToolResult run = sandbox.Run(c.arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string bytes = ReadFile(sandbox.Path(c.output)).substr(0, c.start.size());
        // Checked before the loop, which would otherwise accept a file that is too short, even an
        // empty one, after comparing only the bytes it has.
        ASSERT_EQ(bytes.size(), c.start.size());
        // The question marks stand over bytes 4 to 7 of a RIFF file, which hold its size and so
        // vary with the painting. The TIFF start is built with an explicit length of 4 because the
        // literal ends in a zero byte that a plain conversion would drop.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            EXPECT_TRUE(c.start[i] == '?' || bytes[i] == c.start[i]) << "byte " << i;
    }
}

// The unpainted part of the output shows which page or frame was used: its pixels must equal the
// colours of the first one.
TEST(ToolTiffWebp, OnlyTheFirstPageOrFrameIsPaintedWithANote)
{
    ToolSandbox sandbox;
    WriteTiffFile(sandbox.Path("pages.tif"), kWidth, kHeight, {8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_LZW}, Gradient, 3);
    // The two frames have plain colours that differ in every channel, so a frame mixed with or
    // replaced by the second cannot pass. 0x204080 is what the table below expects as 0x20, 0x40,
    // 0x80.
    WriteAnimatedWebpFile(sandbox.Path("frames.webp"), kWidth, kHeight, {0x204080, 0xF0E0D0});
    const struct {
        const char* file;
        const char* note;
        std::function<std::vector<int>(int, int)> firstColor;
    } cases[] = {
        {"pages.tif", "note: pages.tif holds 3 pages; Corvelle paints the first.",
         [](int x, int y) { return std::vector<int>{int(Gradient(x, y, 0)), int(Gradient(x, y, 1)), 90}; }},
        {"frames.webp", "note: frames.webp holds 2 frames; Corvelle paints the first.",
         [](int, int) { return std::vector<int>{0x20, 0x40, 0x80}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ToolResult run = sandbox.Run({"apply", "--selection", "0,0,4,4", c.file, "out.png"});
        ASSERT_EQ(run.status, 0) << run.errors;
        // The note has to be the only line on standard error, and the run still succeeds: further
        // pages are no error.
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find(c.note), std::string::npos) << run.errors;
        const RawPicture out = ReadPngFile(sandbox.Path("out.png"));
        // Starting at 4 in both directions skips the first four rows and columns entirely, more
        // than the painted corner, so no painted pixel is compared.
        for (int y = 4; y < kHeight; ++y)
            for (int x = 4; x < kWidth; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_EQ(out.At(x, y)[channel], c.firstColor(x, y)[channel]) << x << "," << y;
    }
}

namespace {

// Appends the lowest byte first: 0x0102 in two bytes becomes 02 01. Higher bytes that do not fit
// in `bytes` are left out. `bytes` may be at most 4, as a shift by 32 or more is undefined for
// this type.
void PutLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

// A little-endian TIFF of one strip that claims `width` × `height` RGB
// pixels, compressed as given, in a file of about 200 bytes.
std::string TiffClaiming(std::uint32_t width, std::uint32_t height, std::uint16_t compression)
{
    // Must equal the number of entry() calls below, because the data offset is computed from it
    // and a reader steps through the directory by it.
    const std::uint16_t entries = 9;
    // The header takes 8 bytes, the entry count 2, the nine entries 12 each and the offset of the
    // next directory 4, so the strip starts at 122 and the whole file has 186 bytes.
    const std::uint32_t dataOffset = 8 + 2 + entries * 12 + 4;
    std::string file("II*\0", 4);
    // The directory follows directly after the 8-byte header.
    PutLittle(file, 8, 4);
    PutLittle(file, entries, 2);
    // Writes one 12-byte directory entry: tag, type, a count of 1 and the value in place. A SHORT
    // fills the first two bytes of the four-byte value field and is padded with two zeros; without
    // them every later entry would be shifted.
    const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        PutLittle(file, tag, 2);
        PutLittle(file, type, 2);
        PutLittle(file, 1, 4);
        PutLittle(file, value, type == TIFF_SHORT ? 2 : 4);
        if (type == TIFF_SHORT)
            PutLittle(file, 0, 2);
    };
    // TIFF wants the entries in ascending order of tag, so a new one has to be put in its place
    // rather than at the end.
    entry(TIFFTAG_IMAGEWIDTH, TIFF_LONG, width);
    entry(TIFFTAG_IMAGELENGTH, TIFF_LONG, height);
    entry(TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 8);
    entry(TIFFTAG_COMPRESSION, TIFF_SHORT, compression);
    entry(TIFFTAG_PHOTOMETRIC, TIFF_SHORT, PHOTOMETRIC_MINISBLACK);
    entry(TIFFTAG_STRIPOFFSETS, TIFF_LONG, dataOffset);
    entry(TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1);
    // One strip holds all the rows, so a single offset and a single byte count describe the data
    // and both fit in their entries.
    entry(TIFFTAG_ROWSPERSTRIP, TIFF_LONG, height);
    entry(TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 64);
    // A next-directory offset of 0 says that there are no further pages.
    PutLittle(file, 0, 4);
    return file + std::string(64, '\x55');
}

}  // namespace

TEST(ToolTiffWebp, DamagedFilesAreRefusedInOneLine)
{
    ToolSandbox sandbox;
    WriteTiffFile(sandbox.Path("good.tif"), kWidth, kHeight, {8, 3, PHOTOMETRIC_RGB, -1, COMPRESSION_LZW}, Gradient);
    WriteWebpFile(sandbox.Path("good.webp"), kWidth, kHeight, true, false, 80, Gradient);
    const std::string tiff = ReadFile(sandbox.Path("good.tif"));
    const std::string webp = ReadFile(sandbox.Path("good.webp"));
    std::string scrambledWebp = webp;
    // The first 40 bytes stay, so the file is still recognised as WebP and the damage is met in
    // its data. Every later byte changes: b * 31 + 7 equals b modulo 256 only if 30 * b + 7 is a
    // multiple of 256, which an odd number never is. A zero becomes 7, a one 38.
    for (std::size_t i = 40; i < scrambledWebp.size(); ++i)
        scrambledWebp[i] = static_cast<char>(scrambledWebp[i] * 31 + 7);
    // The files cut to 8, 4 and 12 bytes keep only a header or signature, enough to tell the
    // format and nothing to decode. The two huge ones are complete in structure but declare 400
    // million pixels over 64 bytes of data.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut.tif", tiff.substr(0, tiff.size() / 2), "cut.tif is not a complete, undamaged TIFF image"},
        {"header.tif", tiff.substr(0, 8), "header.tif is not a complete, undamaged TIFF image"},
        {"signature.tif", tiff.substr(0, 4), "signature.tif is not a complete, undamaged TIFF image"},
        {"huge-raw.tif", TiffClaiming(20000, 20000, COMPRESSION_NONE),
         "huge-raw.tif is not an undamaged TIFF image (it declares 20000 by 20000 pixels, more than its"},
        {"huge-lzw.tif", TiffClaiming(20000, 20000, COMPRESSION_LZW),
         "huge-lzw.tif is not an undamaged TIFF image (it declares 20000 by 20000 pixels"},
        {"cut.webp", webp.substr(0, webp.size() * 2 / 3), "cut.webp is not a complete, undamaged WebP image"},
        {"header.webp", webp.substr(0, 12), "header.webp is not a complete, undamaged WebP image"},
        {"scrambled.webp", scrambledWebp, "scrambled.webp is not a complete, undamaged WebP image"},
        // A fuzzer's find: libtiff's message for it spans two lines.
        {"two-lines.tif", ReadFile(std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/tiff/two-line-libtiff-error.tif"),
         "two-lines.tif is not a complete, undamaged TIFF image (Warning image; Tag InkNames: Value 1 of NumberOfInks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(sandbox.Path(c.name), c.bytes);
        // The limit is raised above the 400 million pixels that the huge files declare, so they
        // are refused for their missing data and not for their size.
        const ToolResult run = sandbox.Run({"apply", "--max-pixels", "1000000000", c.name, "out.png"});
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // A library's message may contain line breaks, and the tool has to fold it into its own
        // single line.
        EXPECT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        EXPECT_FALSE(Exists(sandbox.Path("out.png")));
    }
}

// 16384 is one more than WebP's largest side, so this is the smallest width that has to be
// refused; four rows keep the picture small. Both runs must give the same message, although the
// second also has a selection that would be an error of its own.
TEST(ToolTiffWebp, AWebpOutputWiderThanWebpHoldsIsRefusedBeforeThePainting)
{
    ToolSandbox sandbox;
    WritePngFile(sandbox.Path("wide.png"), 16384, 4, {PNG_COLOR_TYPE_GRAY, 8, false}, [](int, int, int) { return 7u; });
    // The selection lies outside the image: the painting would refuse it,
    // so the WebP's limit is seen before the painting starts.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"apply", "wide.png", "wide.webp"},
          std::vector<std::string>{"apply", "--selection", "20000,0,4,4", "wide.png", "wide.webp"}}) {
        const ToolResult run = sandbox.Run(arguments);
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find("cannot write wide.webp: the image is 16384 by 4 pixels, and WebP holds at most "
                                  "16383 pixels a side."),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        // The refusal must not leave an empty or partial file under the output's name.
        EXPECT_FALSE(Exists(sandbox.Path("wide.webp")));
    }
}
