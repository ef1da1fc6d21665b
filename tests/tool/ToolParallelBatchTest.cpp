// A batch of small pictures is painted several at once, each on a share of
// the threads: every output has the bytes it has painted alone, the lines
// come in the order of the inputs, a failing input stops none of the
// others, and a signal ends them all. How many at once the plan chooses is
// checked on the plan itself; the batches below are small enough that it
// paints them side by side at every thread count they use.
#include "TestPictures.h"
#include "ToolRun.h"
#include "ToolTerminal.h"

#include "cli/BatchPlan.h"
#include "cli/Render.h"
#include "cli/StyleLibrary.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <thread>

#include <png.h>

namespace {

unsigned Pattern(int x, int y, int c)
{
    return static_cast<unsigned>(x * 9 + y * 4 + c * 60) & 0xFF;
}

unsigned Noise(int x, int y, int c)
{
    return static_cast<unsigned>((x * 7919 + y * 104729 + c * 31) * 2654435761u >> 24);
}

// A BMP file of a header alone that declares width x height pixels: what
// the plan reads of a file is its header.
void WriteBmpHeaderDeclaring(const std::string& path, std::uint32_t width, std::uint32_t height)
{
    std::string bytes(54, '\0');
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54 + width * height * 3);
    put(10, 54);
    put(14, 40);
    put(18, width);
    put(22, height);
    bytes[26] = 1;   // planes
    bytes[28] = 24;  // bits a pixel
    WriteFile(path, bytes);
}

