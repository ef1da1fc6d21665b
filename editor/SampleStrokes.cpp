#include "editor/SampleStrokes.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/AngleTables.h"
#include "engine/ColorConversion.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/PortableMath.h"
#include "engine/Random.h"
#include "engine/RealToInteger.h"

#include <cmath>

namespace {

constexpr std::int32_t kOverviewBytesPerPixel = 4;
constexpr double kDegreesPerTurn = 360.0;
// Radians per degree, as the engine's angles use it.
constexpr double kRadiansPerDegree = 0.017455053237912375;
// Angle index = (angle + kIndexOffset) × kIndexPerRadian × 255, truncated.
constexpr double kIndexOffset = 3.14;
constexpr double kIndexPerRadian = 0.1592356687898089;
constexpr double kByteScale = 255.0;

// The block modes the direction depends on.
enum BlockMode : std::int16_t {
    kBlockConstant = 1,
    kBlockRandom = 2,
    kBlockRadial = 3,
    kBlockHorizontal = 4,
    kBlockVertical = 5,
    kBlockHue = 6,
    kBlockSaturation = 7,
    kBlockBrightness = 8,
};

struct Direction {
    double u;
    double v;
};

double Interpolate(double t, double a, double b)
{
    return a + (b - a) * t;
}

Direction Rotated(const Direction& direction, double degrees)
{
    const double c = PortableCosine(degrees * kRadiansPerDegree);
    const double s = PortableSine(degrees * kRadiansPerDegree);
    return {c * direction.u - s * direction.v, s * direction.u + c * direction.v};
}

// What a stroke's direction depends on besides the engine values.
struct DirectionInputs {
    double fx;
    double fy;
    HsvBytes hsv;
    double modeFraction = 0.0;   // the angle mode's random number, when it draws one
    double variationSign = 0.0;  // the angle variation's random sign
};

// The stroke direction of the attribute stage, in radians (atan2): the angle
// mode's value (or, radially, the way out from the centre turned by it), then
// the random variation.
double DirectionRadians(const DirectionInputs& in)
{
    const EngineValues& e = gEngineValues;
    const double outU = in.fx - e.angleCenterX;
    const double outV = in.fy - (1.0 - e.angleCenterY);
    Direction direction{0.0, 0.0};
    double degrees = 0.0;
    bool byDegrees = true;
    switch (e.angleMode) {
    case kBlockConstant: degrees = e.angle1; break;
    case kBlockRandom: degrees = Interpolate(in.modeFraction, e.angle1, e.angle2); break;
    case kBlockRadial: {
        const double distance = 2.0 * std::sqrt(outU * outU + outV * outV);
        direction = Rotated(Direction{outU, outV}, Interpolate(distance, e.angle1, e.angle2));
        const double length = std::sqrt(direction.u * direction.u + direction.v * direction.v);
        direction = length == 0.0 ? Direction{0.0, 0.0} : Direction{direction.u / length, direction.v / length};
        byDegrees = false;
        break;
    }
    case kBlockHorizontal: degrees = Interpolate(in.fx, e.angle1, e.angle2); break;
    case kBlockVertical: degrees = Interpolate(in.fy, e.angle1, e.angle2); break;
    case kBlockHue: degrees = Interpolate(in.hsv.hue * kPerByteUnit, e.angle1, e.angle2); break;
    case kBlockSaturation: degrees = Interpolate(in.hsv.saturation * kPerByteUnit, e.angle1, e.angle2); break;
    case kBlockBrightness: degrees = Interpolate(in.hsv.value * kPerByteUnit, e.angle1, e.angle2); break;
    default: byDegrees = false; break;
    }
    if (byDegrees)
        direction = Direction{PortableCosine(degrees * kRadiansPerDegree), PortableSine(degrees * kRadiansPerDegree)};
    direction = Rotated(direction, in.variationSign * e.angleVar);
    return PortableArcTangent2(direction.v, direction.u);
}

// The random numbers a stroke draws before its angle: the size mode's and
// variation's, the opacity mode's and variation's.
int DrawsBeforeAngle()
{
    const EngineValues& e = gEngineValues;
    return (e.sizeMode == kBlockRandom ? 1 : 0) + (e.sizeVar != 0.0 ? 1 : 0) + (e.opacityMode == kBlockRandom ? 1 : 0)
        + (e.opacityVar != 0.0 ? 1 : 0);
}

enum class AngleDraws { ModeFirst, VariationFirst };

// The direction a stroke gets when its random numbers start at `state`.
double DirectionFromState(DirectionInputs inputs, std::uint32_t state, AngleDraws order)
{
    SeedRand(state);
    for (int draw = DrawsBeforeAngle(); draw > 0; --draw)
        Rand();
    const bool random = gEngineValues.angleMode == kBlockRandom;
    if (order == AngleDraws::VariationFirst)
        inputs.variationSign = RandomSign();
    inputs.modeFraction = random ? RandomFraction() : 0.0;
    if (order == AngleDraws::ModeFirst)
        inputs.variationSign = RandomSign();
    return DirectionRadians(inputs);
}

// The engine's angle index of a direction.
std::uint8_t IndexOf(double radians)
{
    return static_cast<std::uint8_t>(
        static_cast<std::uint32_t>(TruncateToInt32((radians + kIndexOffset) * kIndexPerRadian * kByteScale)));
}

}  // namespace

