/*
 * The tests work out what a stroke looks like from the parameter block, the pixel under it and the
 * random generator, and compare colour, opacity, angle index, size, scale and the culled flag with
 * values worked out by hand. The fixture holds one small picture in two pixel layouts; a test sets
 * gParams, calls Derive so that the engine values follow, then computes a stroke. Derive has to
 * run again after a parameter changes, since the stroke functions are given the derived values.
 * Tests that depend on particular random numbers seed the generator first. Two further groups
 * exercise VaryColor and ScalePoints without the fixture.
 */
#include "engine/StrokeAttributes.h"

#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A 4 x 2 picture, red, green, blue, white in each row.
constexpr std::uint8_t kPicture[2][4][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
    {{0, 0, 0}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}},
};

// Holds a painting with a 1 x 1 brush and the picture as both a host band and a before-screen. The
// two buffers differ in pixel size, channel order, row length and first row, so a sampler that
// mixes up these properties gives a wrong colour.
class StrokeAttributesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The defaults go in first, as they would otherwise overwrite the two variations. Those
        // are set to 0 so that sizes and angles come out exact.
        InitParams(mPainting.gParams);
        mPainting.gParams.sizeVariation = 0;
        mPainting.gParams.angleVariation = 0;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 4; ++column) {
                for (int k = 0; k < 3; ++k) {
                    mHostBand[row * kHostRowBytes + column * 3 + k] = kPicture[row][column][k];
                    // Mirrors the channels: red (k = 0) lands in byte 2 and blue (k = 2) in byte
                    // 0. The fourth byte of each pixel stays 0.
                    mScreen[row * kScreenRowBytes + column * 4 + (2 - k)] = kPicture[row][column][k];
                }
            }
        }
        // The painting only borrows this brush, which is a member of the fixture, so TearDown has
        // to clear the pointer before mPainting is destroyed.
        mPainting.gBrushImage = &mBrush;
        mBrush.width = 1;
        mBrush.height = 1;
    }
    // The brush is the fixture's, not the painting's to free.
    void TearDown() override { mPainting.gBrushImage = nullptr; }

    // What the layout derives before the attribute stage.
    void Derive()
    {
        // The order matters: the second call works on the engine values that the first one fills.
        DeriveEngineValues(mPainting.gParams, mPainting.gEngineValues);
        NotePictureNeeds(mPainting.gEngineValues);
    }

    // The host band: 3 bytes per pixel, red first, showing area rows 10 and 11.
    SampleSource HostBand() const
    {
        return {mHostBand, kHostRowBytes, 3, 4, 2, 10, SampleOrder::RedGreenBlue};
    }
    // The before-screen: 4 bytes per pixel, blue first, showing rows 0 and 1.
    SampleSource Screen() const
    {
        return {mScreen, kScreenRowBytes, 4, 4, 2, 0, SampleOrder::BlueGreenRed};
    }

    // Starts from an entry of zeros, so a culled flag or an opacity that a test finds set was set
    // by the call under test. Negative coordinates are allowed, for strokes that lie outside the
    // picture.
    static StrokeEntry At(int x, int y)
    {
        StrokeEntry entry{};
        entry.x = static_cast<std::int16_t>(x);
        entry.y = static_cast<std::int16_t>(y);
        return entry;
    }

    // Four pixels of 3 bytes take 12, so each row ends in 2 bytes of padding. Stepping by width
    // times 3 instead of by this length would read the second row from the wrong place.
    static constexpr int kHostRowBytes = 14;
    static constexpr int kScreenRowBytes = 16;
    std::uint8_t mHostBand[2 * kHostRowBytes] = {};
    std::uint8_t mScreen[2 * kScreenRowBytes] = {};
    BrushImage mBrush;
    PaintingContext mPainting;
};

