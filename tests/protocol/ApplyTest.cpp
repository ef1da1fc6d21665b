// Applying a style through the entry point as a host does, natively and, under
// Wine, through both plug-in modules: the same image and block must give the
// same bytes everywhere.
#include "filterhost/FilterHost.h"
#include "tests/support/MessageWatcher.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>

using filterhost::FilterHost;
using filterhost::RgbImage;

namespace {

RgbImage Apply(const RgbImage& picture, const ParameterBlock& block, filterhost::RunReport* report = nullptr)
{
    FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    filterhost::RunReport run = host.Run();
    EXPECT_EQ(run.result, 0);
    if (report)
        *report = run;
    return host.Image();
}

}  // namespace

TEST(Apply, PaintsTheSameBytesOnEveryBuild)
{
    // The constants were taken from the native build; the Windows modules must
    // reproduce them exactly.
    struct Case {
        const char* name;
        std::int16_t mixing;
        std::uint32_t checksum;
    } cases[] = {
        {"blend", 1, 3374228316u},
        {"over", 2, 1219125640u},
        {"under", 3, 2149923021u},
        {"sum", 4, 1370087170u},
        {"diff", 5, 2497365724u},
    };
    const RgbImage picture = TestPicture(160, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage painted = Apply(picture, TestBlock(900, c.mixing));
        EXPECT_NE(painted.pixels, picture.pixels) << "strokes were painted";
        EXPECT_EQ(Checksum(painted), c.checksum);
    }
}

TEST(Apply, PaintsImageEdgesTheSameBytesOnEveryBuild)
{
    // Strokes that follow the picture's edges in angle, size and opacity.
    ParameterBlock block = TestBlock(900);
    block.angleMode = block.sizeMode = block.opacityMode = 9;
    block.angleValue1 = 30;
    block.angleValue2 = 0;
    block.sizeValue1 = 2500;
    block.sizeValue2 = 700;
    block.opacityValue1 = 60;
    block.opacityValue2 = 100;
    const RgbImage picture = TestPicture(160, 120);
    RgbImage painted = Apply(picture, block);
    EXPECT_NE(Checksum(painted), Checksum(Apply(picture, TestBlock(900)))) << "the edges change the strokes";
    EXPECT_EQ(Checksum(painted), 1863965013u);
}

TEST(Apply, DensityZeroGivesTheInputBackOrTheBackground)
{
    const RgbImage picture = TestPicture(40, 30);
    ParameterBlock block = TestBlock(0);
    EXPECT_EQ(Apply(picture, block).pixels, picture.pixels);

    block.paintOnBackground = 1;
    block.backgroundColor[0] = 10 * 257;
    block.backgroundColor[1] = 20 * 257;
    block.backgroundColor[2] = 30 * 257;
    RgbImage field = Apply(picture, block);
    for (int i = 0; i < field.width * field.height; ++i) {
        ASSERT_EQ(field.pixels[i * 3 + 0], 10);
        ASSERT_EQ(field.pixels[i * 3 + 1], 20);
        ASSERT_EQ(field.pixels[i * 3 + 2], 30);
    }
}

TEST(Apply, AShortImageUsesBandsOfHeightLessTwo)
{
    // With ample memory a band would hold every row; it is cut to H - 2, so
    // a 10-row image is painted in two bands.
    filterhost::RunReport report;
    Apply(TestPicture(50, 10), TestBlock(30), &report);
    // Request 0 is the row start asks for; the bands follow.
    ASSERT_GE(report.requests.size(), 3u);
    EXPECT_EQ(report.requests[1].bottom - report.requests[1].top, 8);
    std::size_t paintingStart = 0;
    for (std::size_t i = 1; i < report.requests.size(); ++i)
        if (report.requests[i].top == 0)
            paintingStart = i;
    EXPECT_EQ(report.requests.size() - paintingStart, 2u) << "the painting pass asks for two bands";
    EXPECT_EQ(report.requests.back().bottom, 10);
}

