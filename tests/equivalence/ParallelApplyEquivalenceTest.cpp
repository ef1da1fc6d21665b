// Every core, the same bytes: whole applies through the entry point, in
// every mixing rule, with both layerings, on the whole image and on a
// selection, in the bands the memory gives and in bands of a few rows, and
// the preview of a dense style, each painted by 1, 2, 3, 7 and 16 threads.
// Every thread count must give the case's checksum, written here as a
// constant, so the native build and both Windows builds paint the same
// bytes however many workers share the rows.
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/PreviewPainter.h"
#include "engine/StrokeList.h"
#include "filterhost/FilterHost.h"
#include "host/run/EntryPoint.h"
#include "host/run/PluginRun.h"
#include "platform/Platform.h"
#include "tests/support/BandMemory.h"
#include "tests/support/TestImages.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t kThreadCounts[] = {1, 2, 3, 7, 16};

constexpr int kWidth = 150;
constexpr int kHeight = 104;
constexpr int kWholeBands = 0;  // the bands the memory gives: two
constexpr int kSmallBands = 3;

enum class Area { WholeImage, Selection };

struct ApplyCase {
    std::int16_t mixing;    // block value: 1 Blend .. 5 Diff
    std::int16_t layering;  // block value: 1 random, 2 ordered
    Area area;
    int bandRows;
    std::uint32_t checksum;
    bool followsEdges = false;  // angle, size and opacity follow the image's edges
};

constexpr ApplyCase kApplyCases[] = {
    {1, 1, Area::WholeImage, kWholeBands, 1283784199u},
    {2, 1, Area::WholeImage, kWholeBands, 3862627529u},
    {3, 1, Area::WholeImage, kWholeBands, 825511838u},
    {4, 1, Area::WholeImage, kWholeBands, 2310327183u},
    {5, 1, Area::WholeImage, kWholeBands, 1997711172u},
    {1, 2, Area::WholeImage, kWholeBands, 2218350662u},
    {2, 2, Area::WholeImage, kWholeBands, 1553177209u},
    {3, 2, Area::WholeImage, kWholeBands, 1608772997u},
    {4, 2, Area::WholeImage, kWholeBands, 2310327183u},
    {5, 2, Area::WholeImage, kWholeBands, 1997711172u},
    {1, 1, Area::Selection, kWholeBands, 1263185113u},
    {2, 2, Area::Selection, kWholeBands, 2752008434u},
    {3, 1, Area::Selection, kSmallBands, 3450720445u},
    {1, 1, Area::WholeImage, kSmallBands, 1283784199u},
    {2, 1, Area::WholeImage, kSmallBands, 3862627529u},
    {3, 2, Area::WholeImage, kSmallBands, 1608772997u},
    {4, 2, Area::Selection, kSmallBands, 4255785493u},
    {5, 1, Area::WholeImage, kSmallBands, 1997711172u},
    {1, 1, Area::WholeImage, kWholeBands, 1442808254u, true},
    {1, 1, Area::WholeImage, kSmallBands, 1442808254u, true},
    {3, 2, Area::Selection, kSmallBands, 2698913213u, true},
};

// Large, overlapping strokes, so that every row's order shows.
ParameterBlock DenseBlock(std::int16_t mixing, std::int16_t layering)
{
    ParameterBlock block = TestBlock(1400, mixing);
    block.layering = layering;
    block.sizeValue1 = 2000;
    block.sizeValue2 = 9000;
    return block;
}

std::uint32_t ApplyChecksum(const ApplyCase& c, std::int32_t threads)
{
    const filterhost::RgbImage picture = TestPicture(kWidth, kHeight);
    ParameterBlock block = DenseBlock(c.mixing, c.layering);
    if (c.followsEdges) {
        block.angleMode = block.sizeMode = block.opacityMode = kBlockModeImageEdges;
        block.opacityValue1 = 60;
        block.opacityValue2 = 100;
    }
    EntryPointRun().SetPaintingThreads(threads);
    if (c.bandRows != kWholeBands)
        platform::SetFreeMemoryOverride(FreeMemoryForBands(c.bandRows, block, kWidth, kHeight));
    filterhost::FilterHost host(&ENTRYPOINT);
    host.SetImage(picture);
    if (c.area == Area::Selection)
        host.SetSelection(host::HostRect{13, 21, kHeight - 9, kWidth - 30});
    host.SetParameters(&block, sizeof(block));
    const filterhost::RunReport report = host.Run();
    platform::SetFreeMemoryOverride(0);
    EntryPointRun().SetPaintingThreads(0);
    EXPECT_EQ(report.result, 0);
    return Checksum(host.Image());
}

