// The layout, the attribute stage, the orders of the list and the colour and
// angle arithmetic under them, over many seeded styles: each group folds its
// results into one checksum written here as a constant, so the native build
// and both Windows modules must compute the same values to the bit. A
// mismatch names its group, and the per-case lines printed with it let two
// builds' outputs be compared case by case.
#include "engine/ColorConversion.h"
#include "engine/EdgeField.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/PortableMath.h"
#include "engine/Random.h"
#include "engine/StrokeAttributes.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"
#include "host/run/RunState.h"
#include "tests/support/Checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Checksum = checksum::Fnv64;

// Always gives 16 digits, with leading zeros, so 255 becomes 00000000000000ff. The expectations
// compare these strings instead of the numbers, so a mismatch prints the new sum in the same hex
// form as the constants above.
std::string Hex(std::uint64_t value)
{
    // 16 digits and the terminating zero fit in 20 characters. The cast below is needed because
    // the type behind uint64_t differs between platforms, while the format expects unsigned long
    // long.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The cases' own generator, apart from the engine's.
class CaseRandom {
public:
    // The seed must not be zero: the shifts and exclusive-ors in Between would keep a zero state
    // at zero, and every draw would return its lower bound.
    explicit CaseRandom(std::uint32_t seed) : mState(seed) {}
    // Returns a value from low to high, both included; high must not be below low. With 1 and 2
    // the state is taken modulo 2, which gives 1 + 0 or 1 + 1. Each call advances the state once,
    // so adding, dropping or reordering calls changes every case drawn afterwards and with it the
    // checksums.
    std::int32_t Between(std::int32_t low, std::int32_t high)
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return low + static_cast<std::int32_t>(mState % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t mState;
};

struct LayoutCase {
    std::int32_t width;
    std::int32_t height;
    std::int32_t density;
    bool withRegion;
    QDRect region;
    bool screen;  // sample a 4-byte blue-first screen instead of a host band
};

// A case, and its style in `params`.
LayoutCase MakeCase(ParameterBlock& params, CaseRandom& random)
{
    // The caller passes the same block for every case, so it is initialised again before the draws
    // overwrite part of it.
    InitParams(params);
    params.randomSeed = random.Between(0, 1000);
    // On in about one case of six, when the draw from 0 to 5 gives 0.
    params.jitterFrames = static_cast<std::int16_t>(random.Between(0, 5) == 0);
    params.horizontalJitter = random.Between(0, 100);
    params.verticalJitter = random.Between(0, 100);
    params.layering = static_cast<std::int16_t>(random.Between(1, 2));
    params.sizeMode = static_cast<std::int16_t>(random.Between(1, 8));
    params.sizeValue1 = random.Between(0, 99999);
    params.sizeValue2 = random.Between(0, 99999);
    // About a quarter of the cases get no variation at all, which a plain draw from 0 to 100 would
    // rarely give. The second draw happens only in the other cases, so the number of draws per
    // style is not fixed. The opacity variation is drawn the same way.
    params.sizeVariation = random.Between(0, 3) == 0 ? 0 : random.Between(0, 100);
    params.sizeCenterX = static_cast<std::int16_t>(random.Between(0, 16383));
    params.sizeCenterY = static_cast<std::int16_t>(random.Between(0, 16383));
    params.opacityMode = static_cast<std::int16_t>(random.Between(1, 8));
    params.opacityValue1 = random.Between(0, 100);
    params.opacityValue2 = random.Between(0, 100);
    params.opacityVariation = random.Between(0, 3) == 0 ? 0 : random.Between(0, 100);
    params.opacityCenterX = static_cast<std::int16_t>(random.Between(0, 16383));
    params.opacityCenterY = static_cast<std::int16_t>(random.Between(0, 16383));
    params.angleMode = static_cast<std::int16_t>(random.Between(1, 8));
    params.angleValue1 = random.Between(-180, 180);
    params.angleValue2 = random.Between(-180, 180);
    params.angleVariation = random.Between(0, 180);
    params.angleCenterX = static_cast<std::int16_t>(random.Between(0, 16383));
    params.angleCenterY = static_cast<std::int16_t>(random.Between(0, 16383));
    params.hueVariation = random.Between(0, 100);
    params.saturationVariation = random.Between(0, 100);
    params.brightnessVariation = random.Between(0, 100);
    params.useStrokeColor = static_cast<std::int16_t>(random.Between(0, 1));
    // Multiplying by 257 repeats the byte in both halves of the 16-bit component: 0x12 becomes
    // 0x1212, and 255 becomes 65535, the full range.
    for (std::uint16_t& component : params.strokeColor)
        component = static_cast<std::uint16_t>(random.Between(0, 255) * 257);

    LayoutCase c{};
    c.width = random.Between(4, 400);
    c.height = random.Between(4, 300);
    // One case in four may reach the full density range; the others stay at 20000 or below.
    c.density = random.Between(1, 4) == 1 ? random.Between(1, 99999) : random.Between(1, 20000);
    c.withRegion = random.Between(0, 1) == 1;
    // The corner may lie up to 10 pixels outside the picture at the top and left, or right on its
    // far edge, and the sides drawn below may be 0. Regions that are empty, or that reach past the
    // picture, are therefore among the cases.
    const auto top = static_cast<std::int16_t>(random.Between(-10, c.height));
    const auto left = static_cast<std::int16_t>(random.Between(-10, c.width));
    c.region = {top, left, static_cast<std::int16_t>(top + random.Between(0, 200)),
                static_cast<std::int16_t>(left + random.Between(0, 200))};
    c.screen = random.Between(0, 1) == 1;
    return c;
}

// A picture with every byte value in every channel somewhere.
std::vector<std::uint8_t> Picture(const LayoutCase& c, std::int32_t bytesPerPixel)
{
    // The pixels start at zero, so the fourth byte of a 4-byte pixel stays 0. Rows follow each
    // other without padding, which the row size given to SampleSource relies on.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height * bytesPerPixel);
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * c.width + x) * bytesPerPixel];
            // The casts keep the low 8 bits of each sum. At x = 10, y = 20 the three channels are
            // 330 - 256 = 74, 100 + 20 = 120 and 10 ^ 60 = 54.
            pixel[0] = static_cast<std::uint8_t>(x * 7 + y * 13);
            pixel[1] = static_cast<std::uint8_t>(x * x + y);
            pixel[2] = static_cast<std::uint8_t>(x ^ (y * 3));
        }
    }
    return pixels;
}

