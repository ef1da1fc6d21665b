// Parameter blocks no editor would write, handed to the entry point as a host
// hands over what it kept: out-of-range modes, mixing and layering, negative
// and huge sizes, counts and jitters, centres beyond the image, texts without
// terminators, blocks cut short. Every run must end normally, and where the
// rules give an out-of-range value the meaning of an in-range one, the two
// must paint the same bytes. Natively and, under Wine, through both modules.
#include "filterhost/FilterHost.h"
#include "tests/support/MessageWatcher.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using filterhost::FilterHost;
using filterhost::RgbImage;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// A run of this image needs a few dozen continue calls; many more would
// mean it does not end.
constexpr int kMostContinueCalls = 2000;

struct Outcome {
    std::int16_t result = 0;
    RgbImage image;
};

// Applies the bytes as the host's parameters (none at all for a null
// pointer), without the dialog.
Outcome Apply(const void* bytes, std::size_t size)
{
    MessageWatcher watcher;
    FilterHost host(PluginEntry());
    host.SetImage(TestPicture(kWidth, kHeight));
    if (bytes)
        host.SetParameters(bytes, size);
    filterhost::RunReport report = host.Run();
    EXPECT_LT(report.continueCalls, kMostContinueCalls);
    return Outcome{report.result, host.Image()};
}

Outcome Apply(const ParameterBlock& block)
{
    return Apply(&block, sizeof(block));
}

ParameterBlock Changed(const std::function<void(ParameterBlock&)>& change)
{
    ParameterBlock block = TestBlock(300);
    change(block);
    return block;
}

void FillText(char (&text)[kBlockTextBytes])
{
    std::memset(text, 'A', sizeof(text));
}

}  // namespace

