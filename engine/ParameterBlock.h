// The 864-byte form of a style that the host keeps between runs and that the
// engine works from (gParams). Numbers are in the engine's encodings: modes,
// layering and mixing 1-based, colours as 16-bit components, the two colour
// flags inverted. The offsets are binding: hosts keep the block, and the
// parameter-block description resource lets a host interpolate it.
#pragma once

#include <cstddef>
#include <cstdint>

// Fixes the byte layout of one stored style, so that a block can be kept and read back as plain
// bytes. The struct holds only integers and fixed-size character arrays, no pointers, and spells
// out its own padding. The assertions after it stop the build when a checked offset or the total
// size moves. InitParams supplies the values for a run that has no stored block.
constexpr int kBlockTextBytes = 64;
constexpr std::size_t kParameterBlockBytes = 864;
constexpr std::int32_t kParameterBlockVersion = 2;

#pragma pack(push, 4)
// Each paddingN field sits at byte offset N and fills the gap before the next member or the end of
// the block. Without padding22, for example, the compiler would leave two unnamed bytes before
// opacityValue1 at 24. A new field has to fit into existing spare bytes, or all later offsets
// shift.
struct ParameterBlock {
    std::int32_t version;
    std::int32_t randomSeed;
    // PaintPreview lays out no strokes when this is below 1; it then releases the stroke list and
    // paints just the background.
    std::int32_t density;
    std::int32_t strokeCount;
    std::int16_t layering;
    std::int16_t paintMixing;
    std::int16_t opacityMode;
    std::int16_t padding22;
    std::int32_t opacityValue1;
    std::int32_t opacityValue2;
    std::int32_t opacityVariation;
    std::int16_t opacityCenterX;
    std::int16_t opacityCenterY;
    std::int32_t horizontalJitter;
    std::int32_t verticalJitter;
    // Three 16-bit components and the flag after them fill 8 bytes (48 to 55); the background
    // colour and its flag repeat the pattern from 56 to 63.
    std::uint16_t strokeColor[3];  // red, green, blue
    std::int16_t useStrokeColor;
    std::uint16_t backgroundColor[3];
    std::int16_t paintOnBackground;
    std::int32_t hueVariation;
    std::int32_t saturationVariation;
    std::int32_t brightnessVariation;
    std::int16_t sizeMode;
    std::int16_t padding78;
    std::int32_t sizeValue1;
    std::int32_t sizeValue2;
    std::int32_t sizeVariation;
    std::int16_t sizeCenterX;
    std::int16_t sizeCenterY;
    std::int16_t angleMode;
    std::int16_t padding98;
    std::int32_t angleValue1;
    std::int32_t angleValue2;
    std::int32_t angleVariation;
    std::int16_t angleCenterX;
    std::int16_t angleCenterY;
    char currentBrushPath[kBlockTextBytes];
    std::int16_t jitterFrames;
    std::int16_t padding182;
    char styleName[kBlockTextBytes];
    char folderName[kBlockTextBytes];
    std::int16_t styleModified;
    std::int16_t padding314;
    std::int32_t reserved[4];
    std::int16_t currentBrushId;
    // Starts at 334, straight after the 16-bit id, because characters need no alignment. Eight
    // paths of 64 bytes end at 846, eight ids take 16 more, and two bytes of padding reach 864.
    char brushSlotPaths[8][kBlockTextBytes];
    std::int16_t brushSlotIds[8];
    std::int16_t padding862;
};
#pragma pack(pop)

// The offsets checked are mostly those where a group of fields starts. Swapping two neighbours of
// equal size inside a group, such as opacityValue2 and opacityVariation, still compiles but
// changes the meaning of stored blocks.
static_assert(sizeof(ParameterBlock) == kParameterBlockBytes, "the block is 864 bytes");
static_assert(offsetof(ParameterBlock, strokeCount) == 12, "layout");
static_assert(offsetof(ParameterBlock, layering) == 16, "layout");
static_assert(offsetof(ParameterBlock, opacityMode) == 20, "layout");
static_assert(offsetof(ParameterBlock, opacityValue1) == 24, "layout");
static_assert(offsetof(ParameterBlock, opacityCenterX) == 36, "layout");
static_assert(offsetof(ParameterBlock, horizontalJitter) == 40, "layout");
static_assert(offsetof(ParameterBlock, strokeColor) == 48, "layout");
static_assert(offsetof(ParameterBlock, useStrokeColor) == 54, "layout");
static_assert(offsetof(ParameterBlock, backgroundColor) == 56, "layout");
static_assert(offsetof(ParameterBlock, paintOnBackground) == 62, "layout");
static_assert(offsetof(ParameterBlock, hueVariation) == 64, "layout");
static_assert(offsetof(ParameterBlock, sizeMode) == 76, "layout");
static_assert(offsetof(ParameterBlock, sizeValue1) == 80, "layout");
static_assert(offsetof(ParameterBlock, sizeCenterX) == 92, "layout");
static_assert(offsetof(ParameterBlock, angleMode) == 96, "layout");
static_assert(offsetof(ParameterBlock, angleValue1) == 100, "layout");
static_assert(offsetof(ParameterBlock, angleCenterX) == 112, "layout");
static_assert(offsetof(ParameterBlock, currentBrushPath) == 116, "layout");
static_assert(offsetof(ParameterBlock, jitterFrames) == 180, "layout");
static_assert(offsetof(ParameterBlock, styleName) == 184, "layout");
static_assert(offsetof(ParameterBlock, folderName) == 248, "layout");
static_assert(offsetof(ParameterBlock, styleModified) == 312, "layout");
static_assert(offsetof(ParameterBlock, reserved) == 316, "layout");
static_assert(offsetof(ParameterBlock, currentBrushId) == 332, "layout");
static_assert(offsetof(ParameterBlock, brushSlotPaths) == 334, "layout");
static_assert(offsetof(ParameterBlock, brushSlotIds) == 846, "layout");


// The defaults a run without stored parameters starts from.
void InitParams(ParameterBlock& block);
