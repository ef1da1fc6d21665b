// The edge measure on pictures whose edges are known (a disc, diagonal steps,
// concentric rings, straight steps of every contrast), and the Image Edges
// mode of the three variations built on it: the angle follows the edge, size
// and opacity follow its strength.
#include "engine/EdgeField.h"

#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StrokeAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// A grey picture, 3 bytes per pixel, red first, from a luminance function.
class Picture {
public:
    Picture(int width, int height, const std::function<int(int, int)>& luminance)
        : mWidth(width), mHeight(height), mPixels(static_cast<std::size_t>(width) * height * 3)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k)
                    mPixels[(static_cast<std::size_t>(y) * width + x) * 3 + k]
                        = static_cast<std::uint8_t>(luminance(x, y));
    }
    SampleSource Whole() const { return Rows(0, mHeight); }
    // Rows first .. first + count - 1 only, as a band of the host's input.
    SampleSource Rows(int first, int count) const
    {
        return {mPixels.data() + static_cast<std::size_t>(first) * mWidth * 3, mWidth * 3, 3, mWidth, count, first,
                SampleOrder::RedGreenBlue};
    }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
};

// The difference of two axial directions (modulo 180 degrees), -90..90.
double AxialDifference(double a, double b)
{
    double d = std::fmod(a - b, 180.0);
    if (d >= 90.0)
        d -= 180.0;
    if (d < -90.0)
        d += 180.0;
    return d;
}

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

const Picture& Disc()
{
    static const Picture disc(160, 160, [](int x, int y) {
        const double dx = x - 80.0, dy = y - 80.0;
        return dx * dx + dy * dy < 50.0 * 50.0 ? 220 : 30;
    });
    return disc;
}

}  // namespace

TEST(EdgeField, FollowsTheContourOfADisc)
{
    for (int step = 0; step < 24; ++step) {
        const double around = step * 2.0 * kPi / 24.0;
        const int x = static_cast<int>(std::lround(80.0 + 50.0 * std::cos(around)));
        const int y = static_cast<int>(std::lround(80.0 + 50.0 * std::sin(around)));
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        for (std::int32_t radius : {2, 4, 8}) {
            const EdgeMeasure edge = MeasureEdge(Disc().Whole(), x, y, radius);
            // The tangent of the circle, a quarter turn from the way out.
            EXPECT_LT(std::abs(AxialDifference(edge.degrees, Degrees(around) + 90.0)), 6.0) << "radius " << radius;
            EXPECT_EQ(edge.strength, 255);
        }
    }
    for (const int* point : {(const int[]){80, 80}, (const int[]){5, 5}, (const int[]){150, 80}}) {
        const EdgeMeasure flat = MeasureEdge(Disc().Whole(), point[0], point[1], 4);
        EXPECT_EQ(flat.strength, 0);
        EXPECT_EQ(flat.degrees, 0.0);
    }
}

