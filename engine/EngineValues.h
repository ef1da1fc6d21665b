// What the engine derives from a painting's gParams before every layout: fractions,
// angles, colours and flags; and the conversions between the user's density
// and a number of strokes.
#pragma once

#include <cstdint>

struct ParameterBlock;

// Bits of hsbNeeds: which of hue, saturation and brightness the variation
// modes read from the picture under a stroke.
enum HsbNeed : std::uint16_t { kNeedHue = 2, kNeedSaturation = 4, kNeedBrightness = 8 };

// The block mode (style mode + 1) that follows the picture's edges: value 1
// on flat areas, value 2 on the strongest edges (for the angle, the turn from
// the edge's direction), mixed by the edge strength (EdgeField.h).
constexpr std::int16_t kBlockModeImageEdges = 9;

struct EngineValues {
    std::uint16_t seed = 0;
    std::int16_t mixing = 0;  // 0 Blend, 1 Over, 2 Under, 3 Sum, 4 Diff
    bool underMode = false;
    bool orderedLayering = false;
    double sizeCenterX = 0, sizeCenterY = 0;
    double angleCenterX = 0, angleCenterY = 0;
    double opacityCenterX = 0, opacityCenterY = 0;
    std::int16_t opacityMode = 0, sizeMode = 0, angleMode = 0;  // block modes 1..9
    double opacity1 = 0, opacity2 = 0, opacityVar = 0;
    double jitterX = 0, jitterY = 0;
    std::int16_t useStrokeColor = 0;
    double hueVar = 0, saturationVar = 0, brightnessVar = 0;
    std::uint8_t strokeRGB[3] = {};
    double size1 = 0, size2 = 0, sizeVar = 0;
    double angle1 = 0, angle2 = 0, angleVar = 0;  // degrees
    std::int16_t paintOnBackground = 0;
    std::uint8_t backgroundRGB[3] = {};
    std::uint16_t hsbNeeds = 0;
    // Set when a variation follows the image's edges: only then is the edge
    // measure taken, over a window of edgeRadius around each stroke.
    bool edgeNeeded = false;
    std::int32_t edgeRadius = 0;
};


void DeriveEngineValues(const ParameterBlock& params, EngineValues& values);
void AddHsbNeed(EngineValues& values, std::int16_t blockMode);
// Sets edgeNeeded for block mode 9; other modes change nothing.
void AddEdgeNeed(EngineValues& values, std::int16_t blockMode);
// Clears hsbNeeds and edgeNeeded, then adds the needs of the size, angle and
// opacity modes, in that order.
void NotePictureNeeds(EngineValues& values);

// The grid a density gives for an area.
struct StrokeGrid {
    float columns;
    float rows;
    std::int32_t total;
};

std::int32_t CountFromDensity(std::uint32_t area, std::int32_t density);
std::int32_t DensityFromCount(std::uint32_t area, std::int32_t count);
StrokeGrid GridFor(std::int32_t width, std::int32_t height, std::int32_t density);
std::int32_t StrokeTotal(std::int32_t width, std::int32_t height, std::int32_t density);
// The capacity of the stroke list for a total of `strokes`.
std::int64_t StrokeListCapacity(std::int32_t strokes);

enum class ActiveStrokes { Excluded, Included };

// Bytes the final rendering of a width × height filter rectangle needs.
std::int64_t EstimateMemory(std::int32_t density, ActiveStrokes active, std::int32_t width,
                            std::int32_t height);

// Bytes of one stroke entry and of one stroke's raster state in the estimate.
constexpr std::int64_t kStrokeEntryBytes = 32;
constexpr std::int64_t kStrokeRasterBytes = 116;