TEST(Apply, StrokesAboveTheSelectionPaintItsFirstRow)
{
    // Large strokes centred near the top reach above row 0: they are painted
    // from the first row of the selection on.
    const RgbImage picture = TestPicture(120, 90);
    ParameterBlock block = TestBlock(60);
    block.sizeMode = 1;
    block.sizeValue1 = 20000;
    block.sizeVariation = 0;
    block.useStrokeColor = 1;
    block.strokeColor[0] = 65535;
    block.strokeColor[1] = block.strokeColor[2] = 0;
    FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetSelection(host::HostRect{30, 10, 80, 110});
    host.SetParameters(&block, sizeof(block));
    ASSERT_EQ(host.Run().result, 0);
    int changed = 0;
    for (int x = 10; x < 110; ++x)
        changed += std::memcmp(host.Image().Pixel(x, 30), picture.Pixel(x, 30), 3) != 0;
    EXPECT_GT(changed, 40) << "strokes whose boxes start above the selection paint its first row";
    EXPECT_EQ(std::memcmp(host.Image().Pixel(5, 29), picture.Pixel(5, 29), 3), 0) << "outside the selection";
}

TEST(Apply, CancelInTheFirstPassLeavesTheImageUntouched)
{
    const RgbImage picture = TestPicture(64, 64);
    const ParameterBlock block = TestBlock(400);
    FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    host.CancelAfterProgress(5);
    EXPECT_EQ(host.Run().result, 1);
    EXPECT_EQ(host.Image().pixels, picture.pixels);
}

TEST(Apply, SelectionsAreRefusedOrLockTheMarquee)
{
    struct Case {
        const char* name;
        int width, height;
        FilterHost::Dialog dialog;
        const char* start;  // the beginning of the expected message, or null
        std::int16_t result;
    } cases[] = {
        {"3 by 100", 3, 100, FilterHost::Dialog::Hidden, "You cannot use selections less than 4 by 4", 1},
        {"15 by 100", 15, 100, FilterHost::Dialog::Shown, "You cannot move the preview marquee on selections less", 0},
        {"300 by 20", 300, 20, FilterHost::Dialog::Shown, "You cannot move the preview marquee on selections with", 0},
        {"280 by 20", 280, 20, FilterHost::Dialog::Shown, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageWatcher watcher;
        FilterHost host(PluginEntry());
        host.SetImage(TestPicture(320, 120));
        host.SetSelection(host::HostRect{0, 0, static_cast<std::int16_t>(c.height), static_cast<std::int16_t>(c.width)});
        if (c.dialog == FilterHost::Dialog::Shown) {
            ASSERT_EQ(host.Call(host::kSelectorParameters), 0);
        }
        ASSERT_EQ(host.Call(host::kSelectorPrepare), 0);
        EXPECT_EQ(host.Call(host::kSelectorStart), c.result);
        host.Call(host::kSelectorFinish);
        std::vector<SeenMessage> seen = watcher.Take();
        if (!c.start) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Corvelle");
        EXPECT_EQ(seen[0].text.rfind(c.start, 0), 0u) << seen[0].text;
    }
}

TEST(Apply, AFilterRectangleEmptiedAfterStartStopsTheApply)
{
    // A host that narrows the filter rectangle to nothing between start and
    // the first band: the apply stops with its message, nothing is painted.
    const RgbImage picture = TestPicture(40, 30);
    const ParameterBlock block = TestBlock(100);
    MessageWatcher watcher;
    FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    host.OnContinue([&host](int call) {
        if (call == 0)
            host.Record().filterRect.right = host.Record().filterRect.left;
    });
    EXPECT_EQ(host.Run().result, 1);
    EXPECT_EQ(host.Image().pixels, picture.pixels);
    std::vector<SeenMessage> seen = watcher.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("There is not enough memory to apply Corvelle"), std::string::npos) << seen[0].text;
}
