// What a host decides, taken to its limits: selections reaching outside the
// image, floating selections whose whole size is empty, a parameters handle
// shorter than a block, the largest filter rectangle the record can
// describe with little free memory, and strokes as large as a style can ask
// for on it. Native only: the free memory the plug-in sees and the memory
// it may allocate are set through the platform's test knobs, and the brush
// image is looked at directly.
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "filterhost/FilterHost.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using filterhost::FilterHost;
using filterhost::HostOptions;

namespace {

constexpr std::int16_t kLargestSide = 32767;
// The plug-in's own allocations in a run of the largest rectangle: far less
// than the image (3 GB), enough for the stroke list and the brush image.
constexpr std::int64_t kRunBudget = std::int64_t{160} * 1024 * 1024;

// Hands the host a parameters handle holding the fixture's bytes.
void SetFixtureParameters(FilterHost& host, const std::string& name)
{
    std::ifstream file(std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/params/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    static const std::uint8_t kNothing = 0;
    host.SetParameters(bytes.empty() ? &kNothing : bytes.data(), bytes.size());
}

bool Told(const char* words)
{
    bool told = false;
    for (const platform::MessageRecord& message : platform::TakeMessages())
        told = told || message.text.find(words) != std::string::npos;
    return told;
}

class HostileHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetEntryPointRun();
        platform::TakeMessages();
    }
    void TearDown() override
    {
        platform::SetFreeMemoryOverride(0);
        platform::SetAllocationBudget(-1);
        platform::TakeMessages();
    }
};

// A host whose record describes the largest rectangle over an image of that
// size; the pixels it delivers come from a small picture (the rest reads as
// black), so only the bands the plug-in asks for are ever made. Every abort
// poll cancels, so a run ends in the first pass, after the first band that
// holds stroke centres.
struct LargestRectangleRun {
    filterhost::RunReport report;
    std::int32_t brushWidth = 0;
    std::int32_t brushHeight = 0;
    double largestStrokeScale = 0.0;  // of size value 99999
};

LargestRectangleRun RunLargestRectangle(const ParameterBlock& block, std::uint64_t freeMemory,
                                        std::int64_t budget = kRunBudget)
{
    FilterHost host(PluginEntry());
    host.SetImage(TestPicture(64, 64));
    host.SetSelection(host::HostRect{0, 0, kLargestSide, kLargestSide});
    host.Record().imageSize = host::Point16{kLargestSide, kLargestSide};
    host.SetParameters(&block, sizeof(block));
    host.SetAbortCheck([] { return true; });
    LargestRectangleRun run;
    host.OnContinue([&run](int call) {
        PaintingContext& painting = Painting();
        if (call == 0 && painting.gBrushImage) {
            run.brushWidth = painting.gBrushImage->width;
            run.brushHeight = painting.gBrushImage->height;
            run.largestStrokeScale = StrokeScaleForSize(painting, 99999);
        }
    });
    platform::SetFreeMemoryOverride(freeMemory);
    platform::SetAllocationBudget(budget);
    run.report = host.Run();
    platform::SetAllocationBudget(-1);
    platform::SetFreeMemoryOverride(0);
    return run;
}

// A block with a few thousand strokes on the largest rectangle.
ParameterBlock LargestRectangleBlock()
{
    ParameterBlock block = TestBlock(0);
    block.strokeCount = CountFromDensity(std::uint32_t{kLargestSide} * kLargestSide, 10);
    return block;
}

// The same with strokes as large as a style can ask for.
ParameterBlock LargestStrokesBlock()
{
    ParameterBlock block = LargestRectangleBlock();
    block.sizeMode = 1;
    block.sizeValue1 = block.sizeValue2 = 99999;
    return block;
}

std::uint64_t NeedForLargestRectangle(const ParameterBlock& block)
{
    const std::uint32_t area = std::uint32_t{kLargestSide} * kLargestSide;
    return static_cast<std::uint64_t>(EstimateMemory(DensityFromCount(area, block.strokeCount),
                                                     ActiveStrokes::Included, kLargestSide, kLargestSide));
}

// Free memory for the stroke list and eight rows of the rectangle.
std::uint64_t MemoryForEightRows(const ParameterBlock& block)
{
    return NeedForLargestRectangle(block) + static_cast<std::uint64_t>(std::ceil(8 / 0.6)) * 3u * kLargestSide;
}

}  // namespace

