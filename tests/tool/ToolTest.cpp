// The corvelle tool as a user runs it: painting, formats, the brushes and
// the styles it lists, and misuses told in one line.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The brush listing test expects exactly this many names, so a brush added to or dropped from the
// built-in set changes this number. Its half, 22 by integer division, is also the bound that the
// number of distinct paintings must exceed.
constexpr int kBuiltInBrushes = 45;

// Splits at each newline and leaves the newline out. Text after the last newline is dropped, so
// "a\nb" gives just "a", while an empty line is kept: "a\n\n" gives "a" and "". A stray blank line
// in a listing therefore counts and fails the size checks.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace

// The exact list of files shows that the run left nothing beside the output, such as a temporary
// file.
TEST(Tool, AppliesAStyleAndWritesTheImage)
{
    ToolSandbox sandbox;
    const ToolResult run = sandbox.Run({"apply", "--quiet", "--style", "Standard Styles/Default", kSamplePhoto, "painted.png"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(sandbox.Files(), std::vector<std::string>{"painted.png"});
    EXPECT_NE(ReadFile(sandbox.Path("painted.png")), ReadFile(kSamplePhoto));
}

// Status 2 goes with a command line that is wrong in itself (an unknown option, a value out of
// range, an output extension), status 1 with a request that fails on the files, styles or image it
// names. The "bad value" case names an a.png that was never made, so its status 2 also shows that
// options are checked before the input is opened.
TEST(Tool, RefusesWhatItCannotDoWithAClearMessage)
{
    ToolSandbox sandbox;
    // The name ends in .png but the content is plain text, so the refusal has to come from the
    // file's bytes and not from its extension.
    WriteFile(sandbox.Path("not-an-image.png"), "hello");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {"missing input", {"apply", "/nonexistent/in.png", "a.png"}, 1, "cannot open /nonexistent/in.png"},
        {"not an image", {"apply", "not-an-image.png", "b.png"}, 1, "not a PNG, JPEG, TIFF, WebP or BMP"},
        {"unknown style", {"apply", "--style", "No/Such", kSamplePhoto, "c.png"}, 1, "there is no style"},
        {"output format", {"apply", kSamplePhoto, "d.gif"}, 2, "must end in .png, .jpg, .jpeg, .tif, .tiff, .webp or .bmp"},
        {"tiny selection", {"apply", "--selection", "0,0,3,50", kSamplePhoto, "e.png"}, 1, "too small"},
        {"selection outside", {"apply", "--selection", "400,0,100,50", kSamplePhoto, "e.png"}, 1, "outside the image"},
        {"unknown option", {"apply", "--colour", "red"}, 2, "unknown option --colour"},
        {"bad value", {"apply", "--density", "100000", "a.png", "b.png"}, 2, "invalid value for --density"},
        {"missing folder", {"apply", kSamplePhoto, "/nonexistent/dir/f.png"}, 1, "there is no folder /nonexistent/dir"},
        {"missing brush", {"apply", "--brush", "/nonexistent/brush.bmp", kSamplePhoto, "g.png"}, 1,
         "no file /nonexistent/brush.bmp"},
    };
    // The cases share one sandbox, and the listing after the loop covers them together: an output
    // left behind by one of them shows up there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // Exactly one line is wanted, so a usage text or a second message printed after the right
        // one fails the case too.
        EXPECT_EQ(run.ErrorLines().size(), 1u) << run.errors;
    }
    EXPECT_EQ(sandbox.Files(), std::vector<std::string>{"not-an-image.png"});
}

// The two runs differ in --brush alone, so a difference in the bytes comes from the brush. BMP
// suits the comparison: without compression its size follows from the picture's dimensions and
// depth, so equal sizes mean the same layout, whatever was painted.
TEST(Tool, ABrushOptionPaintsWithThatBrush)
{
    ToolSandbox sandbox;
    ASSERT_EQ(sandbox.Run({"apply", "--quiet", kSamplePhoto, "default.bmp"}).status, 0);
    ASSERT_EQ(sandbox.Run({"apply", "--quiet", "--brush", "whirl", kSamplePhoto, "whirl.bmp"}).status, 0);
    const std::string first = ReadFile(sandbox.Path("default.bmp"));
    const std::string second = ReadFile(sandbox.Path("whirl.bmp"));
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second) << "a brush outside the style's slots is used too";
}

// The listing is read from the copy that InstallLibrary has just made, and the expected count
// comes from FactoryStyleCount rather than from a number here, so it need not be edited when
// styles are added.
TEST(Tool, ListsTheLibrary)
{
    ToolSandbox sandbox;
    const ToolResult run = sandbox.Run({"styles", "--library", sandbox.InstallLibrary("library")});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> styles = Lines(run.output);
    EXPECT_EQ(styles.size(), FactoryStyleCount()) << "the named factory styles and the Painterly ones";
    EXPECT_NE(std::find(styles.begin(), styles.end(), "Standard Styles/Default"), styles.end());
}