// Counts the numbers drawn since seeding by replaying a second generator from the same seed until
// its state matches. It tests the state before each draw, so an untouched generator gives 0, and
// it gives -1 when no match turns up within 999 draws.
std::int64_t DrawsSince(std::uint32_t seed, std::uint32_t state)
{
    RandomSequence random;
    random.Seed(seed);
    for (std::int64_t draws = 0; draws < 1000; ++draws) {
        if (random.State() == state)
            return draws;
        random.Rand();
    }
    return -1;
}

}  // namespace

TEST_F(StrokeAttributesTest, TurnsEditorAnglesIntoTheirIndices)
{
    // The expected indices fit degrees / 360 × 255, rounded, with negative angles first raised by
    // a full turn: 45 gives 31.9, so 32; -90 becomes 270, which gives 191.25, so 191.
    struct Case {
        int degrees, index;
    } cases[] = {{0, 0}, {45, 32}, {90, 64}, {180, 128}, {-180, 128}, {-90, 191}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        mPainting.gParams.angleMode = 1;
        mPainting.gParams.angleValue1 = c.degrees;
        Derive();
        StrokeEntry entry = At(1, 10);
        // Seeded anew for each case, because DrawsSince counts from this seed.
        mPainting.random.Seed(5);
        ComputeStrokeLook(mPainting, entry, HostBand(), 4, 20);
        EXPECT_EQ(entry.angleIndex, c.index);
        EXPECT_EQ(DrawsSince(5, mPainting.random.State()), 4) << "the angle variation and the colour draw even when 0";
    }
}

TEST_F(StrokeAttributesTest, DrawsRandomNumbersAsTheModesNeed)
{
    // Four draws are the base: one for the angle variation and three for the colour. Mode 2 adds
    // one for each of size, opacity and angle, and a size or opacity variation other than 0 adds
    // one more. So modes 2, 2, 2 with variations 50 and 10 take 4 + 3 + 2 = 9. Unknown modes add
    // nothing, but their variations still draw, which makes 6 for modes 99, 0, 9.
    struct Case {
        std::int16_t sizeMode;
        std::int32_t sizeVariation;
        std::int16_t opacityMode;
        std::int32_t opacityVariation;
        std::int16_t angleMode;
        int draws;
    } cases[] = {
        {1, 0, 1, 0, 1, 4},  {2, 0, 1, 0, 1, 5},   {1, 50, 1, 0, 1, 5},  {1, 0, 2, 0, 1, 5},
        {1, 0, 1, 10, 1, 5}, {1, 0, 1, 0, 2, 5},   {2, 50, 2, 10, 2, 9}, {3, 0, 3, 0, 3, 4},
        {0, 0, 99, 0, 0, 4}, {99, 50, 0, 10, 9, 6}, {6, 0, 7, 0, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << c.sizeMode << ", " << c.opacityMode << ", " << c.angleMode
                                        << " with variations " << c.sizeVariation << ", " << c.opacityVariation);
        mPainting.gParams.sizeMode = c.sizeMode;
        mPainting.gParams.sizeVariation = c.sizeVariation;
        mPainting.gParams.opacityMode = c.opacityMode;
        mPainting.gParams.opacityVariation = c.opacityVariation;
        mPainting.gParams.angleMode = c.angleMode;
        Derive();
        StrokeEntry entry = At(2, 11);
        mPainting.random.Seed(77);
        ComputeStrokeLook(mPainting, entry, HostBand(), 4, 20);
        EXPECT_EQ(DrawsSince(77, mPainting.random.State()), c.draws);
    }
}

TEST_F(StrokeAttributesTest, OpacityFollowsBrightness)
{
    // Mode 8 runs from value 1 at black to value 2 at white. The percentages 0 and 100 come out as
    // the bytes 0 and 255.
    mPainting.gParams.opacityMode = 8;
    mPainting.gParams.opacityValue1 = 0;
    mPainting.gParams.opacityValue2 = 100;
    Derive();
    StrokeEntry black = At(0, 11);
    StrokeEntry white = At(3, 10);
    ComputeStrokeLook(mPainting, black, HostBand(), 4, 20);
    ComputeStrokeLook(mPainting, white, HostBand(), 4, 20);
    EXPECT_EQ(black.opacity, 0);
    EXPECT_EQ(white.opacity, 255);
}

