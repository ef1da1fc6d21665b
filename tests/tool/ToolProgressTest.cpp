// The progress bar: on a terminal it shows the phase and the time from the
// first second on, and is cleared at the end; elsewhere, or with --quiet,
// there is none.
#include "TestPictures.h"
#include "ToolRun.h"
#include "ToolTerminal.h"

#include <gtest/gtest.h>

#include <csignal>

#include <png.h>

namespace {

// A painting that runs for a few seconds.
void MakeLongPainting(const ToolSandbox& sandbox)
{
    WritePngFile(sandbox.Path("photo.png"), 900, 600, PngKind{PNG_COLOR_TYPE_RGB, 8, false},
                 [](int x, int y, int c) { return static_cast<unsigned>(x * 5 + y * 3 + c * 80) & 0xFF; });
}

const std::vector<std::string> kLongPainting = {"apply", "--density", "40000", "photo.png", "out.png"};

}  // namespace

// Each phase in turn, on a dense painting that is cancelled once it paints.
// The bar is drawn from the first second on, so the layout must last longer
// than that: four and a half million strokes laid out on one thread.
TEST(ToolProgress, ATerminalShowsTheBarWithThePhaseAndTheTime)
{
    ToolSandbox sandbox;
    WritePngFile(sandbox.Path("large.png"), 3000, 3000, PngKind{PNG_COLOR_TYPE_RGB, 8, false},
                 [](int x, int y, int c) { return static_cast<unsigned>(x * 5 + y * 3 + c * 80) & 0xFF; });
    ToolOnTerminal tool(sandbox, {"apply", "--threads", "1", "--density", "99999", "large.png", "out.png"});
    const auto limit = std::chrono::seconds(60);
    for (const char* shown : {"large.png: laying out strokes [", "=====", "large.png: shaping strokes [", "%  0:0",
                              "large.png: painting ["})
        ASSERT_TRUE(tool.WaitFor(shown, limit)) << shown << " in " << tool.Shown();
    kill(tool.Process(), SIGINT);
    EXPECT_EQ(WaitForExit(tool.Process(), limit), 130);
    tool.WaitFor("cancelled", std::chrono::seconds(2));
    const std::string shown = tool.Shown();
    EXPECT_NE(shown.find("\r                    "), std::string::npos) << "the bar is cleared: " << shown;
    EXPECT_EQ(sandbox.Files(), std::vector<std::string>{"large.png"});
}

TEST(ToolProgress, NoBarWithoutATerminalOrWithQuiet)
{
    ToolSandbox sandbox;
    MakeLongPainting(sandbox);
    const ToolResult piped = sandbox.Run(kLongPainting);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.errors, "");
    std::vector<std::string> quiet = kLongPainting;
    quiet.insert(quiet.begin() + 1, "--quiet");
    ToolOnTerminal tool(sandbox, quiet);
    EXPECT_EQ(WaitForExit(tool.Process(), std::chrono::seconds(120)), 0);
    tool.WaitFor("photo.png", std::chrono::milliseconds(200));
    EXPECT_EQ(tool.Shown(), "");
}

// In a batch the bar tells each input's place beside the phase. Each
// painting lasts more than the bar's first second on one thread.
TEST(ToolProgress, ABatchShowsWhichFileOfHowManyIsPainted)
{
    ToolSandbox sandbox;
    MakeLongPainting(sandbox);
    WriteFile(sandbox.Path("second.png"), ReadFile(sandbox.Path("photo.png")));
    ToolOnTerminal tool(sandbox, {"apply", "--threads", "1", "--density", "40000", "--out-dir", "out", "photo.png",
                                  "second.png"});
    const auto limit = std::chrono::seconds(120);
    for (const char* shown : {"photo.png: file 1 of 2, painting [", "second.png: file 2 of 2, painting [",
                              "corvelle: painted 2 of 2 images in "})
        ASSERT_TRUE(tool.WaitFor(shown, limit)) << shown << " in " << tool.Shown();
    EXPECT_EQ(WaitForExit(tool.Process(), limit), 0);
}
