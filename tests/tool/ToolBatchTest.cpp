// Several inputs at once with --out-dir or --suffix: each painted as it
// would be alone, under its own name (or in the format --format asks for),
// with --suffix added to its stem. An input that cannot be written is
// skipped and the others are painted; the batch ends with one summary line.
#include "TestPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sys/stat.h>

#include <png.h>

namespace {

// Runs the tool over pictures generated into a fresh sandbox and judges it by exit status, error
// lines and output bytes. The batch tests call MakeInputs first, which fills three files from
// Pattern, then compare batch outputs with paintings of the same inputs made by single runs. Such
// a comparison holds only when both runs use the same options and write the same format.
// EndsWithSummary checks the last error line against the expression Summary builds, since the time
// in it varies.
unsigned Pattern(int x, int y, int c)
{
    // The mask wraps the sum into 0 to 255: x = 79, y = 59, c = 2 gives 711 + 236 + 120 = 1067,
    // which becomes 43.
    return static_cast<unsigned>(x * 9 + y * 4 + c * 60) & 0xFF;
}

// The three pictures differ in size and format, so an output painted from the wrong input shows up
// as a byte difference. Their stems differ too, so they still get three separate names when
// --format gives them all one extension.
void MakeInputs(const ToolSandbox& sandbox)
{
    WritePngFile(sandbox.Path("one.png"), 80, 60, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    WriteJpegFile(sandbox.Path("two.jpg"), 70, 50, 3, 3 /* YCbCr */, false, Pattern);
    WriteBmpFile(sandbox.Path("three.bmp"), 60, 40, 24, false, Pattern);
}

// "corvelle: painted 2 of 3 images in 0.41 s; 1 skipped." and the like: the
// time is whatever it was.
std::regex Summary(const std::string& before, const std::string& after)
{
    // Both arguments go into the expression unescaped, so callers write the final dot as "\\.".
    // "images?" also takes the singular, and the time may be seconds with up to two decimals or
    // minutes and seconds, as in "2 min 5 s".
    return std::regex("corvelle: painted " + before + " images? in ([0-9]+(\\.[0-9]{1,2})? s|[0-9]+ min [0-9]+ s)" + after);
}

// regex_match needs the whole line to fit, so "; 1 failed\\." does not accept a line ending "; 1
// skipped, 1 failed.". A run without error lines gives false, and back() is not called on an empty
// vector.
bool EndsWithSummary(const ToolResult& run, const std::string& before, const std::string& after)
{
    const std::vector<std::string> lines = run.ErrorLines();
    return !lines.empty() && std::regex_match(lines.back(), Summary(before, after));
}

}  // namespace

TEST(ToolBatch, PaintsEachInputIntoTheFolderAsItWouldAlone)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    // The seed is the same here and in the single runs below, so the paintings can be compared
    // byte by byte. The test does not create "out"; the tool has to.
    const ToolResult batch = sandbox.Run({"apply", "--seed", "5", "--out-dir", "out", "one.png", "two.jpg", "three.bmp"});
    ASSERT_EQ(batch.status, 0) << batch.errors;
    for (const char* name : {"one.png", "two.jpg", "three.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(sandbox.Run({"apply", "--seed", "5", name, std::string("alone-") + name}).status, 0);
        EXPECT_EQ(ReadFile(sandbox.Path(std::string("out/") + name)), ReadFile(sandbox.Path(std::string("alone-") + name)));
    }
    // The default-constructed iterator marks the end, so this counts the folder's entries. Exactly
    // three means that nothing else, such as a leftover temporary file, stays beside the
    // paintings.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.Path("out")), {}), 3);
}

TEST(ToolBatch, FormatChoosesTheOutputsFormat)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    ASSERT_EQ(sandbox.Run({"apply", "--format", "png", "--out-dir", "out", "one.png", "two.jpg", "three.bmp"}).status, 0);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the three
    // characters from position 1. This shows that the JPEG and BMP inputs were really converted
    // and not just renamed.
    for (const char* name : {"out/one.png", "out/two.png", "out/three.png"})
        EXPECT_EQ(ReadFile(sandbox.Path(name)).substr(1, 3), "PNG") << name;
}

