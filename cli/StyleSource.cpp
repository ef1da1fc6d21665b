#include "cli/StyleSource.h"

#include "bitmaps/brush/BuiltInBrushes.h"
#include "engine/EngineValues.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"
#include "styles/CVApplication.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace cli {
namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool SplitStyleName(const std::string& full, std::string& folder, std::string& name)
{
    std::size_t slash = full.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == full.size())
        return false;
    folder = full.substr(0, slash);
    name = full.substr(slash + 1);
    return true;
}

bool FindLibraryStyle(const std::string& folder, const std::string& name, StyleRecord& found)
{
    CVApplication library;
    library.LoadStyles();
    bool matched = false;
    library.VisitStyles([&](const StyleRecord& style) {
        if (!matched && folder == style.folderName && name == style.styleName) {
            CopyStyle(found, style);
            matched = true;
        }
    });
    return matched;
}

// A built-in brush by its name (any case), or else a brush file by path.
BrushRef BrushFromOption(const std::string& brush)
{
    for (const BuiltInBrush& entry : kBuiltInBrushes)
        if (Lower(entry.name) == Lower(brush))
            return BuiltInBrushRef(entry.id);
    return FileBrushRef(brush);
}

// The style's current brush must also sit in one of its slots: the editor's
// start-up makes the first filled slot's brush current otherwise.
void UseBrush(const BrushRef& brush, StyleRecord& style)
{
    style.currentBrush = brush;
    for (const BrushRef& slot : style.brushSlots)
        if (SameBrush(slot, brush))
            return;
    style.brushSlots[0] = brush;
}

void ApplyOverrides(const StyleOverrides& overrides, std::uint32_t imageArea, StyleRecord& style)
{
    if (overrides.seed)
        style.randomSeed = *overrides.seed;
    if (overrides.density)
        style.strokeCount = CountFromDensity(imageArea, *overrides.density);
    if (overrides.sizeMin)
        style.size.value1 = *overrides.sizeMin;
    if (overrides.sizeMax)
        style.size.value2 = *overrides.sizeMax;
    if (overrides.opacity)
        style.opacity.value1 = *overrides.opacity;
    if (overrides.mixing)
        style.paintMixing = *overrides.mixing;
    if (overrides.brush)
        UseBrush(BrushFromOption(*overrides.brush), style);
    if (overrides.angleMode)
        style.angle.mode = *overrides.angleMode;
    if (overrides.sizeMode)
        style.size.mode = *overrides.sizeMode;
    if (overrides.opacityMode)
        style.opacity.mode = *overrides.opacityMode;
}

BlockResult ReadBlockFile(const std::string& path)
{
    BlockResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open the parameter block " + path + ".";
        return result;
    }
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (result.bytes.size() > kParameterBlockBytes)
        result.bytes.resize(kParameterBlockBytes);
    if (result.bytes.empty()) {
        result.error = "the parameter block " + path + " is empty.";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

std::vector<std::string> LibraryStyleNames()
{
    CVApplication library;
    library.LoadStyles();
    std::vector<std::string> names;
    library.VisitStyles([&](const StyleRecord& style) {
        names.push_back(std::string(style.folderName) + "/" + style.styleName);
    });
    return names;
}

BlockResult BuildParameterBlock(const Options& options, std::uint32_t imageArea)
{
    if (options.paramsFile)
        return ReadBlockFile(*options.paramsFile);

    BlockResult result;
    std::string folder = kDefaultFolderName;
    std::string name = kDefaultStyleName;
    if (options.style && !SplitStyleName(*options.style, folder, name)) {
        result.error = "a style is named as FOLDER/NAME, for example \"Standard Styles/Default\".";
        return result;
    }
    StyleRecord style;
    if (!FindLibraryStyle(folder, name, style)) {
        result.error = "there is no style \"" + folder + "/" + name + "\" in the library (corvelle styles lists them).";
        return result;
    }
    if (options.overrides.brush && ResolveBrushRef(BrushFromOption(*options.overrides.brush)) == BrushRefKind::File) {
        std::ifstream brushFile(*options.overrides.brush, std::ios::binary);
        if (!brushFile) {
            result.error = "cannot open the brush " + *options.overrides.brush
                + " (a built-in brush name or an 8-bit BMP file).";
            return result;
        }
    }
    ApplyOverrides(options.overrides, imageArea, style);
    ParameterBlock block;
    InitParams(block);
    // With overrides the block's values are the style as changed; without,
    // the plug-in takes the stored style of that name.
    StyleToParams(style, block, imageArea, options.overrides.Any() ? StyleModified::Yes : StyleModified::No);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
    result.bytes.assign(bytes, bytes + sizeof(block));
    result.ok = true;
    return result;
}

}  // namespace cli
