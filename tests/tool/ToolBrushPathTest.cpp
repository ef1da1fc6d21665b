// Brush files at long paths: the parameter block keeps 63 characters of a
// path, so the tool keeps the absolute path when it fits, else the path from
// the working folder, else refuses with what to do; a saved block always
// names the brush again (from the same folder when its path is relative).
#include "ToolPipe.h"
#include "ToolRun.h"

#include "engine/ParameterBlock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Places copies of one brush bitmap at paths of chosen length, runs the tool with them, and checks
// which path the saved parameter block holds and whether the block paints the same bytes again.
// PutBrush makes a copy and hands back the path to give the tool; BlockBrushPath reads the stored
// path out of the block's raw bytes. The tests assert that a path is too long where their result
// rests on it, since the absolute length depends on where the sandbox lies.
const std::string kBrushFile = std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/bmp/brush-8bit-5x3.bmp";
// Taken from the struct itself, so the tests follow its layout. It serves as a position in the
// saved file, which therefore has to begin with the struct's first byte.
constexpr std::size_t kCurrentBrushPathOffset = offsetof(ParameterBlock, currentBrushPath);
// One byte of the field is left for the terminating null.
constexpr std::size_t kBlockPathChars = kBlockTextBytes - 1;

// A folder nested deep enough in the sandbox that a brush in it has an
// absolute path longer than a block keeps, and a path from the work folder
// that fits.
const std::string kNested = "a-folder-nested-deep-enough/to-pass-the-block";

// Creates the missing parent folders and returns the path as given, so a caller can make the brush
// and name it in one line. A path starting with "../" lands outside the work folder.
std::string PutBrush(const ToolSandbox& sandbox, const std::string& relative)
{
    fs::create_directories(fs::path(sandbox.Path(relative)).parent_path());
    WriteFile(sandbox.Path(relative), ReadFile(kBrushFile));
    return relative;
}

std::string BlockBrushPath(const std::string& block)
{
    // Takes the field with its last byte. If no null is found, the full field comes back, one
    // character longer than any path that fits, so a comparison with an expected path fails.
    const std::string field = block.substr(kCurrentBrushPathOffset, kBlockPathChars + 1);
    return field.substr(0, field.find('\0'));
}

}  // namespace

TEST(ToolBrushPath, ABrushTooFarForItsAbsolutePathIsKeptFromTheWorkingFolder)
{
    ToolSandbox sandbox;
    // 45 characters of folders and 10 for "/brush.bmp" make 55, which fits in the 63.
    const std::string inside = PutBrush(sandbox, kNested + "/brush.bmp");
    // With the leading "../" this path has 60 characters and still fits.
    const std::string outside = "../" + kNested + "/outside.bmp";
    PutBrush(sandbox, outside);
    // Without this the tool could keep the absolute path, and the cases below would not reach the
    // fallback to a relative one.
    ASSERT_GT(fs::absolute(sandbox.Path(inside)).string().size(), kBlockPathChars);
    struct Case {
        std::string given;
        std::string kept;
    };
    // However the brush is given, the block holds its shortest form from the work folder. The
    // fourth spelling has 86 characters and fits only once its ".." is resolved to the 55 of the
    // plain path. The last one keeps its "..", because the brush lies outside the work folder.
    const Case cases[] = {
        {inside, inside},
        {"./" + kNested + "/./brush.bmp", inside},
        {sandbox.Path(inside), inside},
        {"a-folder-nested-deep-enough/../" + kNested + "/brush.bmp", inside},
        {outside, outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const ToolResult first = sandbox.Run({"apply", "--brush", c.given, "--save-params", "block.bin", kSmallPicture, "first.png"});
        ASSERT_EQ(first.status, 0) << first.errors;
        EXPECT_EQ(BlockBrushPath(ReadFile(sandbox.Path("block.bin"))), c.kept);
        // The note is the only line, and the run still succeeds.
        ASSERT_EQ(first.ErrorLines().size(), 1u) << first.errors;
        EXPECT_NE(first.errors.find("note: block.bin names the brush " + c.kept + " from this folder"), std::string::npos)
            << first.errors;
        // No --brush here: the block alone has to lead back to the file, from the same folder as
        // before.
        const ToolResult again = sandbox.Run({"apply", "--params", "block.bin", kSmallPicture, "again.png"});
        ASSERT_EQ(again.status, 0) << again.errors;
        EXPECT_EQ(ReadFile(sandbox.Path("again.png")), ReadFile(sandbox.Path("first.png")));
    }
    // The same brush at a short absolute path paints the same.
    const std::string shortPath = "/tmp/" + std::string("corvelle-brush-") + std::to_string(getpid()) + ".bmp";
    // The process id in the name keeps test processes running at the same time from sharing this
    // file.
    WriteFile(shortPath, ReadFile(kBrushFile));
    ASSERT_EQ(sandbox.Run({"apply", "--brush", shortPath, kSmallPicture, "short.png"}).status, 0);
    fs::remove(shortPath);
    // first.png comes from the last case, outside.bmp, but every copy of the brush has the same
    // bytes.
    EXPECT_EQ(ReadFile(sandbox.Path("short.png")), ReadFile(sandbox.Path("first.png")));
    // A painting without a brush option has to differ, or all the equalities above would also hold
    // for a tool that ignores the brush.
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "plain.png"}).status, 0);
    EXPECT_NE(ReadFile(sandbox.Path("plain.png")), ReadFile(sandbox.Path("first.png"))) << "the brush is not ignored";
}

