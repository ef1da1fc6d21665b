/*
 * Converts a painting style between two forms: the style record, with 0-based choices and packed
 * colours, and the parameter block, with 1-based choices, 16-bit colour components and fixed-size
 * texts. StyleToParams fills the block directly from a record and derives the stroke density from
 * the image area. ParamsToStyle goes the other way but writes no record itself: it sends one
 * member at a time to a sink, and DirectStyleSink is the sink that stores them in a record. Both
 * directions share the small helpers, so a change to one half of a pair needs the matching change
 * in the other.
 */
#include "engine/StyleConversion.h"

#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"

#include <algorithm>

namespace {

// Style numbers are 0-based, the block's 1-based. The style may come from an
// untrusted file, so the step is taken in unsigned arithmetic (a style value
// of 2147483647 must not overflow); the block keeps the low 16 bits.
std::int16_t OneBased(std::int32_t value)
{
    // A style value of 3 becomes 4, and -1 wraps to 0. ParamsToStyle undoes the step by
    // subtracting 1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) + 1u));
}

// The record and the block hold opposite senses of the same choice, so one function serves both
// directions. Any nonzero flag counts as set, and the result is always 0 or 1.
std::int16_t FlagInverted(std::int32_t flag)
{
    return flag == 0 ? 1 : 0;
}

// Fills `values` with three entries in the order value1, value2, variation; the caller provides
// the room and copies them to the block's separately named fields. SendVariation reads the same
// order.
void VariationToBlock(const VariationSpec& quantity, std::int16_t& mode, std::int32_t* values,
                      std::int16_t& centerX, std::int16_t& centerY)
{
    mode = OneBased(quantity.mode);
    values[0] = quantity.value1;
    values[1] = quantity.value2;
    values[2] = quantity.variation;
    // The block's centres are 16 bits wide, so only the low 16 bits of the record's values are
    // kept.
    centerX = static_cast<std::int16_t>(quantity.centerX);
    centerY = static_cast<std::int16_t>(quantity.centerY);
}

// `firstMember` is the quantity's mode member, and the other members are reached by fixed offsets
// from it. Angle, size and opacity must therefore keep the same member layout.
void SendVariation(StyleFieldSink& sink, int firstMember, std::int16_t mode, const std::int32_t* values,
                   std::int16_t centerX, std::int16_t centerY)
{
    // The values first, then the mode, so that a listener that redraws on the
    // mode sees the values already in place.
    sink.SetStyleField(firstMember + kFieldValue1, values[0]);
    sink.SetStyleField(firstMember + kFieldValue2, values[1]);
    sink.SetStyleField(firstMember + kFieldVariation, values[2]);
    // The subtraction is done in int, so a block mode of 0 is sent as -1.
    sink.SetStyleField(firstMember + kFieldMode, mode - 1);
    sink.SetStyleField(firstMember + kFieldCenterX, centerX);
    sink.SetStyleField(firstMember + kFieldCenterY, centerY);
}

// The brush travels as the address of a local, which is valid only until SetStyleField returns. A
// sink must copy what it needs during the call.
void SendBrush(StyleFieldSink& sink, int member, std::int16_t id, const char* path)
{
    BrushRef brush{};
    brush.id = id;
    CopyText(brush.path, sizeof(brush.path), path);
    sink.SetStyleField(member, reinterpret_cast<std::intptr_t>(&brush));
}

// A 64-byte block text as a terminated string, whatever the block holds.
struct BlockText {
    // One byte more than the field, because a text that fills all 64 bytes leaves no room for its
    // own terminator.
    char text[kBlockTextBytes + 1];
    explicit BlockText(const char* field)
    {
        for (int i = 0; i < kBlockTextBytes; ++i)
            text[i] = field[i];
        text[kBlockTextBytes] = 0;
    }
};

}  // namespace

void DirectStyleSink::SetStyleField(int member, std::intptr_t value)
{
    SetStyleMember(mStyle, member, value);
}

// The first component comes from the lowest byte, and bits 24 to 31 are ignored. Multiplying by
// 257 repeats the byte in both halves, so 0 stays 0 and 255 becomes 65535: packed 0x00332211 gives
// 0x1111, 0x2222, 0x3333.
void PackedToBlockColor(std::int32_t packed, std::uint16_t components[3])
{
    auto bits = static_cast<std::uint32_t>(packed);
    for (int i = 0; i < 3; ++i)
        components[i] = static_cast<std::uint16_t>(((bits >> (8 * i)) & 0xFF) * 257);
}

// Keeps the high byte of each component, which exactly undoes the multiplication by 257: 0x1111,
// 0x2222, 0x3333 give 0x00332211. Finer 16-bit detail is dropped, so 0x11FF also gives 0x11.
std::int32_t BlockToPackedColor(const std::uint16_t components[3])
{
    std::uint32_t packed = 0;
    for (int i = 0; i < 3; ++i)
        packed |= static_cast<std::uint32_t>(components[i] >> 8) << (8 * i);
    return static_cast<std::int32_t>(packed);
}