TEST_F(StrokeAttributesTest, SamplesTheClampedColumnOfTheStrokesRow)
{
    // Without colour variation the sampled pixel reaches the entry unchanged and can be compared
    // exactly.
    mPainting.gParams.hueVariation = mPainting.gParams.saturationVariation = mPainting.gParams.brightnessVariation = 0;
    Derive();
    // The row is y less the source's first row: y = 11 in the host band is its row 1. Columns are
    // held within 0 to 3, so x = -3 reads column 0 and x = 9 reads column 3.
    struct Case {
        int x, y;
        bool screen;
        std::uint8_t red, green, blue;
    } cases[] = {
        {0, 10, false, 255, 0, 0},   {2, 10, false, 0, 0, 255},   {4, 10, false, 255, 255, 255},
        {-3, 11, false, 0, 0, 0},    {1, 11, false, 255, 255, 0}, {9, 11, false, 255, 0, 255},
        {2, 1, true, 0, 255, 255},   {4, 0, true, 255, 255, 255}, {1, 0, true, 0, 255, 0},
        {1, 40, false, 255, 255, 0},  // outside the band: its last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")" << (c.screen ? " on the screen" : ""));
        StrokeEntry entry = At(c.x, c.y);
        ComputeStrokeLook(mPainting, entry, c.screen ? Screen() : HostBand(), 4, 20);
        EXPECT_EQ(entry.red, c.red);
        EXPECT_EQ(entry.green, c.green);
        EXPECT_EQ(entry.blue, c.blue);
    }
    // The channels are unsigned bytes, so a sum of 0 means that all three are 0.
    StrokeEntry entry = At(1, 1);
    ComputeStrokeLook(mPainting, entry, {nullptr, 0, 3, 4, 2, 0, SampleOrder::RedGreenBlue}, 4, 20);
    EXPECT_EQ(entry.red + entry.green + entry.blue, 0) << "no pixels read as black";
}

TEST_F(StrokeAttributesTest, RaisesSmallScalesAndCullsZero)
{
    // Size value 0 asks for a brush of 0.5 pixels: scale 0.5 / width × 255.
    mPainting.gParams.sizeMode = 1;
    mPainting.gParams.sizeValue1 = 0;
    Derive();
    // Width 1 gives 127.5, cut to 127. Width 25 gives 5.1, which is raised to 8, while width 15
    // gives 8.5 and is cut to 8 anyway. Width 200 gives 0.64, cut to 0, and a scale of 0 culls the
    // stroke instead of being raised.
    struct Case {
        std::int16_t brushWidth;
        std::int32_t scale;
        std::uint8_t culled;
    } cases[] = {{1, 127, 0}, {25, 8, 0}, {15, 8, 0}, {200, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brushWidth);
        mBrush.width = c.brushWidth;
        StrokeEntry entry = At(1, 10);
        ComputeStrokeAttributes(mPainting, entry, HostBand(), 4, 20);
        EXPECT_EQ(entry.scale, c.scale);
        EXPECT_EQ(entry.culled, c.culled);
    }
    mPainting.gBrushImage = nullptr;
    StrokeEntry entry = At(1, 10);
    ComputeStrokeAttributes(mPainting, entry, HostBand(), 4, 20);
    EXPECT_EQ(entry.culled, 1) << "no brush image, nothing to paint";
}

