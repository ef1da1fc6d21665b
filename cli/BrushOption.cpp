/*
 * Turns the text given for a brush into a BrushRef that a parameter block can store.
 * ResolveBrushOption tries the built-in names, then takes the text as a file, which CheckBrushFile
 * loads on trial before BrushPathForBlock picks the spelling to keep. NoteRelativeBrushPaths goes
 * the other way, from the bytes of a finished block back to the paths in it. Nothing is remembered
 * between calls.
 */
#include "cli/BrushOption.h"

#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/brush/BuiltInBrushes.h"
#include "cli/NearestNames.h"
#include "engine/ParameterBlock.h"
#include "platform/Platform.h"

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace cli {
namespace {

namespace fs = std::filesystem;

// The block keeps a brush path in 64 bytes with its terminating zero.
constexpr std::size_t kMaxBrushPathChars = kBlockTextBytes - 1;

// A path the block can keep as it is: short enough, and without a backslash
// (which the plug-in reads as a separator).
bool Keepable(const std::string& path)
{
    // The empty path is refused here because lexically_relative gives one when it finds no
    // relative form; PathToKeep then reports that nothing fits.
    return !path.empty() && path.size() <= kMaxBrushPathChars && path.find('\\') == std::string::npos;
}

// The brush file's absolute path when it fits, else its path from the
// working folder (both with links resolved, so that ".." steps out of the
// folders the file really lies in, and without "." steps); empty when
// neither fits.
std::string PathToKeep(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::canonical(path, error);
    if (error)
        return {};
    if (Keepable(absolute.string()))
        return absolute.string();
    // Both calls share one error: if the working folder cannot be found, the inner call gives an
    // empty path, which canonical refuses in turn.
    const fs::path here = fs::canonical(fs::current_path(error), error);
    if (error)
        return {};
    // For example, /data/brushes/oil.bmp seen from /data/work becomes ../brushes/oil.bmp. Both
    // sides are canonical by now, so comparing them as text is enough.
    const std::string relative = absolute.lexically_relative(here).string();
    return Keepable(relative) ? relative : std::string();
}

std::string TooLong(const std::string& path)
{
    return "the brush path " + path + " is longer than the " + std::to_string(kMaxBrushPathChars)
        + " characters a parameter block keeps, as an absolute path and from this folder; run corvelle from a folder "
          "nearer the brush, or copy the brush to a shorter path.";
}

std::vector<std::string> BuiltInBrushNames()
{
    std::vector<std::string> names;
    for (const BuiltInBrush& entry : kBuiltInBrushes)
        names.push_back(entry.name);
    return names;
}

// A name without a folder may be a built-in brush's name mistyped.
std::string NoSuchBrush(const std::string& text)
{
    const std::string meant = text.find('/') == std::string::npos ? DidYouMean(text, BuiltInBrushNames()) : "";
    if (!meant.empty())
        return "there is no built-in brush \"" + text + "\" and no file " + text + "; " + meant;
    return "there is no built-in brush \"" + text + "\" (corvelle brushes lists them) and no file " + text + ".";
}

std::string BlockText(const char (&text)[kBlockTextBytes])
{
    // strnlen stops at the end of the array, so a field whose 64 bytes hold no zero is still read
    // within its bounds.
    return std::string(text, strnlen(text, kBlockTextBytes));
}

bool IsRelativeFilePath(std::int16_t id, const char (&path)[kBlockTextBytes])
{
    // The path counts only when the id says that no built-in brush is meant; an empty path is an
    // unused entry, and a leading slash makes it absolute.
    return id == kNoBrushId && path[0] != 0 && path[0] != '/';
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
    // The load is a trial: a null block means refusal, and a loaded one is freed at once, since
    // only the outcome matters here.
    bool rejected = false;
    DibBlock brush = LoadBrushFile(path, rejected);
    if (!brush)
        return Status::Failed("the brush " + path + " is not a brush file: a brush is an uncompressed 8-bit BMP file "
                              "with a 256-colour table.");
    platform::FreeBlock(brush);
    return Status::Ok();
}

Status BrushPathForBlock(const std::string& path, std::string& kept)
{
    kept = PathToKeep(path);
    return kept.empty() ? Status::Failed(TooLong(path)) : Status::Ok();
}

Status ResolveBrushOption(const std::string& text, BrushRef& brush)
{
    // Built-in names win over files, so a file in the working folder with the same name is reached
    // by writing a folder before it, as in ./name.
    for (const BuiltInBrush& entry : kBuiltInBrushes)
        if (SameNameAnyCase(entry.name, text)) {
            brush = BuiltInBrushRef(entry.id);
            return Status::Ok();
        }
    struct stat info {};
    if (stat(text.c_str(), &info) != 0)
        return Status::Failed(NoSuchBrush(text));
    // This has to precede BrushPathForBlock, which words every empty result as a path that is too
    // long, even when the path could not be resolved.
    CLI_TRY(CheckBrushFile(text));
    std::string kept;
    CLI_TRY(BrushPathForBlock(text, kept));
    brush = FileBrushRef(kept);
    return Status::Ok();
}

void NoteRelativeBrushPaths(const std::string& file, const std::vector<std::uint8_t>& bytes)
{
    // Only bytes of exactly the block's size may be copied over the struct below; others get no
    // note.
    if (bytes.size() != sizeof(ParameterBlock))
        return;
    ParameterBlock block;
    std::memcpy(&block, bytes.data(), sizeof block);
    std::string relative;
    if (IsRelativeFilePath(block.currentBrushId, block.currentBrushPath))
        relative = BlockText(block.currentBrushPath);
    // The current brush was looked at first; the slots are searched only until one relative path
    // turns up, so a block naming several still gives one note.
    for (int slot = 0; slot < kBrushSlotCount && relative.empty(); ++slot)
        if (IsRelativeFilePath(block.brushSlotIds[slot], block.brushSlotPaths[slot]))
            relative = BlockText(block.brushSlotPaths[slot]);
    if (relative.empty())
        return;
    std::error_code error;
    const std::string here = fs::current_path(error).string();
    Complain("note: " + file + " names the brush " + relative + " from this folder (" + here
             + "); --params " + file + " finds it when corvelle runs in this folder.");
}

}  // namespace cli