TEST(HostileBlock, OutOfRangeValuesPaintWithoutFault)
{
    struct Case {
        const char* name;
        std::function<void(ParameterBlock&)> change;
    } cases[] = {
        {"modes 0", [](ParameterBlock& b) { b.sizeMode = b.angleMode = b.opacityMode = 0; }},
        {"modes 99", [](ParameterBlock& b) { b.sizeMode = b.angleMode = b.opacityMode = 99; }},
        {"radial modes", [](ParameterBlock& b) { b.sizeMode = b.angleMode = b.opacityMode = 3; }},
        {"hue, saturation, brightness modes", [](ParameterBlock& b) { b.sizeMode = 6; b.angleMode = 7; b.opacityMode = 8; }},
        {"mixing 0 and layering 99", [](ParameterBlock& b) { b.paintMixing = 0; b.layering = 99; }},
        {"negative mixing", [](ParameterBlock& b) { b.paintMixing = -32768; }},
        {"huge jitter", [](ParameterBlock& b) { b.horizontalJitter = 2147483647; b.verticalJitter = -2147483647 - 1; }},
        {"negative jitter", [](ParameterBlock& b) { b.horizontalJitter = b.verticalJitter = -5000; }},
        {"centres out of range", [](ParameterBlock& b) {
             b.sizeMode = b.angleMode = b.opacityMode = 3;
             b.sizeCenterX = b.angleCenterY = 32767;
             b.sizeCenterY = b.angleCenterX = b.opacityCenterX = -32768;
         }},
        {"huge angles", [](ParameterBlock& b) { b.angleValue1 = 2147483647; b.angleValue2 = -2147483647 - 1; b.angleVariation = 2147483647; }},
        {"huge variations", [](ParameterBlock& b) {
             b.sizeVariation = b.opacityVariation = 2147483647;
             b.hueVariation = 32767;
             b.saturationVariation = -32768;
             b.brightnessVariation = 2147483647;
         }},
        {"huge opacity", [](ParameterBlock& b) { b.opacityValue1 = 2147483647; b.opacityValue2 = -2147483647 - 1; b.opacityMode = 2; }},
        {"huge sizes with variation", [](ParameterBlock& b) { b.sizeValue1 = 2147483647; b.sizeValue2 = 99999; b.sizeVariation = 100; }},
        {"negative seed", [](ParameterBlock& b) { b.randomSeed = -1; }},
        {"count at the largest", [](ParameterBlock& b) { b.strokeCount = 2147483647; }},
        {"brush ids nowhere", [](ParameterBlock& b) {
             b.currentBrushId = 32767;
             for (std::int16_t& id : b.brushSlotIds)
                 id = -32768;
         }},
        {"texts without terminators", [](ParameterBlock& b) {
             FillText(b.styleName);
             FillText(b.folderName);
             FillText(b.currentBrushPath);
             for (char (&path)[kBlockTextBytes] : b.brushSlotPaths)
                 FillText(path);
             b.currentBrushId = -1;
         }},
        {"every byte 0xFF", [](ParameterBlock& b) { std::memset(&b, 0xFF, sizeof(b)); }},
        {"every byte 0x80", [](ParameterBlock& b) { std::memset(&b, 0x80, sizeof(b)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Apply(Changed(c.change));
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.image.pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 3);
    }
}

TEST(HostileBlock, OutOfRangeValuesPaintAsTheirInRangeMeaning)
{
    // Modes outside 1 to 8 give 0 (as a constant 0 does, with the same random
    // draws; a size of 0 is too small to paint with this brush); sizes are
    // limited to 0..99999 as fractions; the seed keeps its low 16 bits;
    // densities above the largest paint as the largest.
    const std::int32_t area = kWidth * kHeight;
    struct Case {
        const char* name;
        std::function<void(ParameterBlock&)> hostile;
        std::function<void(ParameterBlock&)> meaning;
        bool paints;  // the meaning paints strokes (else it leaves the image)
    } cases[] = {
        {"size mode 0", [](ParameterBlock& b) { b.sizeMode = 0; },
         [](ParameterBlock& b) { b.sizeMode = 1; b.sizeValue1 = 0; }, false},
        {"size mode 99", [](ParameterBlock& b) { b.sizeMode = 99; },
         [](ParameterBlock& b) { b.sizeMode = 1; b.sizeValue1 = 0; }, false},
        {"opacity mode -7", [](ParameterBlock& b) { b.opacityMode = -7; },
         [](ParameterBlock& b) { b.opacityMode = 1; b.opacityValue1 = 0; }, false},
        {"negative size", [](ParameterBlock& b) { b.sizeMode = 1; b.sizeValue1 = -5000; },
         [](ParameterBlock& b) { b.sizeMode = 1; b.sizeValue1 = 0; }, false},
        {"huge sizes", [](ParameterBlock& b) { b.sizeValue1 = 2147483647; b.sizeValue2 = 1000000; b.sizeVariation = 0; },
         [](ParameterBlock& b) { b.sizeValue1 = b.sizeValue2 = 99999; b.sizeVariation = 0; }, true},
        {"seed beyond 16 bits", [](ParameterBlock& b) { b.randomSeed = 7 + 65536 * 3; },
         [](ParameterBlock& b) { b.randomSeed = 7; }, true},
        {"density twice the largest", [area](ParameterBlock& b) { b.strokeCount = area * 2; },
         [area](ParameterBlock& b) { b.strokeCount = area * 10; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome hostile = Apply(Changed(c.hostile));
        const Outcome meaning = Apply(Changed(c.meaning));
        ASSERT_EQ(hostile.result, 0);
        ASSERT_EQ(meaning.result, 0);
        EXPECT_EQ(hostile.image.pixels, meaning.image.pixels);
        EXPECT_EQ(meaning.image.pixels != TestPicture(kWidth, kHeight).pixels, c.paints);
    }
}

TEST(HostileBlock, AMixingOrLayeringOutOfRangeKeepsThePreviousOne)
{
    const RgbImage over = Apply(Changed([](ParameterBlock& b) { b.paintMixing = 2; b.layering = 2; })).image;
    const Outcome seven = Apply(Changed([](ParameterBlock& b) { b.paintMixing = 7; b.layering = 0; }));
    EXPECT_EQ(seven.result, 0);
    EXPECT_EQ(seven.image.pixels, over.pixels);
    EXPECT_NE(over.pixels, TestPicture(kWidth, kHeight).pixels) << "strokes were painted";
}

TEST(HostileBlock, NoStrokesForACountBeyondEveryDensity)
{
    // A count whose density does not fit 32 bits (taken unsigned, -1 is the
    // largest) leaves no density to paint with: the image comes back as it
    // was.
    for (std::int32_t count : {-1, -2147483647 - 1}) {
        SCOPED_TRACE(count);
        const Outcome outcome = Apply(Changed([count](ParameterBlock& b) { b.strokeCount = count; }));
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.image.pixels, TestPicture(kWidth, kHeight).pixels);
    }
}

TEST(HostileBlock, ShortBlocksCompleteTheDefaults)
{
    // The host's handle suite tells the plug-in how many bytes there are; it
    // reads no more and takes the defaults for the rest, which name no style,
    // so the library's default style paints, as with no parameters at all.
    const RgbImage unparameterised = Apply(nullptr, 0).image;
    const ParameterBlock block = TestBlock(300);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{10}, std::size_t{183}}) {
        SCOPED_TRACE(size);
        const Outcome outcome = Apply(&block, size);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.image.pixels, unparameterised.pixels);
    }
}