// Inputs of every format the tool reads, of different sizes, and the
// sample photograph.
std::vector<std::string> MakeSmallInputs(const ToolSandbox& sandbox)
{
    WritePngFile(sandbox.Path("one.png"), 120, 90, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    WriteJpegFile(sandbox.Path("two.jpg"), 100, 70, 3, 3 /* YCbCr */, false, Noise);
    WriteBmpFile(sandbox.Path("three.bmp"), 64, 48, 24, false, Pattern);
    WritePngFile(sandbox.Path("four.png"), 90, 120, PngKind{PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, Noise);
    sandbox.CopyIn(kSamplePhoto, "five.png");
    WriteBmpFile(sandbox.Path("six.bmp"), 200, 150, 32, true, Noise);
    return {"one.png", "two.jpg", "three.bmp", "four.png", "five.png", "six.bmp"};
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Each input painted alone, one thread, into alone-<name>.
void PaintAlone(const ToolSandbox& sandbox, const std::vector<std::string>& style, const std::vector<std::string>& inputs)
{
    for (const std::string& input : inputs) {
        const ToolResult alone = sandbox.Run(Joined(Joined({"apply", "--threads", "1"}, style), {input, "alone-" + input}));
        ASSERT_EQ(alone.status, 0) << input << ": " << alone.errors;
    }
}

bool EndsWithSummary(const ToolResult& run, const std::string& counts)
{
    const std::vector<std::string> lines = run.ErrorLines();
    return !lines.empty()
        && std::regex_match(lines.back(), std::regex("corvelle: painted " + counts + " images in [0-9.]+ s" + "(; .*)?\\."));
}

cli::Job JobFor(const ToolSandbox& sandbox, const std::string& name)
{
    return cli::Job{sandbox.Path(name), sandbox.Path("out-" + name)};
}

}  // namespace

// Small pictures share the threads, one each for a megapixel or less; a
// picture that keeps every thread busy is painted alone; so is a batch whose
// input cannot be looked at before it is read (a pipe). --free-memory is
// shared too. An input that is no picture weighs nothing: it fails at once.
TEST(ToolParallelBatch, ThePlanPaintsSmallPicturesSideBySideAndLargeOnesAlone)
{
    ToolSandbox sandbox;
    WriteBmpHeaderDeclaring(sandbox.Path("small.bmp"), 80, 60);
    WriteBmpHeaderDeclaring(sandbox.Path("three-megapixels.bmp"), 2000, 1500);
    WriteBmpHeaderDeclaring(sandbox.Path("twenty-megapixels.bmp"), 5000, 4000);
    WriteFile(sandbox.Path("no-picture.png"), "not a picture");
    ASSERT_EQ(mkfifo(sandbox.Path("pipe.png").c_str(), 0600), 0);
    cli::Options options;
    options.library = sandbox.InstallLibrary();
    std::unique_ptr<cli::StyleLibrary> library;
    ASSERT_TRUE(cli::StyleLibrary::Open(options.library, library).IsOk());
    std::uint64_t least = 0;
    ASSERT_TRUE(cli::LeastFreeMemory(options, *library, cli::PictureSize{80, 60}, least).IsOk());

    const std::vector<cli::Job> small(20, JobFor(sandbox, "small.bmp"));
    const std::vector<cli::Job> mixed = {JobFor(sandbox, "small.bmp"), JobFor(sandbox, "twenty-megapixels.bmp"),
                                         JobFor(sandbox, "small.bmp")};
    const std::vector<cli::Job> three(4, JobFor(sandbox, "three-megapixels.bmp"));
    const std::vector<cli::Job> withPipe = {JobFor(sandbox, "small.bmp"), JobFor(sandbox, "pipe.png")};
    const std::vector<cli::Job> withNoPicture = {JobFor(sandbox, "small.bmp"), JobFor(sandbox, "no-picture.png"),
                                                 JobFor(sandbox, "small.bmp")};
    const struct {
        const char* name;
        const std::vector<cli::Job>& jobs;
        int threads;
        std::optional<std::uint64_t> freeMemory;
        std::size_t atOnce;
    } cases[] = {
        {"twenty small ones, 8 threads", small, 8, {}, 8},
        {"twenty small ones, 3 threads", small, 3, {}, 3},
        {"twenty small ones, 1 thread", small, 1, {}, 1},
        {"as many as there are", std::vector<cli::Job>(small.begin(), small.begin() + 5), 8, {}, 5},
        {"one large one among them", mixed, 8, {}, 1},
        {"three megapixels, 8 threads", three, 8, {}, 2},
        {"three megapixels, 16 threads", three, 16, {}, 4},
        {"a pipe", withPipe, 8, {}, 1},
        {"no picture", withNoPicture, 8, {}, 3},
        {"free memory for two", small, 8, 2 * least + least / 2, 2},
        {"free memory for one", small, 8, least, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options.freeMemory = c.freeMemory;
        EXPECT_EQ(cli::PicturesAtOnce(options, *library, c.jobs, c.threads), c.atOnce);
    }
}

TEST(ToolParallelBatch, ThreadsAreSharedOutAmongThePicturesAtOnce)
{
    EXPECT_EQ(cli::ThreadShareOf(0, 4, 8), 2);
    EXPECT_EQ(cli::ThreadShareOf(3, 4, 8), 2);
    EXPECT_EQ(cli::ThreadShareOf(0, 3, 8), 3);
    EXPECT_EQ(cli::ThreadShareOf(1, 3, 8), 3);
    EXPECT_EQ(cli::ThreadShareOf(2, 3, 8), 2);
    EXPECT_EQ(cli::ThreadShareOf(5, 6, 6), 1);
}

// The same batch at two thread counts, with a light and a dense style:
// each output is the input painted alone.
TEST(ToolParallelBatch, EachPictureOfABatchPaintedSideBySideHasItsBytesAlone)
{
    ToolSandbox sandbox;
    const std::vector<std::string> inputs = MakeSmallInputs(sandbox);
    const std::vector<std::vector<std::string>> styles = {
        {"--seed", "5"}, {"--style", "Impressionist/Haystacks", "--density", "30000"}};
    for (const std::vector<std::string>& style : styles) {
        SCOPED_TRACE(style[1]);
        PaintAlone(sandbox, style, inputs);
        for (const char* threads : {"3", "8"}) {
            SCOPED_TRACE(threads);
            const std::string folder = std::string("out-") + threads;
            const ToolResult batch =
                sandbox.Run(Joined(Joined({"apply", "--threads", threads, "--out-dir", folder}, style), inputs));
            ASSERT_EQ(batch.status, 0) << batch.errors;
            EXPECT_TRUE(EndsWithSummary(batch, "6 of 6")) << batch.errors;
            for (const std::string& input : inputs)
                EXPECT_EQ(ReadFile(sandbox.Path(folder + "/" + input)), ReadFile(sandbox.Path("alone-" + input)))
                    << input;
        }
    }
}

// The first input, large and slow, ends with a note; the inputs after it
// that fail are told after that note all the same, in their order, and the
// others are painted.
TEST(ToolParallelBatch, AFailingInputInTheMiddleIsToldInItsPlaceAndTheOthersArePainted)
{
    ToolSandbox sandbox;
    WritePngFile(sandbox.Path("slow.png"), 1200, 900, PngKind{PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, Noise);
    std::vector<std::string> inputs = MakeSmallInputs(sandbox);
    WriteFile(sandbox.Path("bad.png"), "not a picture");
    const std::string whole = ReadFile(sandbox.Path("five.png"));
    WriteFile(sandbox.Path("cut.png"), whole.substr(0, whole.size() / 2));
    const std::vector<std::string> batch = {"slow.png", inputs[0], "bad.png", inputs[1], inputs[2],
                                            "cut.png",  inputs[3], inputs[4], inputs[5]};
    const ToolResult run = sandbox.Run(Joined({"apply", "--threads", "4", "--format", "bmp", "--out-dir", "out"}, batch));
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.ErrorLines();
    ASSERT_EQ(lines.size(), 5u) << run.errors;
    EXPECT_EQ(lines[0], "corvelle: note: out/slow.bmp cannot keep the transparency of slow.png; its transparent "
                        "parts are on white.");
    EXPECT_EQ(lines[1], "corvelle: bad.png is not a PNG, JPEG, TIFF, WebP or BMP image.");
    EXPECT_NE(lines[2].find("cut.png"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("four.bmp cannot keep the transparency of four.png"), std::string::npos) << lines[3];
    EXPECT_TRUE(EndsWithSummary(run, "7 of 9")) << run.errors;
    EXPECT_NE(lines[4].find("; 2 failed."), std::string::npos) << lines[4];
    for (const std::string& input : batch) {
        const std::string output = "out/" + input.substr(0, input.rfind('.')) + ".bmp";
        EXPECT_EQ(Exists(sandbox.Path(output)), input != "bad.png" && input != "cut.png") << output;
    }
    ASSERT_EQ(sandbox.Run({"apply", "--threads", "1", "two.jpg", "alone-two.bmp"}).status, 0);
    EXPECT_EQ(ReadFile(sandbox.Path("out/two.bmp")), ReadFile(sandbox.Path("alone-two.bmp")));
}

// A signal in the middle of a batch painted side by side ends every
// painting at once: what is in the folder is whole paintings only, and no
// temporary file is left anywhere.
TEST(ToolParallelBatch, ASignalEndsEveryPictureBeingPaintedAtOnce)
{
    ToolSandbox sandbox;
    std::vector<std::string> arguments = {"apply", "--quiet", "--threads", "4", "--density", "60000", "--out-dir", "out"};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "photo" + std::to_string(i) + ".png";
        WritePngFile(sandbox.Path(name), 800, 600, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Noise);
        arguments.push_back(name);
    }
    const pid_t child = sandbox.Start(arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const auto sent = std::chrono::steady_clock::now();
    kill(child, SIGINT);
    EXPECT_EQ(WaitForExit(child, std::chrono::seconds(10)), 130);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(500));
    if (std::filesystem::exists(sandbox.Path("out"))) {
        for (const auto& entry : std::filesystem::directory_iterator(sandbox.Path("out")))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left: " << entry.path();
    }
    EXPECT_TRUE(sandbox.TemporaryFiles().empty());
}
