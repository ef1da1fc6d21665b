// The band renderer's engine side, driven as the run drives it: the first
// step, the first pass, the painting order and the painting pass over the
// host's buffers. Its workers paint a band alike however many there are and
// however the band is cut; a stop from the host ends the painting between
// strokes; and the workers' memory is set aside before any pixel changes.
#include "engine/BandRenderer.h"

#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/StrokeList.h"
#include "platform/Platform.h"
#include "tests/support/TestImages.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t kWidth = 120;
constexpr std::int32_t kHeight = 90;

// The host's two buffers of a band, rows packed.
struct Buffers {
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> output;
};

// Counts the callbacks; the host says stop from its `stopAt`-th poll on.
struct HostCalls {
    int polls = 0;
    int stopAt = 0;  // 0: never
    int pollsAfterStop = 0;
    int progressAfterStop = 0;
};
HostCalls gHost;

host::HostBoolean Abort()
{
    if (gHost.stopAt > 0 && gHost.polls >= gHost.stopAt) {
        ++gHost.pollsAfterStop;
        return 1;
    }
    return ++gHost.polls == gHost.stopAt ? 1 : 0;
}

void Progress(std::int32_t, std::int32_t)
{
    if (gHost.stopAt > 0 && gHost.polls >= gHost.stopAt)
        ++gHost.progressAfterStop;
}

// Every test paints in a painting of its own.
class BandRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        mPainting.gBrushImageRun = BrushImageRun{kWidth * kHeight, BrushImageUse::Rendering};
        double width = 0, height = 0;
        BrushImageTargetSize(mPainting, width, height, 0);  // records the area for the strokes' scales
        mPainting.gParams = TestBlock(2500);
        mPainting.gParams.sizeValue2 = 9000;
        mPainting.gParams.density = DensityFromCount(kWidth * kHeight, mPainting.gParams.strokeCount);
        gHost = HostCalls{};
    }
    void TearDown() override
    {
        ReleaseApply(mPainting);
        platform::SetAllocationBudget(-1);
    }

    static BandDescriptor Band(std::vector<std::uint8_t>& pixels, std::int32_t top, std::int32_t bottom)
    {
        return DescribeBand(top, bottom, pixels.data() + static_cast<std::size_t>(top) * kWidth * 3, kWidth * 3,
                            kWidth, 0);
    }

    // Start, first pass over the whole image, painting order. Returns the
    // result of the painting order's step.
    std::int16_t Prepare(std::int32_t threads, Buffers& buffers)
    {
        const filterhost::RgbImage picture = TestPicture(kWidth, kHeight);
        buffers.input = picture.pixels;
        buffers.output.assign(picture.pixels.size(), 0xCD);
        EXPECT_EQ(StartApply(mPainting, kWidth, kHeight, mPainting.gParams.density, threads).outcome,
                  ApplyStartOutcome::Started);
        mPainting.gApply.firstBand = host::HostRect{0, 0, kHeight, kWidth};
        EXPECT_EQ(ScanBand(mPainting, Band(buffers.input, 0, kHeight), Area(), kWidth, kHeight, Callbacks()).result, 0);
        mPainting.gApply.firstPassPending = false;
        return EndFirstPass(mPainting, Area(), Callbacks());
    }

    // Paints the prepared apply in bands cut at `cuts`; the output.
    std::vector<std::uint8_t> Paint(std::int32_t threads, const std::vector<std::int32_t>& cuts)
    {
        Buffers buffers;
        EXPECT_EQ(Prepare(threads, buffers), 0);
        std::int32_t top = 0;
        for (std::int32_t bottom : cuts) {
            EXPECT_EQ(PaintBand(mPainting, Band(buffers.input, top, bottom), Band(buffers.output, top, bottom), Area(),
                                Callbacks()),
                      0);
            top = bottom;
        }
        ReleaseApply(mPainting);
        return buffers.output;
    }

    static QDRect Area() { return QDRect{0, 0, kHeight, kWidth}; }
    static HostCallbacks Callbacks() { return HostCallbacks{&Abort, &Progress}; }

    PaintingContext mPainting;

private:
    rastertesting::ScopedBrush mBrush{mPainting, 40, 30, [](int column, int row) {
        return static_cast<std::uint8_t>((column - 20) * (column - 20) + (row - 15) * (row - 15) < 200 ? 220 : 0);
    }};
};

}  // namespace

TEST_F(BandRendererTest, WorkersPaintABandAlikeHoweverManyAndHoweverItIsCut)
{
    const std::vector<std::uint8_t> one = Paint(1, {kHeight});
    const struct {
        std::int32_t threads;
        std::vector<std::int32_t> cuts;
    } cases[] = {
        {2, {kHeight}}, {5, {kHeight}}, {16, {kHeight}}, {3, {1, 2, 40, 41, kHeight}}, {16, {7, 14, 88, kHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.cuts.size() << " bands");
        EXPECT_EQ(Paint(c.threads, c.cuts), one);
    }
}

TEST_F(BandRendererTest, AStopFromTheHostEndsThePaintingBetweenStrokes)
{
    for (std::int32_t threads : {1, 8}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        Buffers buffers;
        ASSERT_EQ(Prepare(threads, buffers), 0);
        gHost = HostCalls{0, 1};
        EXPECT_EQ(PaintBand(mPainting, Band(buffers.input, 0, kHeight), Band(buffers.output, 0, kHeight), Area(),
                            Callbacks()),
                  1);
        EXPECT_EQ(gHost.pollsAfterStop, 0);
        EXPECT_EQ(gHost.progressAfterStop, 0);
        ReleaseApply(mPainting);
        gHost = HostCalls{};
    }
}

TEST_F(BandRendererTest, SetsAsideTheWorkersMemoryBeforeAnyPixelChanges)
{
    Buffers buffers;
    const filterhost::RgbImage picture = TestPicture(kWidth, kHeight);
    ASSERT_EQ(StartApply(mPainting, kWidth, kHeight, mPainting.gParams.density, 4).outcome,
              ApplyStartOutcome::Started);
    mPainting.gApply.firstBand = host::HostRect{0, 0, kHeight, kWidth};
    buffers.input = picture.pixels;
    ASSERT_EQ(ScanBand(mPainting, Band(buffers.input, 0, kHeight), Area(), kWidth, kHeight, Callbacks()).result, 0);
    platform::SetAllocationBudget(0);
    EXPECT_EQ(EndFirstPass(mPainting, Area(), Callbacks()), -108);
    EXPECT_EQ(buffers.input, picture.pixels);
}
