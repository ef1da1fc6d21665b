// The painting does not depend on how much memory the machine has: whatever
// band height the free memory gives, every row and every stroke is painted
// the same. Native only, where the free memory the plug-in sees can be set.
#include "engine/EdgeField.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "filterhost/FilterHost.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "tests/support/BandMemory.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>


namespace {

// Every test applies through the entry point on a fresh run.
class ApplyBands : public FreshRunTest {};

struct BandRun {
    filterhost::RgbImage image;
    int firstBandRows;
};

BandRun ApplyWithBands(int rows, const filterhost::RgbImage& picture, const ParameterBlock& block)
{
    platform::SetFreeMemoryOverride(FreeMemoryForBands(rows, block, picture.width, picture.height));
    filterhost::FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    filterhost::RunReport report = host.Run();
    platform::SetFreeMemoryOverride(0);
    EXPECT_EQ(report.result, 0);
    int firstBand = report.requests.size() > 1 ? report.requests[1].bottom - report.requests[1].top : 0;
    return {host.Image(), firstBand};
}

}  // namespace

TEST_F(ApplyBands, ResultDoesNotDependOnTheBandHeight)
{
    // 61 rows: band heights that divide 60 used to leave the last row unpainted.
    const filterhost::RgbImage picture = TestPicture(90, 61);
    for (std::int16_t mixing : {1, 2, 3}) {
        const ParameterBlock block = TestBlock(700, mixing);
        const BandRun whole = ApplyWithBands(1000, picture, block);
        EXPECT_EQ(whole.firstBandRows, 59);
        for (int rows : {1, 2, 3, 4, 5, 6, 10, 12, 20, 30, 60}) {
            SCOPED_TRACE(testing::Message() << "mixing " << mixing << ", bands of " << rows);
            const BandRun banded = ApplyWithBands(rows, picture, block);
            EXPECT_EQ(banded.firstBandRows, rows);
            EXPECT_EQ(banded.image.pixels, whole.image.pixels);
        }
    }
}

TEST_F(ApplyBands, ImageEdgesMeasureTheSameAtEveryBandHeight)
{
    // The edge measure reads rows around each stroke: the first pass asks for
    // them around every band, so no band height changes a stroke.
    const filterhost::RgbImage picture = TestPicture(90, 61);
    struct Case {
        const char* name;
        std::int16_t sizeMode, angleMode, opacityMode;
    } cases[] = {{"angle", 2, kBlockModeImageEdges, 1}, {"all three", 9, 9, 9}};
    for (const Case& c : cases) {
        ParameterBlock block = TestBlock(700);
        block.sizeMode = c.sizeMode;
        block.angleMode = c.angleMode;
        block.opacityMode = c.opacityMode;
        block.opacityValue2 = 40;
        const BandRun whole = ApplyWithBands(1000, picture, block);
        EXPECT_NE(whole.image.pixels, ApplyWithBands(1000, picture, TestBlock(700)).image.pixels);
        for (int rows : {1, 2, 3, 5, 7, 10, 20, 30, 60}) {
            SCOPED_TRACE(testing::Message() << c.name << ", bands of " << rows);
            EXPECT_EQ(ApplyWithBands(rows, picture, block).image.pixels, whole.image.pixels);
        }
    }
}

TEST_F(ApplyBands, OnlyImageEdgesWidenTheFirstPassRequests)
{
    const filterhost::RgbImage picture = TestPicture(90, 61);
    ParameterBlock edges = TestBlock(700);
    edges.angleMode = kBlockModeImageEdges;
    for (const ParameterBlock& block : {TestBlock(700), edges}) {
        platform::SetFreeMemoryOverride(FreeMemoryForBands(20, block, 90, 61));
        filterhost::FilterHost host(PluginEntry());
        host.SetImage(picture);
        host.SetParameters(&block, sizeof(block));
        const filterhost::RunReport report = host.Run();
        platform::SetFreeMemoryOverride(0);
        ASSERT_GT(report.requests.size(), 2u);
        // requests[0] is the editor-less start's; [1] the first band.
        const bool widened = block.angleMode == kBlockModeImageEdges;
        const auto& first = report.requests[1];
        EXPECT_EQ(first.top, 0);
        EXPECT_EQ(first.bottom - first.top, widened ? 20 - EdgeReach(Painting().gEngineValues.edgeRadius) : 20);
        // Bands follow each other, but for the restart of the painting pass
        // and, with a margin, the first pass's overlapping bands.
        int overlaps = 0;
        for (std::size_t i = 2; i < report.requests.size(); ++i)
            overlaps += report.requests[i].top < report.requests[i - 1].bottom ? 1 : 0;
        EXPECT_EQ(overlaps > 1, widened) << overlaps;
    }
}

TEST_F(ApplyBands, TooLittleMemoryStopsWithAMessage)
{
    const filterhost::RgbImage picture = TestPicture(40, 40);
    const ParameterBlock block = TestBlock(100);
    platform::SetFreeMemoryOverride(1000);
    platform::TakeMessages();
    filterhost::FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    EXPECT_EQ(host.Run().result, 1);
    platform::SetFreeMemoryOverride(0);
    EXPECT_EQ(host.Image().pixels, picture.pixels);
    bool told = false;
    for (const platform::MessageRecord& message : platform::TakeMessages())
        told = told || message.text.find("not enough memory to apply Corvelle") != std::string::npos;
    EXPECT_TRUE(told);
}