TEST_F(StrokeAttributesTest, LimitsAVariedSizeToOne)
{
    mPainting.gParams.sizeMode = 1;
    mPainting.gParams.sizeValue1 = 99999;
    mPainting.gParams.sizeVariation = 50;
    Derive();
    // Seeded once, outside the loop, so that the 200 strokes take different numbers.
    mPainting.random.Seed(3);
    int atOne = 0;
    for (int i = 0; i < 200; ++i) {
        StrokeEntry entry = At(1, 10);
        const double size = ComputeStrokeLook(mPainting, entry, HostBand(), 4, 20);
        ASSERT_LE(size, 1.0);
        ASSERT_GE(size, 0.5);
        atOne += size == 1.0;
    }
    // The size starts at about 1, so variations upwards are limited to exactly 1.0 and those
    // downwards stay below it. About half of the 200 strokes should end at the limit; the wide
    // bounds leave room for chance.
    EXPECT_GT(atOne, 50);
    EXPECT_LT(atOne, 150);
}

TEST_F(StrokeAttributesTest, RadialSizeGrowsBeyondTheEdgeValueInTheCorners)
{
    mPainting.gParams.sizeMode = 3;
    mPainting.gParams.sizeValue1 = 0;
    mPainting.gParams.sizeValue2 = 49999;  // a size fraction of about 0.5
    // Centres run from 0 to 16383, so 8191 is the middle: pixel (50, 50) of the 100 x 100 area
    // used below.
    mPainting.gParams.sizeCenterX = mPainting.gParams.sizeCenterY = 8191;
    Derive();
    StrokeEntry corner = At(0, 0);
    StrokeEntry centre = At(50, 50);
    // Distance 1 is the middle of an edge, so a corner lies at the square root of 2. The size
    // keeps growing past value 2 there, to about 0.707.
    EXPECT_NEAR(ComputeStrokeLook(mPainting, corner, Screen(), 100, 100), 0.5 * 1.41421356, 0.001);
    EXPECT_NEAR(ComputeStrokeLook(mPainting, centre, Screen(), 100, 100), 0.0, 0.001);
}

TEST_F(StrokeAttributesTest, RadialAnglesPointAwayFromTheAngleCentre)
{
    // Block values -181 make both angles 0 degrees: the direction is the
    // offset from the centre itself. The angle centre is the top left corner
    // (centre y counts from the bottom); the size centre lies elsewhere.
    mPainting.gParams.angleMode = 3;
    mPainting.gParams.angleValue1 = mPainting.gParams.angleValue2 = -181;
    mPainting.gParams.angleCenterX = 0;
    mPainting.gParams.angleCenterY = 16383;
    mPainting.gParams.sizeCenterX = mPainting.gParams.sizeCenterY = 8191;
    // Here the index is cut, not rounded, and a point straight to the right of the centre stands
    // at 180 degrees: 127.5 gives 127. Below the centre is 270 degrees, 191.25, so 191; above it
    // is 90 degrees, 63.75, so 63. The centre itself has no offset and gives the same index as a
    // point to the right.
    struct Case {
        int x, y, index;
    } cases[] = {{50, 0, 127}, {0, 50, 191}, {0, -50, 63}, {0, 0, 127}};
    Derive();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        StrokeEntry entry = At(c.x, c.y);
        ComputeStrokeLook(mPainting, entry, Screen(), 100, 100);
        EXPECT_EQ(entry.angleIndex, c.index);
    }
    // From 0 at the centre to 90 degrees at twice the distance 1: a point a
    // quarter to the right turns by 45 degrees.
    mPainting.gParams.angleValue2 = -91;
    Derive();
    StrokeEntry entry = At(25, 0);
    ComputeStrokeLook(mPainting, entry, Screen(), 100, 100);
    // 180 degrees for a point to the right plus the turn of 45 make 225, and 225 / 360 × 255 =
    // 159.4 is cut to 159.
    EXPECT_EQ(entry.angleIndex, 159);
}

