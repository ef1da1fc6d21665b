// The entry point as a host drives it: selectors, the data slot, prepare's
// buffer space, the about box and the start checks. The same suite runs
// natively against the linked-in entry point and under Wine against the
// real plug-in modules.
#include "filterhost/FilterHost.h"
#include "host/memory/Result.h"
#include "tests/support/ExpectedResources.h"
#include "tests/support/MessageWatcher.h"
#include "tests/support/PluginEntry.h"

#include <gtest/gtest.h>

using filterhost::FilterHost;
using filterhost::HostOptions;
using filterhost::RgbImage;
using filterhost::SuiteState;

namespace {

// Red grows from left to right and green from top to bottom, each scaled to end at 255, while blue
// wraps after 255. With a width of 200, x = 100 gives 100 * 255 / 199 = 128. A side of one pixel
// divides by 1 instead of 0 and gives 0.
RgbImage Gradient(int width, int height)
{
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<std::uint8_t>((x + y) & 0xFF);
        }
    return image;
}

}  // namespace

// The slot must be filled by the first call even though its selector is refused, and the second
// refused call must leave the same value there instead of allocating again.
TEST(EntryPoint, UnknownSelectorsKeepTheDataSlot)
{
    FilterHost host(PluginEntry());
    host.SetImage(Gradient(32, 32));
    EXPECT_EQ(host.Call(6), ToHostResult(Result::kUnknownSelector));
    std::intptr_t slot = host.DataSlot();
    EXPECT_NE(slot, 0) << "the first call allocates the data slot";
    EXPECT_EQ(host.Call(-1), ToHostResult(Result::kUnknownSelector));
    EXPECT_EQ(host.DataSlot(), slot);
}

TEST(EntryPoint, AboutShowsTheBoxAndReturnsOnceDismissed)
{
    MessageWatcher watcher;
    // No image is set, so the about call has to work without one.
    FilterHost host(PluginEntry());
    EXPECT_EQ(host.CallAbout(), 0);
    EXPECT_NE(host.DataSlot(), 0) << "the about call allocates the data slot too";
}

TEST(EntryPoint, PrepareAsksForTheMinimumWhenTheHostHasSuites)
{
    FilterHost host(PluginEntry());
    host.SetImage(Gradient(200, 100));
    // Prepare is called alone, so the record still holds the figure prepare wrote when it is read.
    EXPECT_EQ(host.Call(host::kSelectorPrepare), 0);
    EXPECT_EQ(host.Record().bufferSpace, 1560576);
}

TEST(EntryPoint, PrepareAsksForMoreWithoutUsableSuites)
{
    // In each case neither suite can be used: one that is too new counts the same as an absent
    // one.
    struct Case {
        const char* name;
        SuiteState buffer;
        SuiteState handle;
    } cases[] = {
        {"both absent", SuiteState::Absent, SuiteState::Absent},
        {"buffer suite version 3, no handle suite", SuiteState::TooNew, SuiteState::Absent},
        {"handle suite too new, no buffer suite", SuiteState::Absent, SuiteState::TooNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options;
        options.bufferSuite = c.buffer;
        options.handleSuite = c.handle;
        // A host that offers little memory: the figure falls back to the
        // machine's free memory, which is well above the minimum here.
        options.maxSpace = 0;
        FilterHost host(PluginEntry(), options);
        host.SetImage(Gradient(200, 100));
        EXPECT_EQ(host.Call(host::kSelectorPrepare), 0);
        // Read as unsigned because a large figure turns negative in 32 signed bits: 3000000000
        // would be held as -1294967296 and fail the comparison.
        EXPECT_GT(static_cast<std::uint32_t>(host.Record().bufferSpace), 1560576u);
    }
}

TEST(EntryPoint, StartRefusesSelectionsUnderFourByFour)
{
    MessageWatcher watcher;
    FilterHost host(PluginEntry());
    host.SetImage(Gradient(100, 100));
    // The order is top, left, bottom, right, so the width is 13 - 10 = 3 and the height 100 - 10 =
    // 90. The width alone is enough for the refusal.
    host.SetSelection(host::HostRect{10, 10, 110 - 10, 13});  // 3 wide, 90 high
    filterhost::RunReport report = host.Run();
    EXPECT_EQ(report.result, 1);
    // No continue call means that start itself refused, before a band was requested.
    EXPECT_EQ(report.continueCalls, 0);
    std::vector<SeenMessage> seen = watcher.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Corvelle");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // leaves the rest of the text free.
    EXPECT_EQ(seen[0].text.rfind("You cannot use selections less than 4 by 4 pixels.", 0), 0u);
}

TEST(EntryPoint, StartRefusesImagesThatAreNotRgb)
{
    HostOptions options;
    // The pixels stay RGB; just the mode the host declares differs, and that alone must bring the
    // error.
    options.imageMode = host::kModeGrayScale;
    FilterHost host(PluginEntry(), options);
    host.SetImage(Gradient(40, 40));
    EXPECT_EQ(host.Run().result, ToHostResult(Result::kWrongImageMode));
}

TEST(EntryPoint, ARunWithoutParametersCompletes)
{
    // SetParameters is left out on purpose: the run has to manage without a block from the host.
    FilterHost host(PluginEntry());
    host.SetImage(Gradient(40, 30));
    filterhost::RunReport report = host.Run();
    EXPECT_EQ(report.result, 0);
    EXPECT_GE(report.continueCalls, 1);
}

TEST(ModuleResources, PropertyListAndDescriptionAreExact)
{
    if (!ThroughModule())
        GTEST_SKIP() << "the resources are checked in the modules under Wine";
    // The expected key follows the pointer size this test is built with, so the 32-bit and 64-bit
    // builds each compare against their own property list.
    std::string key = sizeof(void*) == 8 ? "4668" : "68xw";
    EXPECT_EQ(PluginResource("PIPL", 16000), ExpectedPropertyList(key));
    EXPECT_EQ(PluginResource("FLTD", 1), ExpectedDescription());
}
