#include "engine/StrokeAttributes.h"

#include "engine/BrushImage.h"
#include "engine/ColorConversion.h"
#include "engine/EdgeField.h"
#include "engine/PaintingContext.h"
#include "engine/EngineValues.h"
#include "engine/PortableMath.h"
#include "engine/Random.h"
#include "engine/RealToInteger.h"

#include <cmath>
#include <cstddef>

namespace {

// Radians per degree, as the engine's angles use it (a little above pi/180).
constexpr double kRadiansPerDegree = 0.017455053237912375;
// Angle index = (angle + kIndexOffset) × kIndexPerRadian × 255, truncated.
constexpr double kIndexOffset = 3.14;
constexpr double kIndexPerRadian = 0.1592356687898089;
constexpr double kByteScale = 255.0;
// The largest size value; a size fraction times this is the value the brush
// scale is taken for.
constexpr double kLargestSize = 99999.0;
// Scales below this (but not 0) are raised to it.
constexpr std::int32_t kSmallestScale = 8;

// The block modes of a variation.
enum VariationMode : std::int16_t {
    kModeConstant = 1,
    kModeRandom = 2,
    kModeRadial = 3,
    kModeHorizontal = 4,
    kModeVertical = 5,
    kModeHue = 6,
    kModeSaturation = 7,
    kModeBrightness = 8,
    kModeImageEdges = kBlockModeImageEdges,
};
// Edge turns are taken modulo a half turn: an edge has no way along it.
constexpr double kHalfTurn = 180.0;

// What the variation modes read about a stroke.
struct StrokePlace {
    double fx;     // x ÷ width
    double fy;     // y ÷ height
    HsvBytes hsv;  // of the sampled colour; 0 when no mode needs it
    EdgeMeasure edge;  // around the stroke; flat when no mode needs it
};

struct Vector {
    double u;
    double v;
};

// The random numbers of one stroke, in the order its attributes take them:
// from the engine's generator, or drawn before (on the host's thread, by
// the first pass) for a worker to use.
class StrokeDraws {
public:
    // Draws from the painting's generator.
    explicit StrokeDraws(PaintingContext& painting)
        : mValues(painting.gEngineValues), mRandom(&painting.random), mDrawn(nullptr)
    {
    }
    // Takes the numbers drawn before.
    StrokeDraws(const PaintingContext& painting, const std::int16_t* drawn)
        : mValues(painting.gEngineValues), mRandom(nullptr), mDrawn(drawn)
    {
    }
    const EngineValues& Values() const { return mValues; }
    double Fraction() { return FractionOf(Next()); }
    double Sign() { return SignOf(Next()); }

private:
    std::int32_t Next() { return mDrawn ? *mDrawn++ : mRandom->Rand(); }
    const EngineValues& mValues;
    RandomSequence* mRandom;
    const std::int16_t* mDrawn;
};

double Interpolate(double t, double a, double b)
{
    return a + (b - a) * t;
}

// The offset of the stroke from a centre given as fractions (cy counts from
// the bottom edge, fy from the top).
Vector FromCentre(const StrokePlace& place, double centreX, double centreY)
{
    return {place.fx - centreX, place.fy - (1.0 - centreY)};
}

// Twice the distance from the centre: 1 at the middle of an edge for a
// centred point.
double RadialDistance(const StrokePlace& place, double centreX, double centreY)
{
    const Vector offset = FromCentre(place, centreX, centreY);
    return 2.0 * std::sqrt(offset.u * offset.u + offset.v * offset.v);
}

// The value of a variation mode between value1 and value2 at the stroke;
// modes outside 1..9 give 0. The random mode draws one number.
double ModeValue(std::int16_t mode, double value1, double value2, double centreX, double centreY,
                 const StrokePlace& place, StrokeDraws& draws)
{
    switch (mode) {
    case kModeConstant: return value1;
    case kModeRandom: return Interpolate(draws.Fraction(), value1, value2);
    case kModeRadial: return Interpolate(RadialDistance(place, centreX, centreY), value1, value2);
    case kModeHorizontal: return Interpolate(place.fx, value1, value2);
    case kModeVertical: return Interpolate(place.fy, value1, value2);
    case kModeHue: return Interpolate(place.hsv.hue * kPerByteUnit, value1, value2);
    case kModeSaturation: return Interpolate(place.hsv.saturation * kPerByteUnit, value1, value2);
    case kModeBrightness: return Interpolate(place.hsv.value * kPerByteUnit, value1, value2);
    case kModeImageEdges: return Interpolate(place.edge.strength * kPerByteUnit, value1, value2);
    default: return 0.0;
    }
}

Vector Rotate(const Vector& vector, double degrees)
{
    const double c = PortableCosine(degrees * kRadiansPerDegree);
    const double s = PortableSine(degrees * kRadiansPerDegree);
    return {c * vector.u - s * vector.v, s * vector.u + c * vector.v};
}

Vector Normalise(const Vector& vector)
{
    const double length = std::sqrt(vector.u * vector.u + vector.v * vector.v);
    if (length == 0.0)
        return {0.0, 0.0};
    return {vector.u / length, vector.v / length};
}

// The colour under the stroke's centre, as red, green, blue. A source
// without usable pixels gives black.
void SampleColor(const StrokeEntry& entry, const SampleSource& source, std::uint8_t color[3])
{
    color[0] = color[1] = color[2] = 0;
    const std::int32_t columns = UsableSourceColumns(source);
    if (columns <= 0)
        return;
    std::int64_t column = static_cast<std::int64_t>(entry.x) - source.firstColumn;
    if (column < 0)
        column = 0;
    if (column > columns - 1)
        column = columns - 1;
    std::int64_t row = static_cast<std::int64_t>(entry.y) - source.firstRow;
    if (row < 0)
        row = 0;
    if (row > source.rows - 1)
        row = source.rows - 1;
    ReadSourcePixel(source, static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), color);
}