TEST_F(StrokeAttributesTest, HostileModesAndAreasRenderSanely)
{
    const std::int16_t modes[] = {0, 10, 99, -1};
    for (std::int16_t mode : modes) {
        SCOPED_TRACE(mode);
        mPainting.gParams.sizeMode = mPainting.gParams.opacityMode = mPainting.gParams.angleMode = mode;
        mPainting.gParams.hueVariation = 30000;
        mPainting.gParams.saturationVariation = -30000;
        Derive();
        StrokeEntry entry = At(3, 10);
        // The area of 0 by 0 leaves no extent to measure against, and the size must still be
        // exactly 0, not a NaN or an infinity.
        EXPECT_EQ(ComputeStrokeLook(mPainting, entry, HostBand(), 0, 0), 0.0);
        EXPECT_EQ(entry.opacity, 0);
        EXPECT_EQ(entry.angleIndex, 127) << "no direction: atan2 (0, 0)";
    }
}

TEST(VaryColor, KeepsTheStrokeColourWithoutVariation)
{
    PaintingContext painting;
    InitParams(painting.gParams);
    painting.gParams.useStrokeColor = 1;
    // A factor of 257 spreads a byte over sixteen bits exactly, since 255 × 257 = 65535. The
    // colour should therefore come back as 200, 100, 50.
    painting.gParams.strokeColor[0] = 200 * 257;
    painting.gParams.strokeColor[1] = 100 * 257;
    painting.gParams.strokeColor[2] = 50 * 257;
    painting.gParams.hueVariation = painting.gParams.saturationVariation = painting.gParams.brightnessVariation = 0;
    DeriveEngineValues(painting.gParams, painting.gEngineValues);
    // These values must not show in the result, because useStrokeColor puts the block's colour in
    // their place.
    std::uint8_t color[3] = {1, 2, 3};
    painting.random.Seed(1);
    VaryColor(painting, color);
    EXPECT_EQ(painting.random.State(), 415139642u) << "three draws (from seed 1)";
    EXPECT_NEAR(color[0], 200, 1);
    EXPECT_NEAR(color[1], 100, 1);
    EXPECT_NEAR(color[2], 50, 1);
}

TEST(VaryColor, TurnsTheHueWithinOneTurn)
{
    PaintingContext painting;
    // Pure red turned by up to a whole turn either way stays a pure hue:
    // one channel full, one empty. So does a hostile variation of 327 turns.
    InitParams(painting.gParams);
    for (std::int32_t variation : {100, 32767}) {
        SCOPED_TRACE(variation);
        painting.gParams.hueVariation = variation;
        DeriveEngineValues(painting.gParams, painting.gEngineValues);
        painting.random.Seed(9);
        for (int i = 0; i < 200; ++i) {
            // VaryColor changes the array in place, so each round starts again from pure red and
            // the turns do not add up.
            std::uint8_t color[3] = {255, 0, 0};
            VaryColor(painting, color);
            const int largest = std::max({color[0], color[1], color[2]});
            const int smallest = std::min({color[0], color[1], color[2]});
            ASSERT_EQ(largest, 255);
            ASSERT_EQ(smallest, 0);
        }
    }
}

TEST(VaryColor, LimitsSaturationAndValue)
{
    PaintingContext painting;
    InitParams(painting.gParams);
    painting.gParams.saturationVariation = 100;
    painting.gParams.brightnessVariation = 100;
    DeriveEngineValues(painting.gParams, painting.gEngineValues);
    painting.random.Seed(4);
    int greys = 0, blacks = 0;
    for (int i = 0; i < 400; ++i) {
        // Saturation is 0.5 and value about 0.78, so a variation of 100 percent can push either
        // below 0.
        std::uint8_t color[3] = {200, 100, 100};
        VaryColor(painting, color);
        greys += color[0] == color[1] && color[1] == color[2];
        blacks += color[0] == 0 && color[1] == 0 && color[2] == 0;
    }
    EXPECT_GT(greys, 0) << "saturation pushed below 0 stops at grey";
    EXPECT_GT(blacks, 0) << "value pushed below 0 stops at black";
}