// Each listed name goes back to --brush exactly as printed, spaces included, as one argument. This
// keeps the listing and the option in step: a name shown in a form that the option does not take
// fails under its own trace.
TEST(Tool, ListsTheBuiltInBrushesByNamesThatBrushTakes)
{
    ToolSandbox sandbox;
    const ToolResult run = sandbox.Run({"brushes"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> brushes = Lines(run.output);
    ASSERT_EQ(brushes.size(), static_cast<std::size_t>(kBuiltInBrushes));
    EXPECT_EQ(brushes.front(), "Standard Stroke - Wide");
    std::vector<std::string> paintings;
    for (const std::string& brush : brushes) {
        SCOPED_TRACE(brush);
        const ToolResult painted = sandbox.Run({"apply", "--quiet", "--brush", brush, kSmallPicture, "brush.bmp"});
        EXPECT_EQ(painted.status, 0) << painted.errors;
        // Every run writes the same brush.bmp, so its bytes have to be kept before the next round
        // replaces them.
        paintings.push_back(ReadFile(sandbox.Path("brush.bmp")));
    }
    // std::unique drops only equal neighbours, so the paintings are sorted first; the distance to
    // its result is then the number of distinct ones. At least 23 of the 45 must differ, which
    // lets some brushes look alike on so small a picture.
    std::sort(paintings.begin(), paintings.end());
    EXPECT_GT(std::unique(paintings.begin(), paintings.end()) - paintings.begin(), kBuiltInBrushes / 2)
        << "the brushes paint differently";
}

// Checks the leading bytes of each file, so a file with the right name but another format inside
// fails. The out.JPEG case covers both the longer extension and capital letters.
TEST(Tool, WritesEachOutputFormatByItsExtension)
{
    ToolSandbox sandbox;
    const struct {
        const char* output;
        std::string magic;
    } cases[] = {{"out.png", "\x89PNG"}, {"out.jpg", "\xFF\xD8\xFF"}, {"out.JPEG", "\xFF\xD8\xFF"}, {"out.bmp", "BM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const ToolResult run = sandbox.Run({"apply", "--quiet", kSmallPicture, c.output});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(ReadFile(sandbox.Path(c.output)).substr(0, c.magic.size()), c.magic);
    }
}

// File size stands in for how finely the picture is stored. Both comparisons are strict, so the
// default quality has to lie between 20 and 98 and give a size of its own.
TEST(Tool, QualityChoosesHowFinelyAJpegIsStored)
{
    ToolSandbox sandbox;
    ASSERT_EQ(sandbox.Run({"apply", "--quiet", "--quality", "20", kSamplePhoto, "rough.jpg"}).status, 0);
    ASSERT_EQ(sandbox.Run({"apply", "--quiet", "--quality", "98", kSamplePhoto, "fine.jpg"}).status, 0);
    ASSERT_EQ(sandbox.Run({"apply", "--quiet", kSamplePhoto, "default.jpg"}).status, 0);
    const std::size_t rough = ReadFile(sandbox.Path("rough.jpg")).size();
    const std::size_t fine = ReadFile(sandbox.Path("fine.jpg")).size();
    const std::size_t standard = ReadFile(sandbox.Path("default.jpg")).size();
    EXPECT_LT(rough, standard);
    EXPECT_LT(standard, fine);
}

// The help has to arrive on standard output with status 0, as for a request that succeeded. A new
// command or option needs its word added to this list to be covered.
TEST(Tool, HelpListsEveryCommandAndOption)
{
    ToolSandbox sandbox;
    const ToolResult run = sandbox.Run({"--help"});
    ASSERT_EQ(run.status, 0);
    for (const char* word : {"apply", "styles", "brushes", "render-all", "about", "--style", "--params", "--save-params",
                             "--library", "--out-dir", "--suffix", "--format", "--quality", "--max-pixels", "--brush", "16-bit",
                             "Exit status"})
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
}

TEST(Tool, ModeOptionsTakeTheNineModesByName)
{
    ToolSandbox sandbox;
    // Puts "apply" before the options and the two files after them, and returns the bytes of the
    // painting, which the next call overwrites. The status is checked with EXPECT because gtest's
    // ASSERT macros return without a value and cannot be used in a lambda that returns a string.
    const auto painted = [&](std::vector<std::string> options) {
        options.insert(options.begin(), "apply");
        options.insert(options.end(), {kSamplePhoto, "painted.bmp"});
        EXPECT_EQ(sandbox.Run(options).status, 0) << testing::PrintToString(options);
        return ReadFile(sandbox.Path("painted.bmp"));
    };
    const std::string plain = painted({});
    // These 27 runs, nine modes for each of three options, count only through the status check
    // inside the lambda; their paintings are not compared.
    for (const char* mode : {"constant", "random", "radial", "horizontal", "vertical", "hue", "saturation",
                             "brightness", "edges"})
        for (const char* option : {"--angle-mode", "--size-mode", "--opacity-mode"})
            painted({option, mode});
    EXPECT_NE(painted({"--angle-mode", "edges"}), plain) << "the strokes turn along the edges";
    EXPECT_NE(painted({"--size-mode", "edges", "--opacity-mode", "edges"}), plain);
    // The first element spells out its type because the list's element type cannot be deduced from
    // bare braces. The three values are a misspelt name, a number and a phrase with a space, so
    // the modes are taken by their exact names only.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--angle-mode", "Edgs"},
                                               {"--size-mode", "9"}, {"--opacity-mode", "image lightness"}}) {
        SCOPED_TRACE(bad[0] + " " + bad[1]);
        const ToolResult run = sandbox.Run({"apply", bad[0], bad[1], "a.png", "b.png"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("invalid value for"), std::string::npos) << run.errors;
    }
}
