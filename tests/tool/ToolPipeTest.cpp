// "-" as input and output: the tool in a pipe paints the bytes it paints
// from file to file, and leaves nothing on standard output when it fails.
#include "ToolPipe.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// One refused command line: the exit status it must give, and a fragment to be found in its single
// line of error.
struct Misuse {
    std::vector<std::string> arguments;
    int status;
    std::string message;
};

}  // namespace

// A file to file run gives the reference for each format; the same painting then goes through both
// pipes, through standard output alone and through standard input alone. The seed is 4 in all four
// runs, so the results can be compared byte for byte.
TEST(ToolPipe, APaintingThroughPipesIsTheFileToFilePainting)
{
    ToolSandbox sandbox;
    const std::string photo = ReadFile(kSamplePhoto);
    for (const std::string format : {"png", "jpeg", "bmp"}) {
        SCOPED_TRACE(format);
        const std::string file = "file." + format;
        ASSERT_EQ(sandbox.Run({"apply", "--seed", "4", kSamplePhoto, file}).status, 0);
        const std::string painted = ReadFile(sandbox.Path(file));
        const ToolResult both = RunInPipe(sandbox, {"apply", "--seed", "4", "-", "--format", format, "-"}, photo);
        ASSERT_EQ(both.status, 0) << both.errors;
        EXPECT_EQ(both.errors, "") << "the progress bar is for a terminal only";
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole images, as
        // EXPECT_EQ would.
        EXPECT_TRUE(both.output == painted) << "stdin to stdout differs";
        // The photo comes from its file here, so the tool's standard input ends at once with no
        // bytes. The format is given in its joined spelling, --format=png, where the run above
        // uses two arguments.
        const ToolResult out = RunInPipe(sandbox, {"apply", "--seed", "4", kSamplePhoto, "--format=" + format, "-"}, "");
        ASSERT_EQ(out.status, 0) << out.errors;
        EXPECT_TRUE(out.output == painted) << "file to stdout differs";
        // With a named output there is no --format; the extension alone says what to write.
        const ToolResult in = RunInPipe(sandbox, {"apply", "--seed", "4", "-", "piped." + format}, photo);
        ASSERT_EQ(in.status, 0) << in.errors;
        EXPECT_EQ(in.output, "");
        EXPECT_TRUE(ReadFile(sandbox.Path("piped." + format)) == painted) << "stdin to file differs";
        EXPECT_TRUE(sandbox.TemporaryFiles().empty());
    }
}

TEST(ToolPipe, OutDirNamesStandardInputStdin)
{
    ToolSandbox sandbox;
    ASSERT_EQ(sandbox.Run({"apply", kSamplePhoto, "file.bmp"}).status, 0);
    const ToolResult run = RunInPipe(sandbox, {"apply", "--out-dir", "out", "--format", "bmp", kSmallPicture, "-"},
                                     ReadFile(kSamplePhoto));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ReadFile(sandbox.Path("out/stdin.bmp")), ReadFile(sandbox.Path("file.bmp")));
    EXPECT_TRUE(Exists(sandbox.Path("out/picture-64x48.bmp")));
    EXPECT_EQ(run.output, "");
}

TEST(ToolPipe, ADamagedPictureLeavesNothingOnStandardOutput)
{
    ToolSandbox sandbox;
    const std::string photo = ReadFile(kSamplePhoto);
    // A picture that starts well and breaks off, bytes that are no picture, and an input that ends
    // before its first byte.
    for (const std::string& bytes : {photo.substr(0, photo.size() / 2), std::string("not a picture"), std::string()}) {
        // The bytes may not be printable, so the trace gives their count: 13 for the text, 0 for
        // the empty input.
        SCOPED_TRACE(bytes.size());
        const ToolResult run = RunInPipe(sandbox, {"apply", "-", "--format", "png", "-"}, bytes);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "");
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test: 0 when the line begins so, npos otherwise.
        EXPECT_EQ(run.errors.rfind("corvelle: standard input is not ", 0), 0u) << run.errors;
        EXPECT_TRUE(sandbox.TemporaryFiles().empty());
        EXPECT_TRUE(sandbox.Files().empty());
    }
}

// Each row must end in one line of error, with nothing painted. The photo is offered every time,
// even to a tool that may exit without reading it; Feed then stops at the broken pipe instead of
// failing the test.
TEST(ToolPipe, StreamsMisusedAreOneLine)
{
    ToolSandbox sandbox;
    const std::string photo = ReadFile(kSamplePhoto);
    const Misuse cases[] = {
        {{"apply", "-", "-"}, 2, "the output - (standard output) needs --format png, jpeg"},
        {{"apply", kSamplePhoto, "-"}, 2, "the output - (standard output) needs --format"},
        {{"apply", "--format", "png", kSamplePhoto, "out.png"}, 2, "--format goes with --out-dir, --suffix or the output -"},
        {{"apply", "--out-dir", "d", "-", "-"}, 2, "standard input (-) can be read once"},
        {{"apply", "--save-params", "-", "-", "out.png"}, 2, "--save-params writes a file"},
        {{"apply", "--style", "No/Such", "-", "--format", "png", "-"}, 1, "there is no style \"No/Such\""},
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ToolResult run = RunInPipe(sandbox, c.arguments, photo);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, "");
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_TRUE(sandbox.Files().empty());
        EXPECT_TRUE(sandbox.TemporaryFiles().empty());
    }
}

TEST(ToolPipe, ACtrlCWhileStandardInputIsReadLeavesNothing)
{
    ToolSandbox sandbox;
    const std::string photo = ReadFile(kSamplePhoto);
    PipedTool tool(sandbox, {"apply", "-", "--format", "png", "-"});
    // The tool handles signals once it has made its temporaries.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Lists the folder afresh on each call, so the loop below sees the temporary as soon as it
    // appears.
    const auto started = [&] {
        for (const std::string& name : sandbox.TemporaryFiles())
            if (name.rfind("corvelle-stdin-", 0) == 0)
                return true;
        return false;
    };
    while (!started() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop also ends at the deadline; this tells the two cases apart and stops the test before
    // it signals a tool that is not ready.
    ASSERT_TRUE(started());
    // Feed leaves the input open, so after half the photo the tool still waits for more and cannot
    // have finished when the signal arrives.
    tool.Feed(photo.substr(0, photo.size() / 2));
    kill(tool.Process(), SIGINT);
    const ToolResult run = tool.Finish();
    // 130 is 128 + 2, the number of SIGINT, by the shell's convention. The tool has to exit with
    // it by itself: had the signal killed it, Finish would report -1.
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("cancelled"), std::string::npos) << run.errors;
    EXPECT_TRUE(sandbox.TemporaryFiles().empty());
    EXPECT_TRUE(sandbox.Files().empty());
}