// The first count belongs to the ys and the second to the xs. Fractions are cut towards zero, so
// -17.5 becomes -17 and 7.5 becomes 7. A result too large for sixteen bits wraps: 75000 becomes
// 9464.
TEST(ScalePoints, TruncatesIntoSixteenBits)
{
    const std::int16_t xs[] = {10, -7, 30000};
    const std::int16_t ys[] = {3, 5};
    std::int16_t scaledXs[3] = {99, 99, 99};
    std::int16_t scaledYs[2] = {99, 99};
    ScalePoints(xs, ys, scaledXs, scaledYs, 2, 3, 2.5);
    EXPECT_EQ(scaledXs[0], 25);
    EXPECT_EQ(scaledXs[1], -17);
    EXPECT_EQ(scaledXs[2], static_cast<std::int16_t>(75000 - 65536));
    EXPECT_EQ(scaledYs[0], 7);
    EXPECT_EQ(scaledYs[1], 12);
    // Scales one y and no x: 3 × 0.5 = 1.5 gives 1, and the other outputs keep what the first call
    // wrote.
    ScalePoints(xs, ys, scaledXs, scaledYs, 1, 0, 0.5);
    EXPECT_EQ(scaledXs[0], 25) << "a count of 0 scales nothing";
    EXPECT_EQ(scaledYs[0], 1);
    EXPECT_EQ(scaledYs[1], 12);
}

TEST_F(StrokeAttributesTest, NumbersDrawnBeforeGiveTheSameStrokeAsTheGenerator)
{
    // Every mode (and an unknown one) for size, opacity and angle, with and
    // without the size and opacity variations: the count of numbers a stroke
    // takes, and the stroke made from numbers drawn before it, must be those
    // of the generator itself.
    for (std::int16_t mode = 0; mode <= 10; ++mode)
        for (std::int32_t variation : {0, 35}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", variation " << variation);
            mPainting.gParams.sizeMode = mPainting.gParams.opacityMode = mPainting.gParams.angleMode = mode;
            mPainting.gParams.sizeVariation = mPainting.gParams.opacityVariation = variation;
            mPainting.gParams.opacityValue2 = 30;
            Derive();
            StrokeEntry fromGenerator{};
            fromGenerator.x = 2;
            fromGenerator.y = 11;
            // Copied before the first computation fills fromGenerator, so both strokes start from
            // the same entry.
            StrokeEntry fromDrawn = fromGenerator;
            mPainting.random.Seed(4321);
            ComputeStrokeAttributes(mPainting, fromGenerator, HostBand(), 4, 20);
            const std::uint32_t after = mPainting.random.State();
            // Back to the same seed, so the numbers drawn ahead are the ones the first stroke
            // took. With mode 2 and variation 35 there are nine.
            mPainting.random.Seed(4321);
            std::vector<std::int16_t> drawn;
            for (std::int32_t i = 0; i < DrawsPerStroke(mPainting.gEngineValues); ++i)
                drawn.push_back(static_cast<std::int16_t>(mPainting.random.Rand()));
            EXPECT_EQ(mPainting.random.State(), after) << "DrawsPerStroke counts every number the stroke takes";
            // With the numbers passed in, the stroke takes them in place of the generator's. They
            // must be used in the order they were drawn, or the fields compared below would
            // differ.
            ComputeStrokeAttributes(mPainting, fromDrawn, HostBand(), 4, 20, drawn.data());
            EXPECT_EQ(std::vector<std::uint8_t>({fromDrawn.red, fromDrawn.green, fromDrawn.blue, fromDrawn.opacity,
                                                 fromDrawn.angleIndex, fromDrawn.culled}),
                      std::vector<std::uint8_t>({fromGenerator.red, fromGenerator.green, fromGenerator.blue,
                                                 fromGenerator.opacity, fromGenerator.angleIndex,
                                                 fromGenerator.culled}));
            EXPECT_EQ(fromDrawn.scale, fromGenerator.scale);
        }
}
