/*
 * Moves a style between its record in memory and its file, as raw bytes. The record's folder and
 * style name are turned into paths first, and a refused name stops the work before a file is
 * touched. The pieces then follow each other without a gap, from kStyleFileOffset onwards, in the
 * same order for reading and writing.
 */
#include "styles/StyleFile.h"

#include "engine/StyleRecord.h"
#include "platform/Platform.h"
#include "styles/AtomicFileWriter.h"
#include "styles/PersistenceMessages.h"
#include "styles/PluginPaths.h"
#include "styles/StyleNames.h"

namespace {

constexpr std::size_t PiecesTotal()
{
    std::size_t total = 0;
    for (std::size_t piece : kStyleFilePieces)
        total += piece;
    return total;
}
// 264 + 24 + 24 + 24 + 28 + 20 + 2120 = 2504. A piece changed without the file size, or the
// reverse, stops the build.
static_assert(PiecesTotal() == kStyleFileBytes, "the pieces make up the whole file");

constexpr const char* kCannotOpenText = "Could not open style file!";

// The file's body is the record's bytes from kStyleFileOffset on.
char* FileBody(StyleRecord& style)
{
    // The memory layout of StyleRecord is thus the file format: moving, resizing or padding a
    // field after the offset makes existing style files read wrongly.
    return reinterpret_cast<char*>(&style) + kStyleFileOffset;
}

const char* FileBody(const StyleRecord& style)
{
    return reinterpret_cast<const char*>(&style) + kStyleFileOffset;
}

// A file's path bytes need not hold a terminator; every reader of a path
// expects one within the field.
void TerminateBrushPaths(StyleRecord& style)
{
    style.currentBrush.path[kPathChars - 1] = '\0';
    for (BrushRef& slot : style.brushSlots)
        slot.path[kPathChars - 1] = '\0';
}

std::string WriteFailedMessage(const StyleRecord& style)
{
    return std::string("Corvelle could not save the style \"") + style.styleName + "\" in the folder \""
        + style.folderName
        + "\".\n\nThe disk may be full, or the folder or the style file may be read-only. "
          "The style file that was there is unchanged.";
}

}  // namespace

bool ReadStyleFile(StyleRecord& style)
{
    StylePaths paths;
    platform::File file;
    // With a refused name the file object simply stays closed, so refused and missing files end in
    // the same message.
    if (BuildStylePaths(style.folderName, style.styleName, paths).Ok())
        file = platform::File::Open(paths.file, platform::FileAccess::Read);
    if (!file.IsOpen()) {
        ShowAbnormalResult(kCannotOpenText);
        return false;
    }
    char* at = FileBody(style);
    for (std::size_t piece : kStyleFilePieces) {
        const std::int64_t got = file.Read(at, piece);
        // The bytes of a partly read piece stay in the style. A 300-byte file fills the pieces of
        // 264 and 24 bytes and 12 bytes of the third, and the function still returns true.
        if (got != static_cast<std::int64_t>(piece))
            break;
        at += piece;
    }
    TerminateBrushPaths(style);
    return true;
}

bool WriteStyleFile(const StyleRecord& style)
{
    StylePaths paths;
    const NameCheck check = BuildStylePaths(style.folderName, style.styleName, paths);
    if (!check.Ok()) {
        ShowSaveError(RefusedNameMessage(check, style.folderName, style.styleName));
        return false;
    }
    CreatePathDirectories(paths.folder);
    AtomicFileWriter writer(paths.file);
    const char* at = FileBody(style);
    // Single writes are not checked here; the answer of Commit stands for all of them.
    for (std::size_t piece : kStyleFilePieces) {
        writer.Write(at, piece);
        at += piece;
    }
    if (!writer.Commit()) {
        ShowSaveError(WriteFailedMessage(style));
        return false;
    }
    return true;
}

bool DeleteStyleFile(const StyleRecord& style)
{
    StylePaths paths;
    if (!BuildStylePaths(style.folderName, style.styleName, paths).Ok())
        return false;
    return platform::DeleteFileAt(paths.file);
}