TEST(EdgeField, LiesAlongDiagonalSteps)
{
    struct Case {
        const char* name;
        std::function<int(int, int)> luminance;
        double degrees;  // down-right is 45: rows grow downward
        int farX, farY;  // a point away from the step
    } cases[] = {
        {"falling", [](int x, int y) { return x + y < 100 ? 40 : 200; }, 135.0, 70, 70},
        {"rising", [](int x, int y) { return x - y < 0 ? 200 : 40; }, 45.0, 70, 30},
        {"vertical", [](int x, int) { return x < 50 ? 40 : 200; }, 90.0, 70, 50},
        {"horizontal", [](int, int y) { return y < 50 ? 200 : 40; }, 0.0, 50, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture(100, 100, c.luminance);
        const EdgeMeasure edge = MeasureEdge(picture.Whole(), 50, 50, 4);
        EXPECT_LT(std::abs(AxialDifference(edge.degrees, c.degrees)), 0.5) << edge.degrees;
        EXPECT_GE(edge.degrees, 0.0);
        EXPECT_LT(edge.degrees, 180.0);
        EXPECT_EQ(edge.strength, 255);
        EXPECT_EQ(MeasureEdge(picture.Whole(), c.farX, c.farY, 4).strength, 0) << "far from the step";
    }
}

TEST(EdgeField, FollowsConcentricRings)
{
    // Rings 24 pixels apart, their slopes where the measure looks.
    const Picture rings(200, 200, [](int x, int y) {
        const double r = std::hypot(x - 100.0, y - 100.0);
        return static_cast<int>(128.0 + 100.0 * std::sin(2.0 * kPi * r / 24.0));
    });
    int measured = 0;
    for (int y = 20; y < 180; y += 7) {
        for (int x = 20; x < 180; x += 7) {
            const double r = std::hypot(x - 100.0, y - 100.0);
            if (r < 20.0 || r > 90.0)
                continue;
            const EdgeMeasure edge = MeasureEdge(rings.Whole(), x, y, 3);
            const double tangent = Degrees(std::atan2(y - 100.0, x - 100.0)) + 90.0;
            EXPECT_LT(std::abs(AxialDifference(edge.degrees, tangent)), 8.0) << x << ", " << y;
            EXPECT_GT(edge.strength, 64) << x << ", " << y;
            ++measured;
        }
    }
    EXPECT_GT(measured, 200);
}

TEST(EdgeField, StrengthFollowsTheContrastAtAnyRadius)
{
    struct Case {
        int contrast;
        int strength;
    } cases[] = {{0, 0}, {4, 31}, {8, 63}, {16, 127}, {24, 191}, {32, 255}, {200, 255}};
    for (const Case& c : cases) {
        const Picture step(80, 80, [&](int x, int) { return x <= 40 ? 20 : 20 + c.contrast; });
        for (std::int32_t radius : {1, 2, 3, 5, 8, 12, 16, 40}) {
            SCOPED_TRACE(testing::Message() << "contrast " << c.contrast << ", radius " << radius);
            EXPECT_NEAR(MeasureEdge(step.Whole(), 40, 30, radius).strength, c.strength, 1);
        }
    }
    // Stronger the nearer the edge, for a smooth edge as for a step.
    const Picture ramp(80, 80, [](int x, int) { return 30 + 140 / (1 + static_cast<int>(std::exp((40 - x) / 3.0))); });
    int previous = 256;
    for (int x = 40; x < 60; x += 2) {
        const int strength = MeasureEdge(ramp.Whole(), x, 40, 4).strength;
        EXPECT_LE(strength, previous) << x;
        previous = strength;
    }
    EXPECT_EQ(previous, 0);
}

TEST(EdgeField, ABandWithTheReachAroundMeasuresAsTheWholePicture)
{
    // Near the top, the middle and the bottom: the band holds the rows within
    // reach of the centre, cut where the picture ends.
    for (int y : {0, 1, 3, 50, 97, 100, 159}) {
        for (std::int32_t radius : {2, 5, 16}) {
            const int reach = EdgeReach(radius);
            const int first = std::max(0, y - reach);
            const int last = std::min(Disc().Height() - 1, y + reach);
            const EdgeMeasure whole = MeasureEdge(Disc().Whole(), 33, y, radius);
            const EdgeMeasure band = MeasureEdge(Disc().Rows(first, last - first + 1), 33, y, radius);
            EXPECT_EQ(band.degrees, whole.degrees) << y << ", radius " << radius;
            EXPECT_EQ(band.strength, whole.strength) << y << ", radius " << radius;
        }
    }
    // A buffer of columns offset into the area reads the same columns.
    SampleSource shifted = Disc().Whole();
    shifted.pixels += 3 * 20;
    shifted.width -= 20;
    shifted.firstColumn = 20;
    const EdgeMeasure whole = MeasureEdge(Disc().Whole(), 40, 60, 4);
    const EdgeMeasure part = MeasureEdge(shifted, 40, 60, 4);
    EXPECT_EQ(part.degrees, whole.degrees);
    EXPECT_EQ(part.strength, whole.strength);
}

TEST(EdgeField, UnusableSourcesMeasureFlat)
{
    const Picture picture(10, 10, [](int x, int) { return x * 25; });
    SampleSource sources[] = {
        {nullptr, 30, 3, 10, 10, 0, SampleOrder::RedGreenBlue},
        picture.Whole(),
        picture.Whole(),
        picture.Whole(),
    };
    sources[1].rows = 0;
    sources[2].rowBytes = 2;
    sources[3].bytesPerPixel = 2;
    for (const SampleSource& source : sources) {
        const EdgeMeasure edge = MeasureEdge(source, 5, 5, 3);
        EXPECT_EQ(edge.strength, 0);
        EXPECT_EQ(edge.degrees, 0.0);
    }
    // Centres far outside a buffer read its outermost pixels.
    EXPECT_EQ(MeasureEdge(picture.Whole(), -30000, 30000, 3).strength, 0);
}

TEST(EdgeField, ItsRadiusFollowsTheStrokeSpacing)
{
    struct Case {
        std::int32_t width, height, density, radius;
    } cases[] = {
        {512, 512, 10700, 4},        // about 14 000 strokes
        {3000, 2000, 450, 16},       // sparse: the largest radius
        {100, 100, 99999, 2},        // denser than a stroke a pixel
        {0, 100, 5000, 2},           // no area
        {640, 480, 0, 2},            // no strokes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density);
        EXPECT_EQ(EdgeRadiusFor(c.width, c.height, c.density), c.radius);
    }
    EXPECT_EQ(EdgeReach(0), kMinEdgeRadius + 1);
    EXPECT_EQ(EdgeReach(1000), kMaxEdgeRadius + 1);
}

namespace {

// The Image Edges mode through the attribute stage, on the falling diagonal
// step (the edge runs at 135 degrees through x + y = 100), in a painting of
// the test's own.
class ImageEdgesModeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ParameterBlock& params = mPainting.gParams;
        InitParams(params);
        params.sizeVariation = params.angleVariation = params.opacityVariation = 0;
        params.hueVariation = params.saturationVariation = params.brightnessVariation = 0;
    }
    StrokeEntry Look(int x, int y, double* size = nullptr)
    {
        DeriveEngineValues(mPainting.gParams, mPainting.gEngineValues);
        NotePictureNeeds(mPainting.gEngineValues);
        mPainting.gEngineValues.edgeRadius = 4;
        StrokeEntry entry{};
        entry.x = static_cast<std::int16_t>(x);
        entry.y = static_cast<std::int16_t>(y);
        mPainting.random.Seed(5);
        const double s = ComputeStrokeLook(mPainting, entry, mStep.Whole(), mStep.Width(), mStep.Height());
        if (size)
            *size = s;
        return entry;
    }
    // The index a constant angle of `degrees` gets.
    std::uint8_t ConstantIndex(std::int32_t degrees)
    {
        const std::int16_t mode = mPainting.gParams.angleMode;
        const std::int32_t value = mPainting.gParams.angleValue1;
        mPainting.gParams.angleMode = 1;
        mPainting.gParams.angleValue1 = degrees;
        const std::uint8_t index = Look(10, 10).angleIndex;
        mPainting.gParams.angleMode = mode;
        mPainting.gParams.angleValue1 = value;
        return index;
    }

    PaintingContext mPainting;
    Picture mStep{100, 100, [](int x, int y) { return x + y < 100 ? 40 : 200; }};
};

}  // namespace