TEST(ToolBatch, ABadInputIsToldAndTheOthersArePainted)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    // The name ends in .png but the content is plain text, so the refusal has to come from reading
    // the file. It stands between two good inputs to show that the batch goes on after it.
    WriteFile(sandbox.Path("bad.png"), "not a picture");
    const ToolResult run = sandbox.Run({"apply", "--out-dir", "out", "one.png", "bad.png", "three.bmp"});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.ErrorLines();
    // One line for the bad input and one for the summary. The assertion stops the test here if the
    // count is wrong, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 2u) << run.errors;
    EXPECT_NE(lines[0].find("bad.png is not a PNG, JPEG, TIFF, WebP or BMP image"), std::string::npos);
    // An input that cannot be read counts as failed, while one whose output cannot be written
    // counts as skipped, as the next test expects.
    EXPECT_TRUE(EndsWithSummary(run, "2 of 3", "; 1 failed\\.")) << run.errors;
    EXPECT_TRUE(Exists(sandbox.Path("out/one.png")));
    EXPECT_TRUE(Exists(sandbox.Path("out/three.bmp")));
    EXPECT_FALSE(Exists(sandbox.Path("out/bad.png")));
}

// The first of two inputs of one name keeps the output; an output that is
// an input, or that cannot be written, is never written. Each skipped input
// is told in a line, the others are painted, and the batch fails.
TEST(ToolBatch, AnInputThatCannotBeWrittenIsSkippedAndTheOthersArePainted)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    std::filesystem::create_directories(sandbox.Path("a"));
    std::filesystem::create_directories(sandbox.Path("b"));
    std::filesystem::create_directories(sandbox.Path("locked"));
    // The two pictures named same.png differ in size, so out/same.png can match the single
    // painting of a/same.png only if the first input kept the name.
    WritePngFile(sandbox.Path("a/same.png"), 20, 20, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    WritePngFile(sandbox.Path("b/same.png"), 30, 30, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    WriteFile(sandbox.Path("locked/one.png"), "a painting kept");
    ASSERT_EQ(chmod(sandbox.Path("locked/one.png").c_str(), 0444), 0);
    // one-p.png is the name that the suffix "-p" gives to the output of one.png. As a copy of
    // one.png, it can be compared with it at the end to show that it was not overwritten.
    WriteFile(sandbox.Path("one-p.png"), ReadFile(sandbox.Path("one.png")));
    ASSERT_EQ(sandbox.Run({"apply", "a/same.png", "alone-same.png"}).status, 0);
    ASSERT_EQ(sandbox.Run({"apply", "three.bmp", "alone-three.bmp"}).status, 0);
    // skipped is compared as a whole line, while count goes into the summary's expression. In the
    // second case one-p.png comes last on the command line, yet one.png is already skipped because
    // of it, so outputs must be checked against every input and not only the earlier ones. That
    // case lists one painting of its two; the other is checked after the loop.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* skipped;  // the line of the skipped input
        const char* count;    // painted of all
        std::vector<std::pair<std::string, std::string>> painted;  // output, as painted alone
    } cases[] = {
        {"two inputs of one name",
         {"apply", "--out-dir", "out", "a/same.png", "b/same.png", "three.bmp"},
         "corvelle: skipped b/same.png: a/same.png is written to out/same.png as well.", "2 of 3",
         {{"out/same.png", "alone-same.png"}, {"out/three.bmp", "alone-three.bmp"}}},
        {"an output that is an input",
         {"apply", "--suffix", "-p", "one.png", "three.bmp", "one-p.png"},
         "corvelle: skipped one.png: one-p.png is an input of this run; Corvelle never writes over an input.", "2 of 3",
         {{"three-p.bmp", "alone-three.bmp"}}},
        {"a read-only output",
         {"apply", "--out-dir", "locked", "one.png", "three.bmp"},
         "corvelle: skipped one.png: cannot write locked/one.png: it is read-only.", "1 of 2",
         {{"locked/three.bmp", "alone-three.bmp"}}},
    };
    // The cases share one sandbox but write to different places: "out", beside the inputs, and
    // "locked". None of them finds another's outputs in its way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = run.ErrorLines();
        ASSERT_EQ(lines.size(), 2u) << run.errors;
        EXPECT_EQ(lines[0], c.skipped);
        EXPECT_TRUE(EndsWithSummary(run, c.count, "; 1 skipped\\.")) << run.errors;
        for (const auto& [output, alone] : c.painted)
            EXPECT_EQ(ReadFile(sandbox.Path(output)), ReadFile(sandbox.Path(alone))) << output;
    }
    // Checked after all the cases: the two files that stood in the way of an output still hold
    // their first bytes.
    EXPECT_EQ(ReadFile(sandbox.Path("one-p.png")), ReadFile(sandbox.Path("one.png")));
    EXPECT_EQ(ReadFile(sandbox.Path("locked/one.png")), "a painting kept");
    // one-p.png was an input as well, so it gets the suffix once more and is painted as
    // one-p-p.png.
    EXPECT_TRUE(Exists(sandbox.Path("one-p-p.png")));
}