TEST_F(HostileHostTest, SelectionsAndWholeSizesOutsideTheImageEndNormally)
{
    // The first case is a fuzzer find (apply-style-density-timeout): a
    // selection far larger than the image made the library's default style
    // ask for a density of millions, and the run for hours.
    struct Case {
        const char* name;
        int width, height;
        host::HostRect selection;
        FilterHost::Dialog dialog;
        bool floating;
        host::Point16 wholeSize;
    } cases[] = {
        {"apply-style-density-timeout", 4, 9, {-14, 63, 42, 126}, FilterHost::Dialog::Shown, false, {0, 0}},
        {"selection left of the image", 40, 30, {0, -60, 30, -20}, FilterHost::Dialog::Hidden, false, {0, 0}},
        {"selection below the image", 40, 30, {100, 0, 140, 40}, FilterHost::Dialog::Shown, false, {0, 0}},
        {"floating with no whole size", 40, 30, {0, 0, 30, 40}, FilterHost::Dialog::Hidden, true, {0, 0}},
        {"floating with a negative whole size", 40, 30, {0, 0, 30, 40}, FilterHost::Dialog::Shown, true, {-5, -9}},
        {"floating with a one-pixel whole", 40, 30, {0, 0, 30, 40}, FilterHost::Dialog::Hidden, true, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options;
        options.isFloating = c.floating;
        options.wholeSize = c.wholeSize;
        FilterHost host(PluginEntry(), options);
        host.SetImage(TestPicture(c.width, c.height));
        host.SetSelection(c.selection);
        SetFixtureParameters(host, "empty-block.bin");
        const filterhost::RunReport report = host.Run(c.dialog);
        EXPECT_EQ(report.result, 0);
        EXPECT_LT(report.continueCalls, 1000);
    }
}

TEST_F(HostileHostTest, AHandleShorterThanTheBlockIsReadNoFurther)
{
    // A fuzzer find (apply-short-handle): a parameters handle of 0 bytes was
    // read as 864. Its size now comes from the host's handle suite; the rest
    // is the defaults, which paint as no parameters do.
    filterhost::RgbImage unparameterised;
    {
        FilterHost host(PluginEntry());
        host.SetImage(TestPicture(40, 30));
        ASSERT_EQ(host.Run().result, 0);
        unparameterised = host.Image();
    }
    for (const bool withoutData : {false, true}) {
        SCOPED_TRACE(withoutData ? "a handle without data" : "a handle of 0 bytes");
        FilterHost host(PluginEntry());
        host.SetImage(TestPicture(40, 30));
        SetFixtureParameters(host, "empty-block.bin");
        char* data = *host.Parameters();
        if (withoutData)
            *host.Parameters() = nullptr;
        EXPECT_EQ(host.Run().result, 0);
        EXPECT_EQ(host.Image().pixels, unparameterised.pixels);
        *host.Parameters() = data;  // for the host to let go of
    }
}

TEST_F(HostileHostTest, TheLargestRectangleWithLittleMemoryIsPaintedInBands)
{
    // Memory for the stroke list and eight rows of the rectangle: the first
    // band is eight rows high, and nothing image-sized is ever allocated
    // (the plug-in may allocate far less than the image holds).
    const ParameterBlock block = LargestRectangleBlock();
    const LargestRectangleRun run = RunLargestRectangle(block, MemoryForEightRows(block));
    EXPECT_EQ(run.report.result, 1) << "cancelled in the first pass, not stopped for memory";
    EXPECT_FALSE(Told("memory"));
    ASSERT_GE(run.report.requests.size(), 3u);
    EXPECT_EQ(run.report.requests[1].bottom - run.report.requests[1].top, 8);
    EXPECT_EQ(run.report.requests[1].right - run.report.requests[1].left, kLargestSide);
}

TEST_F(HostileHostTest, TheLargestRectangleWithTooLittleMemoryIsRefused)
{
    const ParameterBlock block = LargestRectangleBlock();
    const LargestRectangleRun run =
        RunLargestRectangle(block, NeedForLargestRectangle(block) - 1);
    EXPECT_EQ(run.report.result, 1);
    EXPECT_TRUE(Told("There is not enough memory to apply Corvelle."));
    EXPECT_EQ(run.report.continueCalls, 1) << "no band was asked for";
}

TEST_F(HostileHostTest, TheLargestStrokesOnTheLargestImageKeepTheBrushImageBounded)
{
    // Size 99999 asks for strokes covering half of 32767 x 32767 pixels,
    // 23170 pixels wide: the brush image stops at 8192 on its longer side,
    // keeps its proportions, and is drawn scaled up to the strokes' width;
    // the run goes on within its budget.
    const ParameterBlock block = LargestStrokesBlock();
    const LargestRectangleRun run = RunLargestRectangle(block, MemoryForEightRows(block));
    EXPECT_EQ(run.report.result, 1) << "cancelled in the first pass, not stopped for memory";
    EXPECT_FALSE(Told("memory"));
    EXPECT_EQ(std::max(run.brushWidth, run.brushHeight), 8192);
    EXPECT_GT(std::min(run.brushWidth, run.brushHeight), 4096);
    const double strokeWidth = std::sqrt(double{kLargestSide} * kLargestSide * 0.5) + 0.5;
    EXPECT_DOUBLE_EQ(run.largestStrokeScale * run.brushWidth, strokeWidth);
}

TEST_F(HostileHostTest, ABrushImageThatCannotBeMadeStopsTheRun)
{
    // Without the dialog the style's brush is installed at start; when its
    // image cannot be had (here 64 MB beyond a 32 MB budget) the run used
    // to paint nothing and report success. It stops with -108 and tells
    // why, as an apply from the dialog does.
    const ParameterBlock block = LargestStrokesBlock();
    const LargestRectangleRun run =
        RunLargestRectangle(block, MemoryForEightRows(block), std::int64_t{32} * 1024 * 1024);
    EXPECT_EQ(run.report.result, -108);
    EXPECT_TRUE(Told("Could not create the brush image."));
    EXPECT_EQ(run.report.continueCalls, 1) << "no band was asked for";
}