TEST(ToolBrushPath, ABlockWithARelativeBrushTellsWhereToRunFrom)
{
    ToolSandbox sandbox;
    const std::string brush = PutBrush(sandbox, kNested + "/brush.bmp");
    ASSERT_EQ(sandbox.Run({"apply", "--brush", brush, "--save-params", "block.bin", kSmallPicture, "first.png"}).status, 0);
    // Runs from inside the nested folder, two levels down, hence "../../block.bin". The block is
    // found, but its brush path now starts from the wrong folder and names nothing, although
    // brush.bmp lies right there.
    const ToolResult elsewhere =
        RunInPipe(sandbox, {"apply", "--params", "../../block.bin", kSmallPicture, "again.png"}, "", sandbox.Path(kNested));
    EXPECT_EQ(elsewhere.status, 1);
    ASSERT_EQ(elsewhere.ErrorLines().size(), 1u) << elsewhere.errors;
    EXPECT_NE(elsewhere.errors.find("there is no brush file " + brush + ". Its path is relative: run corvelle in the "
                                    "folder where the block was saved."),
              std::string::npos)
        << elsewhere.errors;
    EXPECT_FALSE(Exists(sandbox.Path(kNested + "/again.png")));
}

TEST(ToolBrushPath, ABrushTooFarForBothPathsIsRefusedWithWhatToDo)
{
    ToolSandbox sandbox;
    const std::string brush =
        PutBrush(sandbox, kNested + "/and-deeper-still-so-that-no-path-fits/brush.bmp");
    // The relative path has 93 characters. The absolute one contains it and is longer still, so
    // neither form fits.
    ASSERT_GT(brush.size(), kBlockPathChars);
    // Each run must leave this list unchanged, so neither block.bin nor o.png may appear.
    const std::vector<std::string> before = sandbox.Files();
    for (const std::string& given : {brush, sandbox.Path(brush)}) {
        SCOPED_TRACE(given);
        const ToolResult run = sandbox.Run({"apply", "--brush", given, "--save-params", "block.bin", kSmallPicture, "o.png"});
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find("is longer than the 63 characters a parameter block keeps, as an absolute path and "
                                  "from this folder; run corvelle from a folder nearer the brush, or copy the brush "
                                  "to a shorter path."),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(sandbox.Files(), before) << "no block with a cut path";
    }
}