void BeginSampleStrokes(const ParameterBlock& params)
{
    DeriveEngineValues(params);
    gEngineValues.hsbNeeds = 0;
    AddHsbNeed(gEngineValues.sizeMode);
    AddHsbNeed(gEngineValues.angleMode);
    AddHsbNeed(gEngineValues.opacityMode);
    if (params.jitterFrames == 0)
        SeedRand(static_cast<std::uint32_t>(params.randomSeed));
}

OverviewSampler::OverviewSampler(GraphicsPort* world, std::int32_t fallbackWidth, std::int32_t fallbackHeight)
    : mWidth(fallbackWidth), mHeight(fallbackHeight)
{
    const std::int32_t width = WorldWidth(world);
    const std::int32_t height = WorldHeight(world);
    if (width <= 0 || height <= 0 || LockWorldPixels(world) != 0)
        return;
    const PixMapRecord* pixels = PixMapOf(world);
    if (!pixels || !pixels->baseAddress || pixels->pixelSize != 8 * kOverviewBytesPerPixel) {
        UnlockWorldPixels(world);
        return;
    }
    mWorld = world;
    mWidth = width;
    mHeight = height;
    mSource = SampleSource{pixels->baseAddress, WorldRowBytes(world), kOverviewBytesPerPixel, width, height, 0,
                           SampleOrder::BlueGreenRed};
}

OverviewSampler::~OverviewSampler()
{
    if (mWorld)
        UnlockWorldPixels(mWorld);
}

ThumbnailColor OverviewSampler::ColorAt(std::int32_t x, std::int32_t y) const
{
    if (!mWorld)
        return ThumbnailColor{0, 0, 0};
    x = x < 0 ? 0 : (x > mWidth - 1 ? mWidth - 1 : x);
    y = y < 0 ? 0 : (y > mHeight - 1 ? mHeight - 1 : y);
    const std::uint8_t* pixel = mSource.pixels + static_cast<std::ptrdiff_t>(y) * mSource.rowBytes
        + static_cast<std::ptrdiff_t>(x) * kOverviewBytesPerPixel;
    return ThumbnailColor{pixel[2], pixel[1], pixel[0]};
}

SampleStroke OverviewSampler::StrokeAt(std::int32_t x, std::int32_t y) const
{
    StrokeEntry entry{};
    entry.x = LowSigned16(x);
    entry.y = LowSigned16(y);
    // The engine gives the index only; the arrows need the direction itself,
    // so its random numbers are drawn again from the same state.
    const std::uint32_t before = RandState();
    const double size = ComputeStrokeLook(entry, mSource, mWidth, mHeight);
    const std::uint32_t after = RandState();

    DirectionInputs inputs{};
    inputs.fx = mWidth > 0 ? static_cast<double>(entry.x) / mWidth : 0.0;
    inputs.fy = mHeight > 0 ? static_cast<double>(entry.y) / mHeight : 0.0;
    if (gEngineValues.hsbNeeds != 0) {
        const ThumbnailColor color = ColorAt(entry.x, entry.y);
        const std::uint8_t pixel[3] = {color.red, color.green, color.blue};
        inputs.hsv = PixelToHSVBytes(pixel);
    }
    double radians = DirectionFromState(inputs, before, AngleDraws::ModeFirst);
    // The index the engine stored tells which of the two angle numbers it
    // drew first (the random mode's or the variation's).
    if (IndexOf(radians) != entry.angleIndex)
        radians = DirectionFromState(inputs, before, AngleDraws::VariationFirst);
    SeedRand(after);

    return SampleStroke{entry.red, entry.green, entry.blue, entry.opacity, entry.angleIndex, radians, size};
}

std::int32_t WholeDegrees(double radians)
{
    return TruncateToInt32(radians / kAngleRange * kDegreesPerTurn);
}