// The summary counts what was painted, skipped and failed; --quiet leaves it
// out only when every input was painted.
TEST(ToolBatch, ABatchEndsWithItsSummaryLine)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    WriteFile(sandbox.Path("bad.png"), "not a picture");
    const ToolResult done = sandbox.Run({"apply", "--out-dir", "out", "one.png", "two.jpg", "three.bmp"});
    EXPECT_EQ(done.status, 0);
    // When every input is painted, the summary is the only line on the error stream.
    EXPECT_EQ(done.ErrorLines().size(), 1u) << done.errors;
    EXPECT_TRUE(EndsWithSummary(done, "3 of 3", "\\.")) << done.errors;
    // A single input with --out-dir still counts as a batch and gets a summary.
    const ToolResult one = sandbox.Run({"apply", "--out-dir", "single", "one.png"});
    EXPECT_EQ(one.status, 0);
    EXPECT_TRUE(EndsWithSummary(one, "1 of 1", "\\.")) << one.errors;
    const ToolResult quiet = sandbox.Run({"apply", "--quiet", "--out-dir", "quiet", "one.png", "two.jpg"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.errors, "");
    // A folder takes the place of the output mixed/one.png, so that input is skipped. With bad.png
    // failing and two.jpg painted, this makes 1 of 3, 1 skipped and 1 failed.
    std::filesystem::create_directories(sandbox.Path("mixed/one.png"));
    const ToolResult mixed = sandbox.Run({"apply", "--quiet", "--out-dir", "mixed", "one.png", "bad.png", "two.jpg"});
    EXPECT_EQ(mixed.status, 1);
    // Two lines for the inputs not painted and one summary: --quiet hides none of them once
    // something went wrong.
    ASSERT_EQ(mixed.ErrorLines().size(), 3u) << mixed.errors;
    EXPECT_TRUE(EndsWithSummary(mixed, "1 of 3", "; 1 skipped, 1 failed\\.")) << mixed.errors;
}

// --suffix names each output <stem><suffix>.<extension>: beside its input,
// or in --out-dir; --format changes the extension.
TEST(ToolBatch, SuffixNamesTheOutputsBesideTheInputsOrInTheFolder)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    std::filesystem::create_directories(sandbox.Path("photos"));
    WriteJpegFile(sandbox.Path("photos/photo.jpg"), 70, 50, 3, 3 /* YCbCr */, false, Pattern);
    // The output's extension chooses the format of a single run, so one reference is needed for
    // the cases that stay JPEG and another for those with --format png.
    ASSERT_EQ(sandbox.Run({"apply", "photos/photo.jpg", "alone.jpg"}).status, 0);
    ASSERT_EQ(sandbox.Run({"apply", "photos/photo.jpg", "alone.png"}).status, 0);
    // The suffixes include a space with parentheses and one with a dot. ".v2" must stay part of
    // the name, giving photo.v2.png, and not be taken for the extension.
    const struct {
        std::vector<std::string> arguments;
        std::string output;
        std::string alone;
    } cases[] = {
        {{"apply", "--suffix", "-painted", "photos/photo.jpg"}, "photos/photo-painted.jpg", "alone.jpg"},
        {{"apply", "--suffix", "-painted", "--out-dir", "out", "photos/photo.jpg"}, "out/photo-painted.jpg", "alone.jpg"},
        {{"apply", "--suffix", " (2)", "--format", "png", "photos/photo.jpg"}, "photos/photo (2).png", "alone.png"},
        {{"apply", "--suffix", ".v2", "--out-dir", "out", "--format", "png", "photos/photo.jpg"}, "out/photo.v2.png",
         "alone.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(ReadFile(sandbox.Path(c.output)), ReadFile(sandbox.Path(c.alone)));
    }
    // Without --out-dir, several inputs are each painted beside their source and keep their own
    // extension.
    const ToolResult several = sandbox.Run({"apply", "--suffix", "_x", "one.png", "two.jpg", "three.bmp"});
    EXPECT_EQ(several.status, 0) << several.errors;
    for (const char* name : {"one_x.png", "two_x.jpg", "three_x.bmp"})
        EXPECT_TRUE(Exists(sandbox.Path(name))) << name;
}

// render-all ends by saying where its gallery page is.
TEST(ToolBatch, RenderAllSaysWhereItsGalleryIs)
{
    ToolSandbox sandbox;
    const ToolResult run = sandbox.Run({"render-all", "--density", "500", kSmallPicture, "gallery"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The whole error stream is compared, so render-all may print neither progress nor a batch
    // summary beside this line.
    EXPECT_EQ(run.errors, "corvelle: the gallery is in gallery/index.html\n");
    EXPECT_TRUE(Exists(sandbox.Path("gallery/index.html")));
}