TEST(ToolBrushPath, AStyleBrushPathTooLongForTheBlockIsKeptOrNeverSaved)
{
    ToolSandbox sandbox;
    const std::string library = sandbox.InstallLibrary();
    const std::string brush = PutBrush(sandbox, kNested + "/brush.bmp");
    const std::string textures = library + "/Quillon Folder/Corvelle/Textures/";
    // A style file begins with its current brush, and its first brush slot
    // is at byte 392: each an id (-1 for a file), then the path in 260 bytes.
    const auto makeStyle = [&](const std::string& name, const std::string& path) {
        std::string bytes = ReadFile(textures + "Woodgrain");
        // Both brush entries must lie inside the file: the second one ends at 392 + 264 = 656.
        ASSERT_GT(bytes.size(), 392u + 264u);
        for (const std::size_t at : {std::size_t{0}, std::size_t{392}}) {
            // Four bytes of 0xFF read as -1 in either byte order.
            bytes.replace(at, 4, std::string(4, '\xFF'));
            // Exactly 260 bytes replace 260, so the rest of the style keeps its place. The path
            // may not be longer than that, or the padding length would wrap around.
            bytes.replace(at + 4, 260, path + std::string(260 - path.size(), '\0'));
        }
        WriteFile(textures + name, bytes);
    };
    makeStyle("Far Brush", sandbox.Path(brush));
    // This path has 16 + 60 + 10 = 86 characters and names no file, so there is no shorter form to
    // keep.
    makeStyle("Lost Brush", "/no/such/folder/" + std::string(60, 'x') + "/brush.bmp");

    const ToolResult far = sandbox.Run({"apply", "--style", "Textures/Far Brush", "--save-params", "far.bin", kSmallPicture, "far.png"});
    ASSERT_EQ(far.status, 0) << far.errors;
    // The style names the brush by its absolute path, yet the block gets the path from the work
    // folder, just as with --brush.
    EXPECT_EQ(BlockBrushPath(ReadFile(sandbox.Path("far.bin"))), brush);
    ASSERT_EQ(sandbox.Run({"apply", "--params", "far.bin", kSmallPicture, "again.png"}).status, 0);
    EXPECT_EQ(ReadFile(sandbox.Path("again.png")), ReadFile(sandbox.Path("far.png")));
    ASSERT_EQ(sandbox.Run({"apply", "--style", "Textures/Woodgrain", kSmallPicture, "wood.png"}).status, 0);
    EXPECT_TRUE(ReadFile(sandbox.Path("wood.png")) != ReadFile(sandbox.Path("far.png"))) << "the style's brush is used";
    ASSERT_EQ(sandbox.Run({"apply", "--style", "Textures/Woodgrain", "--brush", brush, kSmallPicture, "brush.png"}).status, 0);
    // The far style is Woodgrain with another brush, so Woodgrain with that brush given by option
    // has to paint the same. EXPECT_TRUE keeps the picture bytes out of the failure message.
    EXPECT_TRUE(ReadFile(sandbox.Path("brush.png")) == ReadFile(sandbox.Path("far.png")));

    // A path that names no file here is cut for the plug-in as before, and
    // never saved.
    EXPECT_EQ(sandbox.Run({"apply", "--style", "Textures/Lost Brush", kSmallPicture, "lost.png"}).status, 0);
    // The same style painted without --save-params just before; only the request to save makes it
    // fail.
    const ToolResult lost = sandbox.Run({"apply", "--style", "Textures/Lost Brush", "--save-params", "lost.bin", kSmallPicture, "o.png"});
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.errors.find("--save-params cannot keep the style's brush: the brush path /no/such/folder/"),
              std::string::npos)
        << lost.errors;
    EXPECT_FALSE(Exists(sandbox.Path("lost.bin")));
    // The painting is missing as well, so the refusal comes before any output is written.
    EXPECT_FALSE(Exists(sandbox.Path("o.png")));
}