StrokePlace PlaceOf(const EngineValues& values, const StrokeEntry& entry, const std::uint8_t color[3],
                    const SampleSource& source, std::int32_t width, std::int32_t height)
{
    StrokePlace place{0.0, 0.0, {0, 0, 0}, {0.0, 0}};
    // An empty area has no fractions; its strokes read as at the origin.
    if (width > 0)
        place.fx = static_cast<double>(entry.x) / width;
    if (height > 0)
        place.fy = static_cast<double>(entry.y) / height;
    if (values.hsbNeeds != 0)
        place.hsv = PixelToHSVBytes(color);
    if (values.edgeNeeded)
        place.edge = MeasureEdge(source, entry.x, entry.y, values.edgeRadius);
    return place;
}

// The size as a fraction 0..1: the mode's value, then a multiplicative
// random variation.
double SizeOf(const StrokePlace& place, StrokeDraws& draws)
{
    const EngineValues& e = draws.Values();
    double size = ModeValue(e.sizeMode, e.size1, e.size2, e.sizeCenterX, e.sizeCenterY, place, draws);
    if (e.sizeVar != 0.0)
        size = size + draws.Sign() * size * e.sizeVar;
    if (size > 1.0)
        size = 1.0;
    if (size < 0.0)
        size = 0.0;
    return size;
}

// The opacity byte: the mode's value, then an additive random variation.
std::uint8_t OpacityOf(const StrokePlace& place, StrokeDraws& draws)
{
    const EngineValues& e = draws.Values();
    double opacity =
        ModeValue(e.opacityMode, e.opacity1, e.opacity2, e.opacityCenterX, e.opacityCenterY, place, draws);
    if (e.opacityVar != 0.0)
        opacity = opacity + draws.Sign() * e.opacityVar;
    opacity = opacity * kByteScale;
    if (opacity > kByteScale)
        opacity = kByteScale;
    if (opacity < 0.0)
        opacity = 0.0;
    return static_cast<std::uint8_t>(TruncateToInt32(opacity));
}

// The degrees of the Image Edges mode: angle1 on flat areas, the edge's
// direction turned by angle2 on the strongest edges, mixed by the strength
// along the shorter way between the two (modulo a half turn). Both values
// carry the block's offset, so the edge's direction is added to angle2 as
// an angle value would be.
double EdgeDegrees(const StrokePlace& place, double angle1, double angle2)
{
    double turn = place.edge.degrees + angle2 - angle1;
    turn -= kHalfTurn * std::floor((turn + 0.5 * kHalfTurn) / kHalfTurn);
    return angle1 + turn * (place.edge.strength * kPerByteUnit);
}

// The stroke's direction as a vector, before the random variation.
Vector DirectionOf(const StrokePlace& place, StrokeDraws& draws)
{
    const EngineValues& e = draws.Values();
    if (e.angleMode == kModeImageEdges) {
        const double degrees = EdgeDegrees(place, e.angle1, e.angle2);
        return {PortableCosine(degrees * kRadiansPerDegree), PortableSine(degrees * kRadiansPerDegree)};
    }
    if (e.angleMode == kModeRadial) {
        const Vector outward = FromCentre(place, e.angleCenterX, e.angleCenterY);
        const double turn = Interpolate(RadialDistance(place, e.angleCenterX, e.angleCenterY), e.angle1, e.angle2);
        return Normalise(Rotate(outward, turn));
    }
    if (e.angleMode < kModeConstant || e.angleMode > kModeBrightness)
        return {0.0, 0.0};
    const double degrees = ModeValue(e.angleMode, e.angle1, e.angle2, e.angleCenterX, e.angleCenterY, place, draws);
    return {PortableCosine(degrees * kRadiansPerDegree), PortableSine(degrees * kRadiansPerDegree)};
}

