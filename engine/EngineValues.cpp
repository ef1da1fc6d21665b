/*
 * Turns the integer settings of a ParameterBlock into the fractions, angles and flags of
 * EngineValues, and converts between densities and stroke counts. DeriveEngineValues copies the
 * three variation modes, and NotePictureNeeds reads those copies, so it has to run after it.
 * Stroke counts flow one way: GridFor lays out a grid, StrokeTotal takes its total,
 * StrokeListCapacity adds room, and EstimateMemory turns that into bytes. The functions keep no
 * state of their own; results depend on the arguments and, for out-of-range settings, on what
 * EngineValues already held.
 */
#include "engine/EngineValues.h"

#include "engine/ParameterBlock.h"

#include <cmath>
#include <initializer_list>


namespace {

constexpr double kPercent = 0.01;
constexpr double kPerSizeUnit = 1.0 / 99999.0;
constexpr double kPerCenterUnit = 1.0 / 16383.0;
constexpr double kAngleOffset = 180.0;
constexpr std::int32_t kMaxDensity = 99999;

std::uint8_t HighByte(std::uint16_t component)
{
    return static_cast<std::uint8_t>(component >> 8);
}

// Widened to 64 bits before the 1 is added, so the largest 32-bit value cannot overflow. A block
// value of -181 gives 0 degrees and 0 gives 181.
double AngleFromBlock(std::int32_t value)
{
    return static_cast<double>(static_cast<std::int64_t>(value) + 1) + kAngleOffset;
}

// Truncates toward zero; values outside the 32-bit range give the smallest
// 32-bit value, as the x86 conversion does.
std::int32_t TruncateToInt32(long double value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, also takes this
    // branch.
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void DeriveEngineValues(const ParameterBlock& params, EngineValues& e)
{
    e.seed = static_cast<std::uint16_t>(params.randomSeed);
    // Block values count from 1 and mixing from 0: 3 is stored as 2 and also sets underMode.
    if (params.paintMixing >= 1 && params.paintMixing <= 5)
        e.mixing = static_cast<std::int16_t>(params.paintMixing - 1);
    e.underMode = params.paintMixing == 3;
    if (params.layering == 1)
        e.orderedLayering = false;
    else if (params.layering == 2)
        e.orderedLayering = true;
    e.sizeCenterX = params.sizeCenterX * kPerCenterUnit;
    e.sizeCenterY = params.sizeCenterY * kPerCenterUnit;
    e.angleCenterX = params.angleCenterX * kPerCenterUnit;
    e.angleCenterY = params.angleCenterY * kPerCenterUnit;
    e.opacityCenterX = params.opacityCenterX * kPerCenterUnit;
    e.opacityCenterY = params.opacityCenterY * kPerCenterUnit;
    e.opacityMode = params.opacityMode;
    e.sizeMode = params.sizeMode;
    e.angleMode = params.angleMode;
    e.opacity1 = params.opacityValue1 * kPercent;
    e.opacity2 = params.opacityValue2 * kPercent;
    e.opacityVar = params.opacityVariation * kPercent;
    e.jitterX = params.horizontalJitter * kPercent;
    e.jitterY = params.verticalJitter * kPercent;
    e.useStrokeColor = params.useStrokeColor;
    // The casts read these fields as signed 16-bit numbers, so a stored 0xFFFF becomes -0.01.
    e.hueVar = static_cast<std::int16_t>(params.hueVariation) * kPercent;
    e.saturationVar = static_cast<std::int16_t>(params.saturationVariation) * kPercent;
    e.brightnessVar = static_cast<std::int16_t>(params.brightnessVariation) * kPercent;
    for (int i = 0; i < 3; ++i) {
        e.strokeRGB[i] = HighByte(params.strokeColor[i]);
        e.backgroundRGB[i] = HighByte(params.backgroundColor[i]);
    }
    e.size1 = params.sizeValue1 * kPerSizeUnit;
    e.size2 = params.sizeValue2 * kPerSizeUnit;
    e.sizeVar = params.sizeVariation * kPercent;
    e.angle1 = AngleFromBlock(params.angleValue1);
    e.angle2 = AngleFromBlock(params.angleValue2);
    e.angleVar = params.angleVariation;
    e.paintOnBackground = params.paintOnBackground;
}

void AddHsbNeed(EngineValues& values, std::int16_t blockMode)
{
    switch (blockMode) {
    case 6: values.hsbNeeds |= kNeedHue; break;
    case 7: values.hsbNeeds |= kNeedSaturation; break;
    case 8: values.hsbNeeds |= kNeedBrightness; break;
    default: break;
    }
}

void AddEdgeNeed(EngineValues& values, std::int16_t blockMode)
{
    if (blockMode == kBlockModeImageEdges)
        values.edgeNeeded = true;
}

void NotePictureNeeds(EngineValues& e)
{
    // The Add functions only ever set bits, so needs left from the previous style must be cleared
    // first. Size mode 6 with angle mode 8 then gives 2 | 8 = 10.
    e.hsbNeeds = 0;
    e.edgeNeeded = false;
    for (const std::int16_t mode : {e.sizeMode, e.angleMode, e.opacityMode}) {
        AddHsbNeed(e, mode);
        AddEdgeNeed(e, mode);
    }
}

std::int32_t CountFromDensity(std::uint32_t area, std::int32_t density)
{
    if (density == 0)
        return 0;
    const float perDensityUnit = 1.0f / 99999.0f;
    long double product = static_cast<long double>(density) * static_cast<long double>(perDensityUnit)
        * static_cast<long double>(area);
    return TruncateToInt32(product);
}

std::int32_t DensityFromCount(std::uint32_t area, std::int32_t count)
{
    // Adding 0.000005, half a density step, makes the truncation round to nearest: 10000 strokes
    // on 1000000 pixels give 0.010005 × 99999 = 1000.49, hence 1000.
    double perPixel = static_cast<double>(static_cast<std::uint32_t>(count)) / static_cast<double>(area);
    return TruncateToInt32((perPixel + 0.000005) * kMaxDensity);
}

StrokeGrid GridFor(std::int32_t width, std::int32_t height, std::int32_t density)
{
    const float longer = static_cast<float>(width > height ? width : height);
    float cells = 150.0f;
    // Cells for a square on the longer side; the shorter side is scaled down below. For 1000 × 500
    // at density 1000 that is about 5000 cells, a side of 70.71, and 71.21 columns by 35.86 rows
    // after the halves are added, so the total is 2553.
    if (density != 0)
        cells = longer * longer * static_cast<float>(density) * 4.99999987e-06f;
    const float side = std::sqrt(cells);
    float columns = static_cast<float>(width) / longer * side;
    float rows = static_cast<float>(height) / longer * side;
    // With at least one column and row before the halves are added, the total cannot fall below 2
    // (1.5 × 1.5 truncated).
    if (columns < 1.0f)
        columns = 1.0f;
    if (rows < 1.0f)
        rows = 1.0f;
    columns += 0.5f;
    rows += 0.5f;
    return {columns, rows, TruncateToInt32(columns * rows)};
}

std::int32_t StrokeTotal(std::int32_t width, std::int32_t height, std::int32_t density)
{
    // Density 0 means no strokes here, although GridFor still returns its 150-cell grid for it.
    return density == 0 ? 0 : GridFor(width, height, density).total;
}

std::int64_t StrokeListCapacity(std::int32_t strokes)
{
    const float total = static_cast<float>(strokes);
    const float capacity = total + total * 0.05f + 20.0f;
    // Catches the negative total that GridFor yields when its product is NaN, as with a negative
    // density.
    if (!(capacity >= 0.0f))
        return 20;
    return static_cast<std::int64_t>(capacity);
}

std::int64_t EstimateMemory(std::int32_t density, ActiveStrokes active, std::int32_t width,
                            std::int32_t height)
{
    const std::int64_t capacity = StrokeListCapacity(StrokeTotal(width, height, density));
    const std::int64_t list = capacity * kStrokeEntryBytes;
    std::int64_t strokes = list + kStrokeRasterBytes;
    // Included allows raster state for three tenths of the capacity, Excluded for a single stroke:
    // at capacity 2700 about 180360 bytes against 86516.
    if (active == ActiveStrokes::Included)
        strokes = static_cast<std::int64_t>(static_cast<double>(capacity) * 0.3 * kStrokeRasterBytes
                                            + static_cast<double>(list));
    return static_cast<std::int64_t>(width) * 30 + strokes + 16664;
}
