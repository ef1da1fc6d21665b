#include "engine/EdgeField.h"

#include "engine/EngineValues.h"
#include "engine/PortableMath.h"
#include "engine/RealToInteger.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// Radians per degree of the style's angle values.
constexpr double kRadiansPerDegree = 0.017455053237912375;
constexpr std::int32_t kLargestWindow = 2 * (kMaxEdgeRadius + 1) + 1;

// Luminance 0..255 from red, green and blue (weights summing to 256).
std::int32_t Luminance(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    return (77 * red + 150 * green + 29 * blue) >> 8;
}

std::int32_t Clamped(std::int64_t value, std::int32_t last)
{
    return static_cast<std::int32_t>(value < 0 ? 0 : (value > last ? last : value));
}

// The luminance of the window and its one-pixel border, limited to the
// buffer: side × side values, row by row.
class LuminanceWindow {
public:
    LuminanceWindow(const SampleSource& source, std::int32_t columns, std::int32_t x, std::int32_t y,
                    std::int32_t reach)
        : mSide(2 * reach + 1)
    {
        // The red and blue offsets within a pixel, and each window column's
        // offset within a row, limited to the buffer once for all rows.
        const bool blueFirst = source.order == SampleOrder::BlueGreenRed;
        const std::int32_t red = blueFirst ? 2 : 0;
        const std::int32_t blue = blueFirst ? 0 : 2;
        std::int64_t offsets[kLargestWindow];
        for (std::int32_t i = 0; i < mSide; ++i)
            offsets[i] = static_cast<std::int64_t>(Clamped(static_cast<std::int64_t>(x) - reach + i - source.firstColumn,
                                                           columns - 1))
                * source.bytesPerPixel;
        for (std::int32_t j = 0; j < mSide; ++j) {
            const std::int32_t row
                = Clamped(static_cast<std::int64_t>(y) - reach + j - source.firstRow, source.rows - 1);
            const std::uint8_t* pixels = source.pixels + static_cast<std::int64_t>(row) * source.rowBytes;
            std::int32_t* values = &mValues[j * mSide];
            for (std::int32_t i = 0; i < mSide; ++i) {
                const std::uint8_t* pixel = pixels + offsets[i];
                values[i] = Luminance(pixel[red], pixel[1], pixel[blue]);
            }
        }
    }
    std::int32_t Side() const { return mSide; }
    const std::int32_t* Row(std::int32_t j) const { return &mValues[j * mSide]; }

private:
    std::int32_t mSide;
    std::int32_t mValues[kLargestWindow * kLargestWindow];
};

// The tent-weighted sums of gx², gy² and gx × gy.
struct Tensor {
    std::int64_t xx = 0;
    std::int64_t yy = 0;
    std::int64_t xy = 0;
};

// The weights are a column tent times a row tent, so each row is summed with
// the column weights first (within 32 bits: the weights of a row sum to
// (r + 1)² at most 289 and a Sobel square is at most 1020²) and then
// weighted as a whole.
Tensor SumTensor(const LuminanceWindow& window, std::int32_t radius)
{
    const std::int32_t reach = radius + 1;
    std::int32_t tent[kLargestWindow];
    for (std::int32_t i = 0; i < window.Side(); ++i)
        tent[i] = reach - (i < reach ? reach - i : i - reach);
    Tensor tensor;
    for (std::int32_t j = 1; j <= 2 * radius + 1; ++j) {
        const std::int32_t* above = window.Row(j - 1);
        const std::int32_t* middle = window.Row(j);
        const std::int32_t* below = window.Row(j + 1);
        std::int32_t xx = 0, yy = 0, xy = 0;
        for (std::int32_t i = 1; i <= 2 * radius + 1; ++i) {
            const std::int32_t gx = (above[i + 1] - above[i - 1]) + 2 * (middle[i + 1] - middle[i - 1])
                + (below[i + 1] - below[i - 1]);
            const std::int32_t gy = (below[i - 1] + 2 * below[i] + below[i + 1])
                - (above[i - 1] + 2 * above[i] + above[i + 1]);
            xx += tent[i] * gx * gx;
            yy += tent[i] * gy * gy;
            xy += tent[i] * gx * gy;
        }
        tensor.xx += static_cast<std::int64_t>(tent[j]) * xx;
        tensor.yy += static_cast<std::int64_t>(tent[j]) * yy;
        tensor.xy += static_cast<std::int64_t>(tent[j]) * xy;
    }
    return tensor;
}

// The strength byte of the energy along the tensor's main axis. A straight
// luminance step of contrast C between the centre column and the next gives
// Sobel gradients 4C on those two columns, so the tent-weighted mean energy
// is 16 C² (2r + 1) / (r + 1)²; the contrast is read back from it, so that
// the same edge has the same strength at any radius.
std::uint8_t StrengthOf(double largest, std::int32_t radius)
{
    const double side = radius + 1.0;
    const double weights = side * side * side * side;
    const double contrast = std::sqrt(largest / weights * (side * side) / (2.0 * radius + 1.0)) * 0.25;
    if (!(contrast < kFullEdgeContrast))
        return 255;
    return static_cast<std::uint8_t>(TruncateToInt32(contrast * 255.0 / kFullEdgeContrast));
}

}  // namespace

std::int32_t EdgeRadiusFor(std::int32_t width, std::int32_t height, std::int32_t density)
{
    const std::int32_t strokes = StrokeTotal(width, height, density);
    if (width <= 0 || height <= 0 || strokes <= 0)
        return kMinEdgeRadius;
    const std::int64_t perStroke = static_cast<std::int64_t>(width) * height / strokes;
    // The integer square root: the side of a stroke's share of the area.
    auto spacing = static_cast<std::int64_t>(std::sqrt(static_cast<double>(perStroke)));
    while (spacing * spacing > perStroke)
        --spacing;
    while ((spacing + 1) * (spacing + 1) <= perStroke)
        ++spacing;
    return spacing < kMinEdgeRadius ? kMinEdgeRadius
                                    : (spacing > kMaxEdgeRadius ? kMaxEdgeRadius : static_cast<std::int32_t>(spacing));
}

EdgeMeasure MeasureEdge(const SampleSource& source, std::int32_t x, std::int32_t y, std::int32_t radius)
{
    const std::int32_t columns = UsableSourceColumns(source);
    if (columns <= 0)
        return {0.0, 0};
    const std::int32_t reach = EdgeReach(radius);
    radius = reach - 1;
    const LuminanceWindow window(source, columns, x, y, reach);
    const Tensor tensor = SumTensor(window, radius);

    // Below 2^53, so the conversions are exact.
    const double difference = static_cast<double>(tensor.xx - tensor.yy);
    const double twiceCross = 2.0 * static_cast<double>(tensor.xy);
    const double trace = static_cast<double>(tensor.xx + tensor.yy);
    const double spread = std::sqrt(difference * difference + twiceCross * twiceCross);
    EdgeMeasure edge{0.0, StrengthOf((trace + spread) * 0.5, radius)};
    if (difference == 0.0 && twiceCross == 0.0)
        return edge;
    // The main axis (across the edge) at half the double angle; the edge
    // runs a quarter turn from it.
    double along = 0.5 * PortableArcTangent2(twiceCross, difference) + 0.5 * kPi;
    if (along >= kPi)
        along -= kPi;
    edge.degrees = along / kRadiansPerDegree;
    return edge;
}