// The angle index 0..255: the direction turned by the random variation.
// `radians`, when given, receives the direction before it became an index.
std::uint8_t AngleIndexOf(const StrokePlace& place, double* radiansOut, StrokeDraws& draws)
{
    // The random mode's fraction is drawn before the variation's sign: two
    // statements, since the order of a call's arguments is unspecified.
    const Vector planned = DirectionOf(place, draws);
    const Vector direction = Rotate(planned, draws.Sign() * draws.Values().angleVar);
    const double radians = PortableArcTangent2(direction.v, direction.u);
    if (radiansOut)
        *radiansOut = radians;
    return static_cast<std::uint8_t>(
        static_cast<std::uint32_t>(TruncateToInt32((radians + kIndexOffset) * kIndexPerRadian * kByteScale)));
}

void VaryColorWith(std::uint8_t color[3], StrokeDraws& draws)
{
    const EngineValues& e = draws.Values();
    const std::uint8_t* base = e.useStrokeColor == 1 ? e.strokeRGB : color;
    const double hueShift = draws.Sign() * e.hueVar;
    const double saturationShift = draws.Sign() * e.saturationVar;
    const double valueShift = draws.Sign() * e.brightnessVar;
    HsvColor hsv = RGBToHSV({base[0] * kPerByteUnit, base[1] * kPerByteUnit, base[2] * kPerByteUnit});
    hsv.hue += hueShift;
    if (hsv.hue > 1.0)
        hsv.hue -= 1.0;
    else if (hsv.hue < 0.0)
        hsv.hue += 1.0;
    hsv.saturation += saturationShift;
    hsv.value += valueShift;
    hsv.saturation = hsv.saturation > 1.0 ? 1.0 : (hsv.saturation < 0.0 ? 0.0 : hsv.saturation);
    hsv.value = hsv.value > 1.0 ? 1.0 : (hsv.value < 0.0 ? 0.0 : hsv.value);
    const RgbColor rgb = HSVToRGB(hsv);
    color[0] = FractionToByte(rgb.red);
    color[1] = FractionToByte(rgb.green);
    color[2] = FractionToByte(rgb.blue);
}

double LookWith(StrokeEntry& entry, const SampleSource& source, std::int32_t width, std::int32_t height,
                double* angleRadians, StrokeDraws& draws)
{
    std::uint8_t color[3];
    SampleColor(entry, source, color);
    const StrokePlace place = PlaceOf(draws.Values(), entry, color, source, width, height);
    const double size = SizeOf(place, draws);
    entry.opacity = OpacityOf(place, draws);
    entry.angleIndex = AngleIndexOf(place, angleRadians, draws);
    VaryColorWith(color, draws);
    entry.red = color[0];
    entry.green = color[1];
    entry.blue = color[2];
    return size;
}

void AttributesWith(const PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                    std::int32_t width, std::int32_t height, StrokeDraws& draws)
{
    const double size = LookWith(entry, source, width, height, nullptr, draws);
    std::int32_t scale = TruncateToInt32(StrokeScaleForSize(painting, TruncateToInt32(size * kLargestSize)) * kByteScale);
    if (scale <= 0) {
        // Nothing to paint (a value that is not a number counts as none).
        scale = 0;
        entry.culled = 1;
    } else if (scale < kSmallestScale) {
        scale = kSmallestScale;
    }
    entry.scale = scale;
}

}  // namespace

double ComputeStrokeLook(PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                         std::int32_t width, std::int32_t height, double* angleRadians)
{
    StrokeDraws draws(painting);
    return LookWith(entry, source, width, height, angleRadians, draws);
}

void ComputeStrokeAttributes(PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                             std::int32_t width, std::int32_t height)
{
    StrokeDraws draws(painting);
    AttributesWith(painting, entry, source, width, height, draws);
}

void ComputeStrokeAttributes(const PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                             std::int32_t width, std::int32_t height, const std::int16_t* drawn)
{
    StrokeDraws draws(painting, drawn);
    AttributesWith(painting, entry, source, width, height, draws);
}

std::int32_t DrawsPerStroke(const EngineValues& values)
{
    const EngineValues& e = values;
    const auto drawsFor = [](std::int16_t mode) { return mode == kModeRandom ? 1 : 0; };
    const std::int32_t colorDraws = 3;
    const std::int32_t angleVariationDraws = 1;
    return drawsFor(e.sizeMode) + (e.sizeVar != 0.0 ? 1 : 0) + drawsFor(e.opacityMode) + (e.opacityVar != 0.0 ? 1 : 0)
        + drawsFor(e.angleMode) + angleVariationDraws + colorDraws;
}

void VaryColor(PaintingContext& painting, std::uint8_t color[3])
{
    StrokeDraws draws(painting);
    VaryColorWith(color, draws);
}

void ScalePoints(const std::int16_t* xs, const std::int16_t* ys, std::int16_t* scaledXs, std::int16_t* scaledYs,
                 std::int16_t yCount, std::int16_t xCount, double factor)
{
    for (std::int16_t i = 0; xs && scaledXs && i < xCount; ++i)
        scaledXs[i] = TruncateToInt16(xs[i] * factor);
    for (std::int16_t i = 0; ys && scaledYs && i < yCount; ++i)
        scaledYs[i] = TruncateToInt16(ys[i] * factor);
}
