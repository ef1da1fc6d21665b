/*
 * Decides whether a style record, a style file or a parameter block holds only values in their
 * permitted ranges, and words the first problem found. The file and block checks first test what
 * must hold before the bytes can be taken over, then build a StyleRecord and hand it to
 * StyleProblem. That function compares the numbers with one table of ranges and then looks at the
 * brushes. An empty text means that no problem was found, so callers test for emptiness.
 */
#include "cli/StyleCheck.h"

#include "bitmaps/brush/BuiltInBrushes.h"
#include "engine/StyleConversion.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace cli {
namespace {

// The editor's range of each number of a style, by member index.
struct FieldRange {
    // An index for GetStyleMember; both bounds below are inclusive.
    int member;
    const char* name;
    std::int32_t low;
    std::int32_t high;
    const char* part = "";  // which value of a variation
};

constexpr std::int32_t kMaxCenter = 16383;
constexpr std::int32_t kMaxBrushId = 32767;

// A high bound of 0x7FFFFFFF is the largest 32-bit signed number, so for the stroke count only
// negative values are refused.
constexpr FieldRange kFieldRanges[] = {
    {kMemberStrokeCount, "stroke count", 0, 0x7FFFFFFF},
    {kMemberHorizontalJitter, "horizontal placement", 0, 100},
    {kMemberVerticalJitter, "vertical placement", 0, 100},
    {kMemberLayering, "layering", 0, 1},
    {kMemberPaintMixing, "paint mixing", 0, 4},
    {kMemberHueVariation, "hue variation", 0, 100},
    {kMemberSaturationVariation, "saturation variation", 0, 100},
    {kMemberBrightnessVariation, "brightness variation", 0, 100},
    {kMemberUseImageColor, "colour source", 0, 1},
    {kMemberStrokeColor, "stroke colour", 0, 0xFFFFFF},
    {kMemberPaintOnImage, "paint surface", 0, 1},
    {kMemberBackgroundColor, "background colour", 0, 0xFFFFFF},
    {kMemberRandomSeed, "random seed", 0, 1000},
    {kMemberJitterFrames, "jitter frames switch", 0, 1},
};

// The editor's ranges of the values of angle, opacity and size; their modes
// and centres have one range for all three.
struct VariationRange {
    // The index of the mode; the other values of the variation are reached by adding the kField
    // offsets to it.
    int firstMember;
    const char* name;
    std::int32_t low;
    std::int32_t high;
    std::int32_t maxVariation;
};

constexpr VariationRange kVariationRanges[] = {
    {kMemberAngleMode, "angle", -180, 180, 180},
    {kMemberOpacityMode, "opacity", 0, 100, 100},
    {kMemberSizeMode, "size", 0, 99999, 100},
};

// Unfolds each variation into six ranges and adds them to the fixed ones: 14 + 3 * 6 = 32 entries.
// Their order decides which problem is reported when a style has several.
std::vector<FieldRange> AllFieldRanges()
{
    std::vector<FieldRange> ranges(std::begin(kFieldRanges), std::end(kFieldRanges));
    for (const VariationRange& variation : kVariationRanges) {
        const int first = variation.firstMember;
        const char* name = variation.name;
        ranges.push_back({first + kFieldMode, name, kModeConstant, kModeImageEdges, " mode"});
        ranges.push_back({first + kFieldValue1, name, variation.low, variation.high, " value 1"});
        ranges.push_back({first + kFieldValue2, name, variation.low, variation.high, " value 2"});
        ranges.push_back({first + kFieldVariation, name, 0, variation.maxVariation, " variation"});
        ranges.push_back({first + kFieldCenterX, name, 0, kMaxCenter, " centre"});
        ranges.push_back({first + kFieldCenterY, name, 0, kMaxCenter, " centre"});
    }
    return ranges;
}

std::string OutOfRange(const std::string& name, std::int64_t value, std::int64_t low, std::int64_t high)
{
    return std::string("its ") + name + " is " + std::to_string(value) + ", not " + std::to_string(low) + " to "
        + std::to_string(high);
}

// kNoBrushId is itself allowed. The path must hold a zero within its array, so that reading it as
// a string stops there.
std::string BrushProblem(const BrushRef& brush)
{
    if (brush.id < kNoBrushId || brush.id > kMaxBrushId)
        return OutOfRange("brush id", brush.id, kNoBrushId, kMaxBrushId);
    if (!std::memchr(brush.path, 0, sizeof brush.path))
        return "a brush path in it has no end";
    return {};
}

// Takes the array by reference to keep its size; as a plain pointer, sizeof would give the size of
// the pointer.
bool Terminated(const char (&text)[kBlockTextBytes])
{
    return std::memchr(text, 0, sizeof text) != nullptr;
}

}  // namespace

std::string StyleProblem(const StyleRecord& style)
{
    // Built on the first call and kept for later ones.
    static const std::vector<FieldRange> ranges = AllFieldRanges();
    for (const FieldRange& field : ranges) {
        const auto value = static_cast<std::int32_t>(GetStyleMember(style, field.member));
        // An angle whose first value is 200 gives "its angle value 1 is 200, not -180 to 180", the
        // name and the part joined.
        if (value < field.low || value > field.high)
            return OutOfRange(std::string(field.name) + field.part, value, field.low, field.high);
    }
    std::string problem = BrushProblem(style.currentBrush);
    // Once a problem is found the remaining slots are passed over, so the first one is kept.
    for (const BrushRef& slot : style.brushSlots)
        if (problem.empty())
            problem = BrushProblem(slot);
    return problem;
}

std::string StyleFileProblem(const std::uint8_t* bytes, std::size_t size)
{
    // Must come before the copy, which reads kStyleFileBytes whatever `size` says.
    if (size != kStyleFileBytes)
        return "its file has " + std::to_string(size) + " bytes; a style file has " + std::to_string(kStyleFileBytes);
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    // The file's bytes fill the record from kStyleFileOffset on. InitStyle has to run before this,
    // or it could overwrite what the file gave.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&style) + kStyleFileOffset, bytes, kStyleFileBytes);
    return StyleProblem(style);
}

std::string BlockProblem(const ParameterBlock& block)
{
    if (block.version != kParameterBlockVersion)
        return "its version is " + std::to_string(block.version) + ", not " + std::to_string(kParameterBlockVersion);
    // The ends of both names are tested before anything reads them as strings. The folder name may
    // be empty, the style name may not.
    if (!Terminated(block.folderName) || !Terminated(block.styleName) || block.styleName[0] == 0)
        return "it names no style";
    if (block.density < 0)
        return OutOfRange("density", block.density, 0, 0x7FFFFFFF);
    // Tested as they stand in the block, before the conversion: a modified flag of 2 is refused as
    // "its modified flag is 2, not 0 to 1".
    const std::pair<const char*, std::int16_t> flags[] = {{"colour source", block.useStrokeColor},
                                                          {"paint surface", block.paintOnBackground},
                                                          {"modified flag", block.styleModified}};
    for (const auto& [name, value] : flags)
        if (value < 0 || value > 1)
            return OutOfRange(name, value, 0, 1);
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    // The sink refers to `style`, so the conversion fills the record that is checked next.
    DirectStyleSink sink(style);
    ParamsToStyle(block, sink);
    return StyleProblem(style);
}

}  // namespace cli
