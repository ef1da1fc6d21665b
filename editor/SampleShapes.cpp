/*
 * Computes the figures as coordinates, radii and bytes and leaves the drawing to the caller. An
 * arrow's angle becomes an index into the engine's sine and cosine tables, which place the apex
 * and the base corners on opposite sides of the sample. Only the ring also depends on the painting
 * state, through its current brush image.
 */
#include "editor/SampleShapes.h"

#include "engine/AngleTables.h"
#include "engine/BrushImage.h"
#include "host/run/RunState.h"
#include "engine/RealToInteger.h"

namespace {

constexpr std::int32_t kTableEntries = kAngleCount;
// Arrow corners lie this many table entries either side of the arrow's own.
constexpr std::int32_t kCornerSpread = 20;
// Corner indices wrap by 255, not 256: the table's last entry is 6.28
// radians, not a full turn.
constexpr std::int32_t kCornerWrap = 255;
constexpr std::int32_t kTableOffset = 2;
constexpr double kDabGrowth = 1.4;
constexpr double kLargestSize = 99999.0;
constexpr double kRingShare = 255.0 / 512.0;

ShapePoint Corner(std::int32_t x, std::int32_t y, std::int32_t index)
{
    // One wrap is enough, as the index comes in as 0 to 255 plus or minus 20: 274 becomes 19, and
    // −15 becomes 240.
    if (index > kTableEntries - 1)
        index -= kCornerWrap;
    if (index < 0)
        index += kCornerWrap;
    return ShapePoint{TruncateToInt32(x + kArrowBaseReach * gSineTable[index]),
                      TruncateToInt32(y - kArrowBaseReach * gCosineTable[index])};
}

}  // namespace

std::int32_t ArrowTableIndex(std::int32_t degrees)
{
    const std::int32_t index = degrees * 255 / 360 - kTableOffset;
    // A C++ remainder keeps its sign, so a second one is needed for negatives: 0 degrees gives −2,
    // then 254.
    return ((index % kTableEntries) + kTableEntries) % kTableEntries;
}

ArrowHead ArrowHeadAt(std::int32_t x, std::int32_t y, std::int32_t degrees, std::int32_t apexReach)
{
    const std::int32_t index = ArrowTableIndex(degrees);
    ArrowHead head{};
    head.apex = ShapePoint{TruncateToInt32(x - apexReach * gSineTable[index]),
                           TruncateToInt32(y + apexReach * gCosineTable[index])};
    head.baseCorners[0] = Corner(x, y, index + kCornerSpread);
    head.baseCorners[1] = Corner(x, y, index - kCornerSpread);
    return head;
}

std::int32_t DabRadius(std::int32_t sampleSize)
{
    return TruncateToInt32(sampleSize * kDabGrowth);
}

bool InsideDab(std::int32_t dx, std::int32_t dy, std::int32_t radius)
{
    // Pixels whose centres lie within radius − 1/2 of the dab's centre: a
    // disc 2 × radius − 1 pixels across.
    const std::int64_t reach2 = static_cast<std::int64_t>(2 * radius - 1) * (2 * radius - 1);
    // Both sides are scaled by four to keep the half pixel in whole numbers: at radius 3, (2, 1)
    // gives 20 < 25 and is inside, (2, 2) gives 32 and is not.
    return 4 * (static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy) < reach2;
}

std::uint8_t BlendDabByte(std::uint8_t color, std::uint8_t picture, std::uint8_t opacity)
{
    const double weight = opacity / 255.0;
    // Truncating twice can lose a level: 101 over 101 at opacity 128 gives 50 + 50 = 100.
    const std::int32_t value = TruncateToInt32(weight * color) + TruncateToInt32((1.0 - weight) * picture);
    return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

std::int32_t RingRadius(double sizeFraction, std::int32_t pictureExtent, std::int32_t imageExtent)
{
    PaintingContext& painting = Painting();
    if (!painting.gBrushImage || painting.gBrushImage->width <= 0)
        return 0;
    const std::int32_t sizeValue = TruncateToInt32(sizeFraction * kLargestSize);
    const double pixelSize = StrokeScaleForSize(painting, sizeValue) * painting.gBrushImage->width;
    // Stays 1 when the image extent is 0, which would otherwise be a divisor. A 200-pixel stroke
    // at 100 over 400 gives 24.9, so radius 24.
    double share = 1.0;
    if (imageExtent > 0 && pictureExtent < imageExtent)
        share = static_cast<double>(pictureExtent) / imageExtent;
    const std::int32_t radius = TruncateToInt32(pixelSize * kRingShare * share);
    return radius < 0 ? 0 : radius;
}
