/*
 * Resets a parameter block to its defaults by clearing it completely and then setting the fields
 * whose default is not zero.
 */
#include "engine/ParameterBlock.h"

#include "engine/EngineValues.h"

#include <cstring>


namespace {

constexpr std::int32_t kDefaultDensity = 4572;
constexpr std::uint32_t kDefaultImageArea = 640 * 480;
constexpr std::int16_t kCenterMiddle = 8191;

}  // namespace

void InitParams(ParameterBlock& block)
{
    // Has to come first, since it would wipe later assignments; fields not set below keep zero as
    // their default.
    std::memset(&block, 0, sizeof(block));
    block.version = kParameterBlockVersion;
    block.randomSeed = 1;
    block.density = kDefaultDensity;
    // Derived from the same density stored above, for an area of 640 × 480 = 307200, so the two
    // defaults agree.
    block.strokeCount = CountFromDensity(kDefaultImageArea, kDefaultDensity);
    block.layering = 1;
    block.paintMixing = 1;
    block.opacityMode = 1;
    block.opacityValue1 = 100;
    block.opacityCenterX = kCenterMiddle;
    block.opacityCenterY = kCenterMiddle;
    block.horizontalJitter = 50;
    block.verticalJitter = 50;
    // The largest 16-bit value in every component.
    for (std::uint16_t& component : block.strokeColor)
        component = 65535;
    block.sizeMode = 1;
    block.sizeValue1 = 200;
    block.sizeValue2 = 400;
    block.sizeVariation = 50;
    block.sizeCenterX = kCenterMiddle;
    block.sizeCenterY = kCenterMiddle;
    block.angleMode = 1;
    block.angleValue2 = 180;
    block.angleVariation = 3;
    block.angleCenterX = kCenterMiddle;
    block.angleCenterY = kCenterMiddle;
    // The ids need explicit values because clearing leaves them at 0, not -1.
    block.currentBrushId = -1;
    for (std::int16_t& id : block.brushSlotIds)
        id = -1;
}
