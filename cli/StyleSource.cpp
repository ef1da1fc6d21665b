#include "cli/StyleSource.h"

#include "bitmaps/brush/BuiltInBrushes.h"
#include "cli/BrushOption.h"
#include "cli/ParameterFile.h"
#include "engine/EngineValues.h"
#include "engine/StyleConversion.h"
#include "styles/CVApplication.h"

#include <cstring>

namespace cli {
namespace {

// Both the id and the path must match. The bound keeps the comparison inside the block's field
// even when the field has no terminator.
bool SameBlockBrush(std::int16_t id, const char (&path)[kBlockTextBytes], const BrushRef& brush)
{
    return id == brush.id && std::strncmp(path, brush.path, kBlockTextBytes) == 0;
}

// The block's current brush; as in the editor, a brush that is in none of
// the slots takes the first one.
void PutBrush(const BrushRef& brush, ParameterBlock& block)
{
    block.currentBrushId = static_cast<std::int16_t>(brush.id);
    CopyText(block.currentBrushPath, kBlockTextBytes, brush.path);
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        if (SameBlockBrush(block.brushSlotIds[slot], block.brushSlotPaths[slot], brush))
            return;
    block.brushSlotIds[0] = static_cast<std::int16_t>(brush.id);
    CopyText(block.brushSlotPaths[0], kBlockTextBytes, brush.path);
}

// Writes only the fields whose option was given. The brush comes first because it alone can fail,
// so a brush that does not resolve leaves the block untouched.
Status ApplyOverrides(const StyleOverrides& overrides, std::uint32_t imageArea, ParameterBlock& block)
{
    // Returning here keeps the modified mark the base block came with; past this point the mark is
    // set even when a given value equals the old one.
    if (!overrides.Any())
        return Status::Ok();
    if (overrides.brush) {
        BrushRef brush{};
        CLI_TRY(ResolveBrushOption(*overrides.brush, brush));
        PutBrush(brush, block);
    }
    if (overrides.seed)
        block.randomSeed = *overrides.seed;
    if (overrides.density) {
        // The count the editor keeps for the density, and the density the
        // block then gives for this image.
        block.strokeCount = CountFromDensity(imageArea, *overrides.density);
        // Derived from the stored count rather than copied from the option, so that the two fields
        // agree for this image.
        block.density = DensityFromCount(imageArea, block.strokeCount);
    }
    if (overrides.sizeMin)
        block.sizeValue1 = *overrides.sizeMin;
    if (overrides.sizeMax)
        block.sizeValue2 = *overrides.sizeMax;
    if (overrides.opacity)
        block.opacityValue1 = *overrides.opacity;
    // Style numbers are 0-based, the block's 1-based.
    if (overrides.mixing)
        block.paintMixing = static_cast<std::int16_t>(*overrides.mixing + 1);
    if (overrides.angleMode)
        block.angleMode = static_cast<std::int16_t>(*overrides.angleMode + 1);
    if (overrides.sizeMode)
        block.sizeMode = static_cast<std::int16_t>(*overrides.sizeMode + 1);
    if (overrides.opacityMode)
        block.opacityMode = static_cast<std::int16_t>(*overrides.opacityMode + 1);
    block.styleModified = 1;
    return Status::Ok();
}

std::string BlockText(const char (&text)[kBlockTextBytes])
{
    // A field filled to its last byte has no terminator; strnlen then stops at the end of the
    // field.
    return std::string(text, strnlen(text, kBlockTextBytes));
}

// A --params block: the style it names must be in the library (the plug-in
// paints the default style for one that is not), and a brush file it names
// must be one to paint with.
Status ReadBlockFile(const std::string& path, const StyleLibrary& library, ParameterBlock& block)
{
    CLI_TRY(ReadParameterFile(path, block));
    StyleRecord style;
    const std::string folder = BlockText(block.folderName);
    const std::string name = BlockText(block.styleName);
    Status found = library.Find(folder, name, style);
    if (!found.IsOk())
        return Status::Failed(path + " is a block for the style \"" + folder + "/" + name + "\": " + found.Message());
    if (block.currentBrushId == kNoBrushId && block.currentBrushPath[0] != 0) {
        const std::string brushPath = BlockText(block.currentBrushPath);
        Status brush = CheckBrushFile(brushPath);
        if (!brush.IsOk() && brushPath[0] != '/')
            return Status::Failed(path + " paints with a brush file: " + brush.Message()
                                  + " Its path is relative: run corvelle in the folder where the block was saved.");
        if (!brush.IsOk())
            return Status::Failed(path + " paints with a brush file: " + brush.Message());
    }
    return Status::Ok();
}

// A style keeps its brush paths in 259 characters, the block in 63. A
// longer path to a brush file that is here is kept in the block as
// BrushOption.h says; one that cannot be is cut as the plug-in cuts it, and
// such a block is never saved, since the cut path names no brush.
Status KeepBrushPath(const Options& options, const BrushRef& brush, char (&path)[kBlockTextBytes])
{
    const std::size_t length = strnlen(brush.path, sizeof brush.path);
    if (brush.id != kNoBrushId || length < kBlockTextBytes)
        return Status::Ok();
    const std::string full(brush.path, length);
    std::string kept;
    const Status shortened = BrushPathForBlock(full, kept);
    if (shortened.IsOk())
        CopyText(path, kBlockTextBytes, kept.c_str());
    else if (options.saveParams)
        return Status::Failed("--save-params cannot keep the style's brush: " + shortened.Message());
    return Status::Ok();
}

Status KeepBrushPaths(const Options& options, const StyleRecord& style, ParameterBlock& block)
{
    CLI_TRY(KeepBrushPath(options, style.currentBrush, block.currentBrushPath));
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        CLI_TRY(KeepBrushPath(options, style.brushSlots[slot], block.brushSlotPaths[slot]));
    return Status::Ok();
}

Status StyleBlock(const Options& options, const StyleLibrary& library, std::uint32_t imageArea, ParameterBlock& block)
{
    StyleRecord style;
    if (options.style)
        CLI_TRY(library.FindNamed(*options.style, style));
    else
        CLI_TRY(library.Find(kDefaultFolderName, kDefaultStyleName, style));
    InitParams(block);
    StyleToParams(style, block, imageArea, StyleModified::No);
    return KeepBrushPaths(options, style, block);
}

}  // namespace

// A parameter file takes precedence: when one is given, the style option is not looked at. After a
// failure the block may already be partly filled, so use it only when the status is Ok.
Status BuildParameterBlock(const Options& options, const StyleLibrary& library, std::uint32_t imageArea,
                           ParameterBlock& block)
{
    if (options.paramsFile)
        CLI_TRY(ReadBlockFile(*options.paramsFile, library, block));
    else
        CLI_TRY(StyleBlock(options, library, imageArea, block));
    return ApplyOverrides(options.overrides, imageArea, block);
}

}  // namespace cli
