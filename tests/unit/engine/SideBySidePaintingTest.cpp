// Two paintings side by side in one process: two styles, each in a painting
// context of its own with its own brush, painted at the same time on two
// threads through the apply's steps (the first step, the first pass, the
// painting order and the painting pass in bands), each with 1, 2 and 4
// workers. Each must give the bytes its style gives when painted alone:
// nothing one painting reads or writes may belong to the other. The
// ThreadSanitizer build runs these too, and fails on any memory the two
// paintings share without an order between their threads.
#include "engine/BandRenderer.h"

#include "bitmaps/brush/Brush.h"
#include "bitmaps/brush/BuiltInBrushes.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// How many times each thread paints its style while the other paints.
constexpr int kRounds = 4;

// A style and the picture it is applied to.
struct SideStyle {
    const char* name;
    ParameterBlock block;
    std::int32_t brushId;  // a built-in brush
    std::int32_t width;
    std::int32_t height;
    std::vector<std::int32_t> bandBottoms;  // the painting pass's bands, top to bottom
};

// Blend with random layering, angle, size and opacity following the
// picture's edges, with one built-in brush; and Under with ordered layering
// and large strokes of another brush, on a picture of another size, painted
// in other bands.
std::vector<SideStyle> Styles()
{
    SideStyle edges{"edges, blend, random layering", TestBlock(2500, 1), kFirstDefaultBrushId, 150, 104, {}};
    edges.block.angleMode = edges.block.sizeMode = edges.block.opacityMode = kBlockModeImageEdges;
    edges.block.opacityValue1 = 60;
    edges.block.opacityValue2 = 100;
    edges.bandBottoms = {40, 41, 104};
    SideStyle large{"large, under, ordered layering", TestBlock(1400, 3), kFirstDefaultBrushId + 5, 120, 90, {}};
    large.block.layering = 2;
    large.block.randomSeed = 31;
    large.block.sizeValue1 = 2000;
    large.block.sizeValue2 = 9000;
    large.bandBottoms = {7, 14, 60, 90};
    for (SideStyle* style : {&edges, &large})
        style->block.density = DensityFromCount(style->width * style->height, style->block.strokeCount);
    return {edges, large};
}

QDRect AreaOf(const SideStyle& style)
{
    return QDRect{0, 0, static_cast<std::int16_t>(style.height), static_cast<std::int16_t>(style.width)};
}

BandDescriptor Band(const SideStyle& style, std::vector<std::uint8_t>& pixels, std::int32_t top, std::int32_t bottom)
{
    const std::int32_t rowBytes = style.width * 3;
    return DescribeBand(top, bottom, pixels.data() + static_cast<std::size_t>(top) * rowBytes, rowBytes, style.width,
                        0);
}

// Applies `style` to its picture in a painting of its own, on this thread,
// with `workers` workers: the painted picture (empty when a step failed).
std::vector<std::uint8_t> Paint(const SideStyle& style, std::int32_t workers)
{
    PaintingContext painting;
    painting.gParams = style.block;
    painting.gBrushImageRun =
        BrushImageRun{static_cast<std::uint32_t>(style.width * style.height), BrushImageUse::Rendering};
    const std::unique_ptr<Brush> brush = Brush::BuiltIn(style.brushId, 0, FullBitmapAfterLoad::Keep);
    if (brush->MakeCurrent(painting) != 0) {
        ADD_FAILURE() << style.name << ": the brush could not be made current";
        return {};
    }
    const HostCallbacks none{nullptr, nullptr};
    const QDRect area = AreaOf(style);
    std::vector<std::uint8_t> input = TestPicture(style.width, style.height).pixels;
    std::vector<std::uint8_t> output(input.size(), 0xCD);
    if (StartApply(painting, style.width, style.height, style.block.density, workers).outcome
        != ApplyStartOutcome::Started) {
        ADD_FAILURE() << style.name << ": the apply did not start";
        return {};
    }
    painting.gApply.firstBand = host::HostRect{0, 0, static_cast<std::int16_t>(style.height),
                                               static_cast<std::int16_t>(style.width)};
    // The first pass over the whole picture at once, then the painting pass
    // band by band.
    const BandDescriptor whole = Band(style, input, 0, style.height);
    std::int16_t result = ScanBand(painting, whole, area, style.width, style.height, none).result;
    painting.gApply.firstPassPending = false;
    if (result == 0)
        result = EndFirstPass(painting, area, none);
    std::int32_t top = 0;
    for (std::int32_t bottom : style.bandBottoms) {
        if (result == 0)
            result = PaintBand(painting, Band(style, input, top, bottom), Band(style, output, top, bottom), area, none);
        top = bottom;
    }
    ReleaseApply(painting);
    if (result != 0) {
        ADD_FAILURE() << style.name << ": the apply gave " << result;
        return {};
    }
    return output;
}

// Where two paintings part: "the same", or the first byte that differs.
std::string Difference(const std::vector<std::uint8_t>& painted, const std::vector<std::uint8_t>& alone)
{
    if (painted == alone)
        return "the same";
    if (painted.size() != alone.size())
        return std::to_string(painted.size()) + " bytes for " + std::to_string(alone.size());
    std::size_t i = 0;
    while (painted[i] == alone[i])
        ++i;
    return "byte " + std::to_string(i) + " is " + std::to_string(painted[i]) + ", alone " + std::to_string(alone[i]);
}

}  // namespace

TEST(SideBySidePainting, EachStyleGivesTheBytesItGivesAlone)
{
    const std::vector<SideStyle> styles = Styles();
    for (std::int32_t workers : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << workers << " workers each");
        std::vector<std::vector<std::uint8_t>> alone;
        for (const SideStyle& style : styles) {
            alone.push_back(Paint(style, workers));
            ASSERT_FALSE(alone.back().empty());
            EXPECT_NE(alone.back(), TestPicture(style.width, style.height).pixels) << style.name << " paints";
        }

        // Both threads start together and paint their styles a few times
        // over, so that every step of one painting meets every step of the
        // other at some time.
        std::promise<void> start;
        const std::shared_future<void> started = start.get_future().share();
        std::vector<std::vector<std::vector<std::uint8_t>>> sideBySide(styles.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < styles.size(); ++i)
            threads.emplace_back([&, i] {
                started.wait();
                for (int round = 0; round < kRounds; ++round)
                    sideBySide[i].push_back(Paint(styles[i], workers));
            });
        start.set_value();
        for (std::thread& thread : threads)
            thread.join();

        for (std::size_t i = 0; i < styles.size(); ++i)
            for (int round = 0; round < kRounds; ++round)
                EXPECT_EQ(Difference(sideBySide[i][round], alone[i]), "the same")
                    << styles[i].name << ", round " << round;
    }
}
