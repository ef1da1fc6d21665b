// Every bad input is told in one line: exit 1 for a file the tool cannot
// use, exit 2 with the hint to corvelle --help for a misused command line;
// no output and no leftover file either way.
#include "TestPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <png.h>

namespace {

// Ends in a slash, so a fixture's relative name can be appended directly.
const std::string kFixtures = std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/";
// MakeBadFiles checks this size against a block the tool has just saved, so a changed layout stops
// it there, before the offsets below are used.
constexpr std::size_t kBlockBytes = 864;
constexpr std::size_t kStyleNameOffset = 184;
constexpr std::size_t kPaintMixingOffset = 18;

// The standard fixes the sequence of mt19937 for a seed, so a case meets the same bytes in each
// run and on each platform. The cast keeps the low 8 bits of a draw.
std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Keeps the first `share` of the bytes, rounded down: half of 1001 bytes is 500. `share` runs from
// 0 to 1.
std::string Cut(const std::string& bytes, double share)
{
    return bytes.substr(0, static_cast<std::size_t>(bytes.size() * share));
}

// Inverts the 8 bits of one byte, 0x0F becoming 0xF0, so the byte is sure to differ while the
// length stays the same. `at` must lie inside the string.
std::string Flipped(std::string bytes, std::size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
    return bytes;
}

// The files the cases read, made once in the sandbox.
void MakeBadFiles(const ToolSandbox& sandbox)
{
    // The tool itself saves the valid block from which the bad ones are derived, so each of those
    // differs from a real block only in what its case is about.
    ASSERT_EQ(sandbox.Run({"apply", "--save-params", "good.bin", kSmallPicture, "good.png"}).status, 0);
    std::remove(sandbox.Path("good.png").c_str());
    const std::string block = ReadFile(sandbox.Path("good.bin"));
    ASSERT_EQ(block.size(), kBlockBytes);
    std::string otherStyle = block;
    // The count of 5 takes in the terminating zero of "Nope". Five bytes replace five, so the
    // block keeps its 864 bytes and is not refused for its size.
    otherStyle.replace(kStyleNameOffset, 5, "Nope", 5);
    std::string badMixing = block;
    // The message expected for this byte names the value 76, one less than is stored here.
    badMixing[kPaintMixingOffset] = 77;
    const std::string png = ReadFile(kSamplePhoto);
    // An undamaged picture of 60000 pixels; it turns into a bad input only through the
    // --max-pixels 1000 of its case.
    WritePngFile(sandbox.Path("photo.png"), 300, 200, PngKind{PNG_COLOR_TYPE_RGB, 8, false},
                 [](int x, int y, int c) { return static_cast<unsigned>(x * 3 + y * 5 + c * 70) & 0xFF; });
    WriteJpegFile(sandbox.Path("photo.jpg"), 300, 200, 3, 3 /* YCbCr */, false,
                  [](int x, int y, int c) { return static_cast<unsigned>(x * 3 + y * 5 + c * 70) & 0xFF; });
    // The whole JPEG is needed only as the source of the two cut ones, so it is read into memory
    // and removed.
    const std::string jpeg = ReadFile(sandbox.Path("photo.jpg"));
    std::remove(sandbox.Path("photo.jpg").c_str());
    std::filesystem::create_directories(sandbox.Path("folder"));
    // Each entry breaks one thing. long.bin starts with the valid block and is padded with 4136
    // zeros to 5000 bytes; random.bin and zero.bin have the right size, so their content must be
    // refused; random.bmp starts with "BM", so it passes for a BMP by its signature and has to
    // fail in what follows.
    const std::pair<const char*, std::string> files[] = {
        {"short.bin", block.substr(0, 100)},
        {"long.bin", block + std::string(5000 - kBlockBytes, '\0')},
        {"random.bin", RandomBytes(kBlockBytes, 1)},
        {"zero.bin", std::string(kBlockBytes, '\0')},
        {"other-style.bin", otherStyle},
        {"bad-mixing.bin", badMixing},
        {"empty.png", ""},
        {"text.png", "not a picture at all\n"},
        {"cut.png", Cut(png, 0.5)},
        {"crc.png", Flipped(png, png.size() / 2)},
        {"cut.jpg", Cut(jpeg, 0.6)},
        {"header.jpg", Cut(jpeg, 0.01)},
        {"cut.bmp", Cut(ReadFile(kSmallPicture), 0.7)},
        {"random.bmp", "BM" + RandomBytes(3000, 2)},
    };
    for (const auto& [name, bytes] : files)
        WriteFile(sandbox.Path(name), bytes);
    // One pixel past the limit of 30000 a side, but a single row high, so the file stays small and
    // it is the side that is refused, not the area.
    WritePngFile(sandbox.Path("wide.png"), 30001, 1, PngKind{PNG_COLOR_TYPE_GRAY, 8, false},
                 [](int, int, int) { return 0u; });
}

// One run of the tool: `name` labels a failure in the test's output, `arguments` is the command
// line after the program's name, and `message` is a part of the error line that tells this cause
// from others.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// Runs one case and checks the exit status, the single error line and the sandbox's listing.
// `files` is the listing expected after the run, so an output left behind and an input removed
// both fail the case.
void ExpectOneLineAndNothingWritten(const ToolSandbox& sandbox, const Case& c, int status,
                                    const std::vector<std::string>& files)
{
    SCOPED_TRACE(c.name);
    const ToolResult run = sandbox.Run(c.arguments);
    EXPECT_EQ(run.status, status);
    // Ends this case when the count is wrong, since the checks below read the errors as one line;
    // the caller's loop still goes on to the next case.
    ASSERT_EQ(run.ErrorLines().size(), 1u) << run.errors;
    // rfind from position 0 can match only at the very start, so this tests for the prefix.
    EXPECT_EQ(run.errors.rfind("corvelle: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(sandbox.Files(), files);
    EXPECT_TRUE(sandbox.TemporaryFiles().empty());
}

}  // namespace

TEST(ToolBadInput, EveryBadFileIsOneLineExitOneAndNoOutput)
{
    ToolSandbox sandbox;
    MakeBadFiles(sandbox);
    const std::string brush = kFixtures + "bmp/brush-8bit-5x3.bmp";
    // 70 characters, past the 63 the expected message names. The content is that of a brush
    // fixture, so the length of the path is what the case is about.
    const std::string longBrush = "a-brush-at-a-path-longer-than-a-parameter-block-keeps-for-its-path.bmp";
    WriteFile(sandbox.Path(longBrush), ReadFile(brush));
    // Brushes by short names, so that they fail for what they hold and not
    // for the length of the checkout's path.
    const std::string pngBrush = sandbox.CopyIn(kSamplePhoto, "photo-brush.png");
    const std::string wideBrush = sandbox.CopyIn(kFixtures + "bmp/reject-24bit.bmp");
    // Taken once the last input is in place, as each case must leave exactly this listing. A file
    // made later would fail the cases that follow.
    const std::vector<std::string> files = sandbox.Files();
    const std::string image = kSmallPicture;
    // The cases share out.png as output, which none may create. Where a check depends on an
    // earlier one the input passes that first: the zero block has 864 bytes, so it gets as far as
    // its version, told as 0.
    const Case cases[] = {
        {"params: a folder", {"apply", "--params", "folder", image, "out.png"}, "folder is a folder"},
        {"params: 100 bytes", {"apply", "--params", "short.bin", image, "out.png"}, "it has 100 bytes, a block has 864"},
        {"params: 5000 bytes", {"apply", "--params", "long.bin", image, "out.png"}, "more than 864 bytes"},
        {"params: 864 random bytes", {"apply", "--params", "random.bin", image, "out.png"}, "its version is"},
        {"params: zeros", {"apply", "--params", "zero.bin", image, "out.png"}, "its version is 0, not 2"},
        {"params: another library's style", {"apply", "--params", "other-style.bin", image, "out.png"},
         "for the style \"Standard Styles/Nope\""},
        {"params: a value out of range", {"apply", "--params", "bad-mixing.bin", image, "out.png"}, "paint mixing is 76"},
        {"params: missing", {"apply", "--params", "none.bin", image, "out.png"}, "cannot open the parameter block none.bin"},
        {"image: empty", {"apply", "empty.png", "out.png"}, "not a PNG, JPEG, TIFF, WebP or BMP image"},
        {"image: text", {"apply", "text.png", "out.png"}, "not a PNG, JPEG, TIFF, WebP or BMP image"},
        {"image: a folder", {"apply", "folder", "out.png"}, "folder is a folder"},
        {"png: truncated", {"apply", "cut.png", "out.png"}, "cut.png is not a complete, undamaged PNG image"},
        {"png: corrupt", {"apply", "crc.png", "out.png"}, "CRC error"},
        // A text chunk that claims 2 GB: found by fuzzing, when the reader
        // allocated what a chunk claims.
        {"png: a chunk longer than the file", {"apply", kFixtures + "tool/huge-text-chunk.png", "out.png"},
         "chunk data is too large"},
        {"png: wider than the host addresses", {"apply", "wide.png", "out.png"}, "up to 30000 pixels a side"},
        {"png: more pixels than allowed", {"apply", "--max-pixels", "1000", "photo.png", "out.png"},
         "more than the 1000 pixels --max-pixels allows"},
        {"jpeg: truncated", {"apply", "cut.jpg", "out.png"}, "Premature end of JPEG file"},
        {"jpeg: only the start", {"apply", "header.jpg", "out.png"}, "not a complete, undamaged JPEG image"},
        {"bmp: truncated", {"apply", "cut.bmp", "out.png"}, "not a complete BMP image"},
        {"bmp: random bytes", {"apply", "random.bmp", "out.png"}, "not a BMP image Corvelle can read"},
        {"bmp: compressed", {"apply", kFixtures + "bmp/reject-rle8.bmp", "out.png"}, "compressed (RLE)"},
        {"bmp: too large", {"apply", kFixtures + "bmp/huge-dimensions.bmp", "out.png"}, "up to 30000 pixels a side"},
        {"brush: a PNG", {"apply", "--brush", pngBrush, image, "out.png"}, "is not a brush file"},
        {"brush: random bytes", {"apply", "--brush", "random.bmp", image, "out.png"}, "is not a brush file"},
        {"brush: a 24-bit BMP", {"apply", "--brush", wideBrush, image, "out.png"},
         "is not a brush file"},
        {"brush: a folder", {"apply", "--brush", "folder", image, "out.png"}, "the brush folder is not a file"},
        {"brush: no such name", {"apply", "--brush", "Nonesuch", image, "out.png"}, "no built-in brush \"Nonesuch\""},
        {"brush: a path too long", {"apply", "--brush", longBrush, image, "out.png"}, "longer than the 63 characters"},
        {"style: no such style", {"apply", "--style", "Standard Styles/Nope", image, "out.png"}, "there is no style"},
        {"output: no such folder", {"apply", image, "nowhere/out.png"}, "there is no folder nowhere"},
    };
    // The runs share one sandbox; as each must leave it unchanged, their order does not matter.
    for (const Case& c : cases)
        ExpectOneLineAndNothingWritten(sandbox, c, 1, files);
}

TEST(ToolBadInput, EveryMisuseIsOneLineWithTheHintToHelp)
{
    ToolSandbox sandbox;
    const std::string image = kSmallPicture;
    // Some command lines name things that do not exist here, such as p.bin, list.txt and the
    // folder d. Exit 2 is expected all the same, so the misuse must be told rather than the
    // missing file. In "missing value", --seed stands last because a word after it could be taken
    // for its value.
    const Case cases[] = {
        {"no command", {}, "no command given"},
        {"unknown command", {"paint", image}, "unknown command paint"},
        {"unknown option", {"apply", "--colour", "red", image, "out.png"}, "unknown option --colour"},
        {"missing value", {"apply", image, "out.png", "--seed"}, "--seed needs a value"},
        {"value out of range", {"apply", "--seed", "1001", image, "out.png"}, "invalid value for --seed: 1001"},
        {"quality out of range", {"apply", "--quality", "0", image, "out.jpg"}, "invalid value for --quality"},
        {"unknown format", {"apply", "--format", "gif", "--out-dir", "d", image}, "invalid value for --format"},
        {"malformed selection", {"apply", "--selection", "1,2,3", image, "out.png"}, "invalid value for --selection"},
        {"style and params", {"apply", "--style", "Textures/Woodgrain", "--params", "p.bin", image, "out.png"},
         "--style and --params"},
        {"quality for a PNG", {"apply", "--quality", "80", image, "out.png"}, "--quality applies to JPEG and WebP output"},
        {"quality for a lossless WebP", {"apply", "--quality", "80", "--lossless", image, "out.webp"},
         "--quality applies to JPEG and lossy WebP output, and the WebP output is lossless"},
        {"lossless for a PNG", {"apply", "--lossless", image, "out.png"}, "--lossless applies to WebP output"},
        {"format without out-dir", {"apply", "--format", "png", image, "out.png"}, "--format goes with --out-dir"},
        {"option of another command", {"styles", "--density", "4000"}, "--density does not apply to corvelle styles"},
        {"one file", {"apply", image}, "apply needs an input and an output image"},
        {"three files", {"apply", image, "a.png", "b.png"}, "apply needs an input and an output image"},
        {"out-dir without inputs", {"apply", "--out-dir", "d"}, "needs at least one input image"},
        {"save-params for a batch", {"apply", "--out-dir", "d", "--save-params", "p.bin", image, image},
         "--save-params takes one input"},
        {"styles with a file", {"styles", "list.txt"}, "styles takes no files"},
        {"unknown output format", {"apply", image, "out.gif"}, "must end in .png, .jpg, .jpeg, .tif, .tiff, .webp or .bmp"},
        {"a suffix with a folder", {"apply", "--suffix", "/painted", image}, "--suffix /painted holds a /"},
        {"sizes the wrong way round", {"apply", "--size", "10,5", image, "out.png"},
         "--size 10,5 puts the smallest size above the largest"},
    };
    for (const Case& c : cases) {
        // The sandbox starts out empty and has to stay so, hence the empty listing; the input
        // picture is not counted in it.
        ExpectOneLineAndNothingWritten(sandbox, c, 2, {});
        // The helper keeps its result to itself, so the command runs a second time for the hint,
        // which bad files are not checked for. The first run was checked to leave nothing behind,
        // so both start alike.
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_NE(run.errors.find("corvelle --help"), std::string::npos) << run.errors;
    }
}
