// Several inputs at once with --out-dir: each painted as it would be alone,
// under its own name (or in the format --format asks for).
#include "TestPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <png.h>

namespace {

unsigned Pattern(int x, int y, int c)
{
    return static_cast<unsigned>(x * 9 + y * 4 + c * 60) & 0xFF;
}

void MakeInputs(const ToolSandbox& sandbox)
{
    WritePngFile(sandbox.Path("one.png"), 80, 60, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    WriteJpegFile(sandbox.Path("two.jpg"), 70, 50, 3, 3 /* YCbCr */, false, Pattern);
    WriteBmpFile(sandbox.Path("three.bmp"), 60, 40, 24, false, Pattern);
}

}  // namespace

TEST(ToolBatch, PaintsEachInputIntoTheFolderAsItWouldAlone)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    const ToolResult batch = sandbox.Run({"apply", "--seed", "5", "--out-dir", "out", "one.png", "two.jpg", "three.bmp"});
    ASSERT_EQ(batch.status, 0) << batch.errors;
    for (const char* name : {"one.png", "two.jpg", "three.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(sandbox.Run({"apply", "--seed", "5", name, std::string("alone-") + name}).status, 0);
        EXPECT_EQ(ReadFile(sandbox.Path(std::string("out/") + name)), ReadFile(sandbox.Path(std::string("alone-") + name)));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.Path("out")), {}), 3);
}

TEST(ToolBatch, FormatChoosesTheOutputsFormat)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    ASSERT_EQ(sandbox.Run({"apply", "--format", "png", "--out-dir", "out", "one.png", "two.jpg", "three.bmp"}).status, 0);
    for (const char* name : {"out/one.png", "out/two.png", "out/three.png"})
        EXPECT_EQ(ReadFile(sandbox.Path(name)).substr(1, 3), "PNG") << name;
}

TEST(ToolBatch, ABadInputIsToldAndTheOthersArePainted)
{
    ToolSandbox sandbox;
    MakeInputs(sandbox);
    WriteFile(sandbox.Path("bad.png"), "not a picture");
    const ToolResult run = sandbox.Run({"apply", "--out-dir", "out", "one.png", "bad.png", "three.bmp"});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.ErrorLines();
    ASSERT_EQ(lines.size(), 2u) << run.errors;
    EXPECT_NE(lines[0].find("bad.png is not a PNG, JPEG, TIFF, WebP or BMP image"), std::string::npos);
    EXPECT_NE(lines[1].find("1 of 3 images could not be painted"), std::string::npos);
    EXPECT_TRUE(Exists(sandbox.Path("out/one.png")));
    EXPECT_TRUE(Exists(sandbox.Path("out/three.bmp")));
    EXPECT_FALSE(Exists(sandbox.Path("out/bad.png")));
}

TEST(ToolBatch, TwoInputsOfOneNameAreRefusedBeforeAnyIsPainted)
{
    ToolSandbox sandbox;
    std::filesystem::create_directories(sandbox.Path("a"));
    std::filesystem::create_directories(sandbox.Path("b"));
    WritePngFile(sandbox.Path("a/same.png"), 20, 20, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    WritePngFile(sandbox.Path("b/same.png"), 30, 30, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    const ToolResult run = sandbox.Run({"apply", "--out-dir", "out", "a/same.png", "b/same.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("two inputs would both be written to out/same.png"), std::string::npos) << run.errors;
    EXPECT_FALSE(Exists(sandbox.Path("out")));
}
