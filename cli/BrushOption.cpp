/*
 * Turns the text of a brush option into a BrushRef, trying the built-in names before the file
 * system; a file that shares a built-in's name is reached only by another spelling, such as
 * ./name. A file is first loaded on trial by CheckBrushFile, then PathToKeep picks the spelling to
 * store, and that spelling must fit the block. The caller's BrushRef is assigned only on success.
 */
#include "cli/BrushOption.h"

#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/brush/BuiltInBrushes.h"
#include "engine/ParameterBlock.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace cli {
namespace {

// The block keeps a brush path in 64 bytes with its terminating zero.
constexpr std::size_t kMaxBrushPathChars = kBlockTextBytes - 1;

bool SameNameAnyCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The path to keep: the absolute one when it fits (so that a saved block
// finds the brush from any folder), else the path as given.
std::string PathToKeep(const std::string& path)
{
    char absolute[PATH_MAX];
    // When realpath fails or its answer is too long, the path as given is returned unmeasured;
    // ResolveBrushOption checks its length.
    if (realpath(path.c_str(), absolute) && std::string(absolute).size() <= kMaxBrushPathChars)
        return absolute;
    return path;
}

}  // namespace

Status CheckBrushFile(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return Status::Failed("there is no brush file " + path + ".");
    if (!S_ISREG(info.st_mode))
        return Status::Failed("the brush " + path + " is not a file.");
    if (path.find('\\') != std::string::npos)
        return Status::Failed("the brush path " + path + " holds a backslash, which the plug-in reads as a separator.");
    bool rejected = false;
    DibBlock brush = LoadBrushFile(path, rejected);
    if (!brush)
        return Status::Failed("the brush " + path + " is not a brush file: a brush is an uncompressed 8-bit BMP file "
                              "with a 256-colour table.");
    // The load served only as a test, so the block is given back at once.
    platform::FreeBlock(brush);
    return Status::Ok();
}

Status ResolveBrushOption(const std::string& text, BrushRef& brush)
{
    for (const BuiltInBrush& entry : kBuiltInBrushes)
        if (SameNameAnyCase(entry.name, text)) {
            brush = BuiltInBrushRef(entry.id);
            return Status::Ok();
        }
    struct stat info {};
    if (stat(text.c_str(), &info) != 0)
        return Status::Failed("there is no built-in brush \"" + text + "\" (corvelle brushes lists them) and no file "
                              + text + ".");
    CLI_TRY(CheckBrushFile(text));
    // The length is judged after the choice, since a short relative path can be kept even where
    // its absolute form is too long.
    const std::string kept = PathToKeep(text);
    if (kept.size() > kMaxBrushPathChars)
        return Status::Failed("the brush path " + text + " is longer than the "
                              + std::to_string(kMaxBrushPathChars) + " characters a parameter block keeps.");
    brush = FileBrushRef(kept);
    return Status::Ok();
}

}  // namespace cli