// The number of cases is part of the expected values: changing it changes the layout, attribute
// and order checksums together.
constexpr int kLayoutCases = 60;

// Expected checksums (native build; both Windows modules must agree).
constexpr std::uint64_t kLayoutChecksum = 0xe26155d16af5f8d0ull;
constexpr std::uint64_t kAttributeChecksum = 0xf7267d7c05443484ull;
constexpr std::uint64_t kOrderChecksum = 0x2e3aa8e3c1e5cb4full;
constexpr std::uint64_t kColorChecksum = 0x885912d1217307c6ull;
constexpr std::uint64_t kAngleMathChecksum = 0x8723158d6b853941ull;
constexpr int kEdgeCases = 40;
constexpr std::uint64_t kImageEdgesChecksum = 0x8617e658bd71b94full;

}  // namespace

// Each case runs the stages in painting order: layout, then the look of every stroke, then the
// sort or shuffle. Each stage has its own checksum, so the first group that differs shows where
// two builds part.
TEST(LayoutAttributesEquivalence, LaysOutAndComputesTheSameStrokes)
{
    PaintingContext painting;
    Checksum layout, attributes, order;
    CaseRandom random(20240611);
    // Seeded once, before the loop; the context and its generator are then shared by all cases.
    painting.random.Seed(1);
    std::string perCase;
    for (int index = 0; index < kLayoutCases; ++index) {
        const LayoutCase c = MakeCase(painting.gParams, random);
        ReleaseStrokes(painting.gStrokes);
        ::Run().gResult = 0;
        // The result is hashed and not asserted: a case counts whatever the layout returns,
        // provided that every build returns the same.
        const std::int16_t result =
            LayoutStrokes(painting, c.width, c.height, c.density, c.withRegion ? &c.region : nullptr, 0);
        Checksum one;
        one.Add(result);
        one.Add(painting.gStrokes.count);
        for (std::int32_t i = 0; i < painting.gStrokes.count; ++i) {
            one.Add(painting.gStrokes.entries[i].x);
            one.Add(painting.gStrokes.entries[i].y);
        }
        // The generator's state is hashed too, so a build that drew a different number of random
        // values is noticed even when the positions agree.
        one.Add(painting.random.State());
        layout.Add(one.Value());

        const std::int32_t bytesPerPixel = c.screen ? 4 : 3;
        const std::vector<std::uint8_t> pixels = Picture(c, bytesPerPixel);
        // The source points into the vector above, which must stay alive and unchanged while
        // strokes are sampled from it.
        const SampleSource source = {pixels.data(), c.width * bytesPerPixel, bytesPerPixel, c.width, c.height, 0,
                                     c.screen ? SampleOrder::BlueGreenRed : SampleOrder::RedGreenBlue};
        Checksum look;
        for (std::int32_t i = 0; i < painting.gStrokes.count; ++i) {
            StrokeEntry& entry = painting.gStrokes.entries[i];
            // The call comes before the entry's bytes are collected, because those bytes are part
            // of the look being compared.
            look.AddDouble(ComputeStrokeLook(painting, entry, source, c.width, c.height));
            const std::uint8_t bytes[] = {entry.red, entry.green, entry.blue, entry.opacity, entry.angleIndex};
            look.Add(bytes, sizeof bytes);
            // Gives the sort a key that needs no brush and departs from the order of y: x = 40, y
            // = 100 gives 100 - 6 = 94. Strokes with equal keys occur as well, so their order
            // after the sort also has to agree.
            entry.top = static_cast<std::int16_t>(entry.y - entry.x % 17);
        }
        look.Add(painting.random.State());
        attributes.Add(look.Value());

        if (painting.gEngineValues.orderedLayering)
            SortStrokesByTop(painting.gStrokes);
        else
            ShuffleStrokes(painting);
        // Hashes the same positions as the layout checksum, but now in the order of painting.
        Checksum paintOrder;
        for (std::int32_t i = 0; i < painting.gStrokes.count; ++i) {
            paintOrder.Add(painting.gStrokes.entries[i].x);
            paintOrder.Add(painting.gStrokes.entries[i].y);
        }
        order.Add(paintOrder.Value());
        perCase += "case " + std::to_string(index) + ": " + std::to_string(painting.gStrokes.count)
            + " strokes, layout " + Hex(one.Value()) + ", attributes " + Hex(look.Value()) + ", order "
            + Hex(paintOrder.Value()) + "\n";
    }

    // These are expectations and not assertions, so all three groups are reported in one run. The
    // case lines are printed only with a failure.
    EXPECT_EQ(Hex(layout.Value()), Hex(kLayoutChecksum)) << perCase;
    EXPECT_EQ(Hex(attributes.Value()), Hex(kAttributeChecksum)) << perCase;
    EXPECT_EQ(Hex(order.Value()), Hex(kOrderChecksum)) << perCase;
}

