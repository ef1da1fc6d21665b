// Ending a run with a signal: whatever the tool is doing (reading, painting,
// writing), SIGINT, SIGTERM and SIGHUP end it within half a second with
// 128 + the signal, no output and no temporary file.
#include "TestPictures.h"
#include "ToolRun.h"
#include "ToolTerminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <png.h>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

struct SignalCase {
    int signal;
    int status;
};
const SignalCase kSignals[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer build exits several times more slowly, and the write it
// interrupts takes longer still, so the bound keeps its meaning there.
constexpr milliseconds kPromptly(2000);
#else
constexpr milliseconds kPromptly(500);
#endif
constexpr milliseconds kExitLimit(10000);

unsigned Noise(int x, int y, int c)
{
    return static_cast<unsigned>((x * 7919 + y * 104729 + c * 31) * 2654435761u >> 24);
}

// Signals the process and waits for it: its exit status and how long it took.
std::pair<int, milliseconds> SignalAndWait(pid_t process, int signal)
{
    const Clock::time_point sent = Clock::now();
    kill(process, signal);
    const int status = WaitForExit(process, kExitLimit);
    return {status, std::chrono::duration_cast<milliseconds>(Clock::now() - sent)};
}

void ExpectEndedCleanly(const ToolSandbox& sandbox, const SignalCase& c, std::pair<int, milliseconds> ended,
                        const std::vector<std::string>& inputs)
{
    EXPECT_EQ(ended.first, c.status);
    EXPECT_LT(ended.second.count(), kPromptly.count()) << "milliseconds from the signal to the exit";
    EXPECT_EQ(sandbox.Files(), inputs) << "no output and no temporary file beside it";
    EXPECT_TRUE(sandbox.TemporaryFiles().empty()) << "the built-in library is removed";
}

bool TemporaryOutputAppears(const ToolSandbox& sandbox, const std::string& output, milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        for (const std::string& name : sandbox.Files())
            if (name.rfind("." + output + ".corvelle-", 0) == 0)
                return true;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return false;
}

}  // namespace

TEST(ToolSignal, CtrlCCancelsAndWritesNothing)
{
    // A large, dense render, interrupted while it runs.
    ToolSandbox sandbox;
    WriteBmpFile(sandbox.Path("big.bmp"), 3000, 2400, 24, false, [](int x, int y, int) { return (x * 7 + y * 3) & 0xFF; });
    const pid_t child = sandbox.Start({"apply", "--quiet", "--density", "60000", "big.bmp", "painted.png"});
    std::this_thread::sleep_for(milliseconds(700));
    kill(child, SIGINT);
    EXPECT_EQ(WaitForExit(child, kExitLimit), 130);
    EXPECT_EQ(sandbox.Files(), std::vector<std::string>{"big.bmp"});
}

// The input is a pipe that delivers the first part of a PNG file and then
// nothing more, so the tool waits in the middle of reading it.
TEST(ToolSignal, ASignalWhileReadingEndsTheRunAtOnce)
{
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.signal);
        ToolSandbox sandbox;
        WritePngFile(sandbox.Path("whole.png"), 2000, 1500, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Noise);
        const std::string start = ReadFile(sandbox.Path("whole.png")).substr(0, 100000);
        std::remove(sandbox.Path("whole.png").c_str());
        ASSERT_EQ(mkfifo(sandbox.Path("pipe.png").c_str(), 0600), 0);
        const pid_t child = sandbox.Start({"apply", "pipe.png", "painted.png"});
        const int pipe = open(sandbox.Path("pipe.png").c_str(), O_WRONLY);
        ASSERT_GE(pipe, 0);
        ASSERT_EQ(write(pipe, start.data(), start.size()), static_cast<ssize_t>(start.size()));
        std::this_thread::sleep_for(milliseconds(200));
        const auto ended = SignalAndWait(child, c.signal);
        close(pipe);
        ExpectEndedCleanly(sandbox, c, ended, {"pipe.png"});
    }
}

// Painting is found by the phase the progress bar shows, once the painting
// pass has reported its first rows: the plug-in asks the host's abort
// callback while it paints, so the signal ends the run at once.
TEST(ToolSignal, ASignalWhilePaintingEndsTheRunAtOnce)
{
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.signal);
        ToolSandbox sandbox;
        WritePngFile(sandbox.Path("photo.png"), 1500, 1000, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Noise);
        ToolOnTerminal tool(sandbox, {"apply", "--density", "60000", "photo.png", "painted.png"});
        ASSERT_TRUE(tool.WaitFor(": painting [", std::chrono::seconds(60))) << tool.Shown();
        if (!tool.WaitFor(": painting [#", std::chrono::seconds(30))) {
            kill(tool.Process(), SIGKILL);
            WaitForExit(tool.Process(), kExitLimit);
            FAIL() << "the painting pass reported no progress: " << tool.Shown();
        }
        const auto ended = SignalAndWait(tool.Process(), c.signal);
        ExpectEndedCleanly(sandbox, c, ended, {"photo.png"});
    }
}

// Writing is found by the temporary file appearing beside the output.
TEST(ToolSignal, ASignalWhileWritingEndsTheRunAtOnceAndRemovesTheTemporaryFile)
{
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.signal);
        ToolSandbox sandbox;
        WriteBmpFile(sandbox.Path("photo.bmp"), 6000, 4000, 24, false, Noise);
        const pid_t child = sandbox.Start({"apply", "--quiet", "--density", "1", "photo.bmp", "painted.png"});
        ASSERT_TRUE(TemporaryOutputAppears(sandbox, "painted.png", std::chrono::seconds(60)));
        const auto ended = SignalAndWait(child, c.signal);
        ExpectEndedCleanly(sandbox, c, ended, {"photo.bmp"});
    }
}