TEST_F(ImageEdgesModeTest, TheAngleLiesAlongTheEdgeTurnedByValue2AndValue1OnFlatAreas)
{
    mPainting.gParams.angleMode = kBlockModeImageEdges;
    struct Case {
        std::int32_t value1, value2;
        std::int32_t onEdge;  // the constant angle it paints like on the edge
    } cases[] = {
        {0, 0, 135},    // along the contour
        {-30, 0, 135},  // whatever the flat angle
        {0, 90, 45},    // across it
        {60, -45, 90},
        {0, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value1 << ", " << c.value2);
        mPainting.gParams.angleValue1 = c.value1;
        mPainting.gParams.angleValue2 = c.value2;
        const std::uint8_t expected = ConstantIndex(c.onEdge);
        const std::uint8_t opposite = ConstantIndex(c.onEdge - 180);
        const std::uint8_t onEdge = Look(50, 50).angleIndex;
        // An edge has no way along it: either end of the direction will do.
        EXPECT_TRUE(std::abs(onEdge - expected) <= 1 || std::abs(onEdge - opposite) <= 1)
            << int(onEdge) << " for " << int(expected) << " or " << int(opposite);
        EXPECT_EQ(Look(10, 10).angleIndex, ConstantIndex(c.value1)) << "flat";
        EXPECT_EQ(Look(90, 90).angleIndex, ConstantIndex(c.value1)) << "flat";
    }
}

TEST_F(ImageEdgesModeTest, SizeAndOpacityFollowTheEdgeStrength)
{
    mPainting.gParams.sizeMode = mPainting.gParams.opacityMode = kBlockModeImageEdges;
    mPainting.gParams.sizeValue1 = 9000;
    mPainting.gParams.sizeValue2 = 1000;
    mPainting.gParams.opacityValue1 = 20;
    mPainting.gParams.opacityValue2 = 100;
    double flatSize = 0.0, edgeSize = 0.0, nearSize = 0.0;
    const StrokeEntry flat = Look(10, 10, &flatSize);
    const StrokeEntry edge = Look(50, 50, &edgeSize);
    // Off the edge along its normal, where the window holds only part of it.
    StrokeEntry near{};
    for (int off = 1; off < 8 && !(near.opacity > flat.opacity && near.opacity < edge.opacity); ++off)
        near = Look(50 + off, 50 + off, &nearSize);
    EXPECT_DOUBLE_EQ(flatSize, 9000 / 99999.0);
    EXPECT_NEAR(edgeSize, 1000 / 99999.0, 1e-9);
    EXPECT_EQ(flat.opacity, 51);
    EXPECT_EQ(edge.opacity, 255);
    // Partly on the edge: between the two.
    EXPECT_GT(nearSize, edgeSize);
    EXPECT_LT(nearSize, flatSize);
    EXPECT_GT(near.opacity, flat.opacity);
    EXPECT_LT(near.opacity, edge.opacity);
}

TEST_F(ImageEdgesModeTest, DrawsNoRandomNumberOfItsOwn)
{
    mPainting.gParams.sizeMode = mPainting.gParams.opacityMode = mPainting.gParams.angleMode = kBlockModeImageEdges;
    Look(50, 50);
    const std::uint32_t edges = mPainting.random.State();
    mPainting.gParams.sizeMode = mPainting.gParams.opacityMode = mPainting.gParams.angleMode = 1;
    Look(50, 50);
    EXPECT_EQ(edges, mPainting.random.State()) << "the angle variation and the colour draw as always";
}