// Hashes the edge measured directly at each stroke as well as the look computed for it, so both
// the measurement and its use must agree between builds.
TEST(LayoutAttributesEquivalence, MeasuresTheSameImageEdges)
{
    // Every variation in the Image Edges mode, or one of the others, over
    // seeded styles on a picture with edges at every angle and contrast.
    PaintingContext painting;
    Checksum edges;
    CaseRandom random(19);
    std::string perCase;
    for (int index = 0; index < kEdgeCases; ++index) {
        LayoutCase c = MakeCase(painting.gParams, random);
        ParameterBlock& params = painting.gParams;
        // Each mode is replaced with a chance of two in three; a draw of 0 keeps the one from
        // MakeCase, which lies between 1 and 8.
        for (std::int16_t* mode : {&params.sizeMode, &params.angleMode, &params.opacityMode})
            if (random.Between(0, 2) != 0)
                *mode = kBlockModeImageEdges;
        // The region is still drawn in MakeCase but not used: the layout below gets a null region.
        c.withRegion = false;
        ReleaseStrokes(painting.gStrokes);
        ::Run().gResult = 0;
        LayoutStrokes(painting, c.width, c.height, c.density, nullptr, 0);
        const std::int32_t bytesPerPixel = c.screen ? 4 : 3;
        const std::vector<std::uint8_t> pixels = Picture(c, bytesPerPixel);
        const SampleSource source = {pixels.data(), c.width * bytesPerPixel, bytesPerPixel, c.width, c.height, 0,
                                     c.screen ? SampleOrder::BlueGreenRed : SampleOrder::RedGreenBlue};
        Checksum one;
        // Hashed before the strokes, so the radius is compared even in a case without any.
        one.Add(painting.gEngineValues.edgeRadius);
        for (std::int32_t i = 0; i < painting.gStrokes.count; ++i) {
            StrokeEntry& entry = painting.gStrokes.entries[i];
            const EdgeMeasure edge = MeasureEdge(source, entry.x, entry.y, painting.gEngineValues.edgeRadius);
            one.AddDouble(edge.degrees);
            one.Add(edge.strength);
            // Starts at zero so that the value hashed below is defined in every case.
            double radians = 0.0;
            one.AddDouble(ComputeStrokeLook(painting, entry, source, c.width, c.height, &radians));
            one.AddDouble(radians);
            const std::uint8_t bytes[] = {entry.red, entry.green, entry.blue, entry.opacity, entry.angleIndex};
            one.Add(bytes, sizeof bytes);
        }
        one.Add(painting.random.State());
        edges.Add(one.Value());
        perCase += "case " + std::to_string(index) + ": " + std::to_string(painting.gStrokes.count)
            + " strokes, radius " + std::to_string(painting.gEngineValues.edgeRadius) + ", " + Hex(one.Value()) + "\n";
    }
    EXPECT_EQ(Hex(edges.Value()), Hex(kImageEdgesChecksum)) << perCase;
}