// A preview dense enough to be shared out among the workers: the whole
// 300 x 300 image is the filter area, the region a square of 140 to the
// right of its middle.
struct PreviewCase {
    std::int16_t mixing;
    std::int16_t layering;
    std::uint64_t checksum;
};

constexpr PreviewCase kPreviewCases[] = {
    {1, 1, 0x345bfc40f27deb43ull},
    {2, 2, 0xc1e2c6e88f6cd0fdull},
    {3, 1, 0xdcae5fa19a43438dull},
};

constexpr std::int16_t kPreviewSide = 140;
constexpr std::int16_t kFilterSide = 300;

std::uint64_t PreviewChecksum(PaintingContext& painting, const PreviewCase& c, std::int32_t threads)
{
    ParameterBlock block = DenseBlock(c.mixing, c.layering);
    block.strokeCount = 30000;
    block.sizeValue2 = 14000;
    painting.gParams = block;
    painting.gParams.density = DensityFromCount(kFilterSide * kFilterSide, block.strokeCount);
    std::vector<std::uint8_t> before(static_cast<std::size_t>(kPreviewSide) * kPreviewSide * 4);
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = static_cast<std::uint8_t>(i * 7 + i / 560);
    std::vector<std::uint8_t> after(before.size(), 0);
    const PreviewPixels beforePixels{before.data(), kPreviewSide * 4, kPreviewSide, kPreviewSide};
    const PreviewPixels afterPixels{after.data(), kPreviewSide * 4, kPreviewSide, kPreviewSide};
    const QDRect region{80, 150, 80 + kPreviewSide, 150 + kPreviewSide};
    const PreviewTarget target{region, QDRect{0, 0, kFilterSide, kFilterSide}, PollRate::Rarely, nullptr, 0, threads};
    EXPECT_EQ(PaintPreview(painting, beforePixels, afterPixels, target), 0);
    ReleaseStrokes(painting.gStrokes);
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::uint8_t byte : after)
        hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

}  // namespace

TEST(ParallelEquivalence, PreviewsPaintTheSameBytesWithAnyNumberOfThreads)
{
    PaintingContext painting;
    rastertesting::ScopedBrush brush(painting, 48, 40, [](int column, int row) {
        const int dx = column - 24, dy = row - 20;
        return static_cast<std::uint8_t>(dx * dx + dy * dy > 400 ? 0 : 255 - (dx * dx + dy * dy) / 2);
    });
    painting.gBrushImageRun = BrushImageRun{kFilterSide * kFilterSide, BrushImageUse::Rendering};
    double width = 0, height = 0;
    BrushImageTargetSize(painting, width, height, 0);  // records the image's area for the strokes' scales
    for (const PreviewCase& c : kPreviewCases)
        for (std::int32_t threads : kThreadCounts) {
            const std::uint64_t checksum = PreviewChecksum(painting, c, threads);
            EXPECT_EQ(checksum, c.checksum) << "mixing " << c.mixing << ", layering " << c.layering << ", "
                                            << threads << " threads: 0x" << std::hex << checksum << "ull"
                                            << std::dec;
        }
}

TEST(ParallelEquivalence, AppliesPaintTheSameBytesWithAnyNumberOfThreads)
{
    for (const ApplyCase& c : kApplyCases) {
        for (std::int32_t threads : kThreadCounts) {
            const std::uint32_t checksum = ApplyChecksum(c, threads);
            EXPECT_EQ(checksum, c.checksum) << "mixing " << c.mixing << ", layering " << c.layering
                                            << (c.area == Area::Selection ? ", a selection" : ", the whole image")
                                            << (c.followsEdges ? ", following the edges" : "")
                                            << ", bands of " << c.bandRows << ", " << threads << " threads: "
                                            << checksum << "u";
        }
    }
}