// An `imageArea` of 0 gives density 0 without calling DensityFromCount. `modified` is stored as a
// flag in the block and affects nothing else here.
void StyleToParams(const StyleRecord& style, ParameterBlock& params, std::uint32_t imageArea,
                   StyleModified modified)
{
    params.randomSeed = style.randomSeed;
    params.strokeCount = style.strokeCount;
    // Not limited: a style made on a larger image asks for more strokes per
    // pixel of a small one (the layout keeps extreme densities in bounds).
    params.density = imageArea ? DensityFromCount(imageArea, style.strokeCount) : 0;
    params.layering = OneBased(style.layering);
    params.paintMixing = OneBased(style.paintMixing);
    std::int32_t opacityValues[3];
    VariationToBlock(style.opacity, params.opacityMode, opacityValues, params.opacityCenterX,
                     params.opacityCenterY);
    params.opacityValue1 = opacityValues[0];
    params.opacityValue2 = opacityValues[1];
    params.opacityVariation = opacityValues[2];
    params.horizontalJitter = style.horizontalJitter;
    params.verticalJitter = style.verticalJitter;
    PackedToBlockColor(style.strokeColor, params.strokeColor);
    // The sense flips here: a record that uses the image colour gives a block whose useStrokeColor
    // is 0.
    params.useStrokeColor = FlagInverted(style.useImageColor);
    PackedToBlockColor(style.backgroundColor, params.backgroundColor);
    params.paintOnBackground = FlagInverted(style.paintOnImage);
    params.hueVariation = style.hueVariation;
    params.saturationVariation = style.saturationVariation;
    params.brightnessVariation = style.brightnessVariation;
    std::int32_t sizeValues[3];
    VariationToBlock(style.size, params.sizeMode, sizeValues, params.sizeCenterX, params.sizeCenterY);
    params.sizeValue1 = sizeValues[0];
    params.sizeValue2 = sizeValues[1];
    params.sizeVariation = sizeValues[2];
    std::int32_t angleValues[3];
    VariationToBlock(style.angle, params.angleMode, angleValues, params.angleCenterX, params.angleCenterY);
    params.angleValue1 = angleValues[0];
    params.angleValue2 = angleValues[1];
    params.angleVariation = angleValues[2];
    CopyText(params.currentBrushPath, kBlockTextBytes, style.currentBrush.path);
    params.jitterFrames = static_cast<std::int16_t>(style.jitterFrames);
    CopyText(params.styleName, kBlockTextBytes, style.styleName);
    CopyText(params.folderName, kBlockTextBytes, style.folderName);
    params.styleModified = modified == StyleModified::Yes ? 1 : 0;
    params.currentBrushId = static_cast<std::int16_t>(style.currentBrush.id);
    for (int slot = 0; slot < kBrushSlotCount; ++slot) {
        CopyText(params.brushSlotPaths[slot], kBlockTextBytes, style.brushSlots[slot].path);
        params.brushSlotIds[slot] = static_cast<std::int16_t>(style.brushSlots[slot].id);
    }
}

// Density, style name, folder name and the modified flag are not sent back; the stroke count is
// sent instead of the density derived from it.
void ParamsToStyle(const ParameterBlock& params, StyleFieldSink& sink)
{
    sink.SetStyleField(kMemberStrokeCount, params.strokeCount);
    sink.SetStyleField(kMemberHorizontalJitter, params.horizontalJitter);
    sink.SetStyleField(kMemberVerticalJitter, params.verticalJitter);
    sink.SetStyleField(kMemberLayering, params.layering - 1);
    sink.SetStyleField(kMemberPaintMixing, params.paintMixing - 1);
    sink.SetStyleField(kMemberHueVariation, params.hueVariation);
    sink.SetStyleField(kMemberSaturationVariation, params.saturationVariation);
    sink.SetStyleField(kMemberBrightnessVariation, params.brightnessVariation);
    sink.SetStyleField(kMemberUseImageColor, FlagInverted(params.useStrokeColor));
    sink.SetStyleField(kMemberPaintOnImage, FlagInverted(params.paintOnBackground));
    sink.SetStyleField(kMemberStrokeColor, BlockToPackedColor(params.strokeColor));
    sink.SetStyleField(kMemberBackgroundColor, BlockToPackedColor(params.backgroundColor));
    // The order must be value1, value2, variation, as SendVariation indexes them.
    const std::int32_t angle[] = {params.angleValue1, params.angleValue2, params.angleVariation};
    SendVariation(sink, kMemberAngleMode, params.angleMode, angle, params.angleCenterX, params.angleCenterY);
    const std::int32_t size[] = {params.sizeValue1, params.sizeValue2, params.sizeVariation};
    SendVariation(sink, kMemberSizeMode, params.sizeMode, size, params.sizeCenterX, params.sizeCenterY);
    const std::int32_t opacity[] = {params.opacityValue1, params.opacityValue2, params.opacityVariation};
    SendVariation(sink, kMemberOpacityMode, params.opacityMode, opacity, params.opacityCenterX,
                  params.opacityCenterY);
    sink.SetStyleField(kMemberRandomSeed, params.randomSeed);
    sink.SetStyleField(kMemberJitterFrames, params.jitterFrames);
    // The temporary BlockText lives until the end of the full statement, so its text outlasts the
    // call that copies it.
    SendBrush(sink, kMemberCurrentBrush, params.currentBrushId, BlockText(params.currentBrushPath).text);
    // Slot members are numbered consecutively from kMemberFirstBrushSlot.
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        SendBrush(sink, kMemberFirstBrushSlot + slot, params.brushSlotIds[slot],
                  BlockText(params.brushSlotPaths[slot]).text);
}