// Compares three paths for each sampled colour: the byte conversion, the round trip in floating
// point, and the random variation.
TEST(LayoutAttributesEquivalence, ConvertsColoursTheSame)
{
    PaintingContext painting;
    Checksum colors;
    InitParams(painting.gParams);
    painting.gParams.hueVariation = 60;
    painting.gParams.saturationVariation = 40;
    painting.gParams.brightnessVariation = 30;
    // The variations set above must be derived into the engine values before VaryColor runs, since
    // it is handed only the context.
    DeriveEngineValues(painting.gParams, painting.gEngineValues);
    painting.random.Seed(3);
    // The steps 3, 5 and 7 give 86 x 52 x 37 = 165464 colours instead of all 16.7 million. The sum
    // depends on the order of the loops.
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 7) {
                const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                               static_cast<std::uint8_t>(b)};
                const HsvBytes hsv = PixelToHSVBytes(pixel);
                colors.Add(hsv.hue);
                colors.Add(hsv.saturation);
                colors.Add(hsv.value);
                const HsvColor exact = RGBToHSV({r * kPerByteUnit, g * kPerByteUnit, b * kPerByteUnit});
                const RgbColor back = HSVToRGB(exact);
                colors.AddDouble(back.red);
                colors.AddDouble(back.green);
                colors.AddDouble(back.blue);
                // VaryColor changes the colour in place, so it works on a copy.
                std::uint8_t varied[3] = {pixel[0], pixel[1], pixel[2]};
                VaryColor(painting, varied);
                colors.Add(varied, sizeof varied);
            }
        }
    }
    EXPECT_EQ(Hex(colors.Value()), Hex(kColorChecksum));
}

TEST(LayoutAttributesEquivalence, ComputesTheSameAngles)
{
    Checksum angles;
    CaseRandom random(99);
    for (int i = 0; i < 200000; ++i) {
        // Angles from -2000 to 2000 degrees in thousandths, more than five full turns either way,
        // so reduction to one turn is covered too.
        const double degrees = random.Between(-2000000, 2000000) / 1000.0;
        // The checksum depends on this factor digit by digit. It is slightly larger than pi / 180,
        // so putting that in its place would change the sum.
        const double radians = degrees * 0.017455053237912375;
        angles.AddDouble(PortableSine(radians));
        angles.AddDouble(PortableCosine(radians));
        angles.AddDouble(PortableArcTangent2(random.Between(-100000, 100000) / 977.0,
                                             random.Between(-100000, 100000) / 1013.0));
    }
    // Arguments far beyond the range above, where the step between neighbouring doubles can exceed
    // a whole turn, must still give the same bits.
    for (double huge : {1e7, -3e9, 1e300}) {
        angles.AddDouble(PortableSine(huge));
        angles.AddDouble(PortableCosine(huge));
    }
    EXPECT_EQ(Hex(angles.Value()), Hex(kAngleMathChecksum));
}
