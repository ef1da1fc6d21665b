/*
 * Finds the style library to use, reads its styles and looks them up by folder and name. Open
 * picks the source: the folder given as an option, else the installed library, else the built-in
 * styles unpacked into a temporary folder. It points the platform's data directory at the chosen
 * place before ReadStyles loads from there, so the order of these steps matters. Each style is
 * kept together with the problem StyleCheck found in its file, and Find refuses one that has a
 * problem.
 */
#include "cli/StyleLibrary.h"

#include "cli/FactoryStyles.h"
#include "cli/StyleCheck.h"
#include "cli/Temporaries.h"
#include "platform/Platform.h"
#include "styles/CVApplication.h"
#include "styles/PluginPaths.h"
#include "styles/StyleNames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace cli {
namespace {

namespace fs = std::filesystem;

// The plug-in folder below the data folder the platform now uses, as a
// native path.
std::string NativePluginFolder()
{
    std::string path = GetPluginFolder();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// True when a style folder of the plug-in folder holds a file.
bool HoldsStyles(const std::string& pluginFolder)
{
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and so counts as holding no styles.
    std::error_code error;
    for (const fs::directory_entry& folder : fs::directory_iterator(pluginFolder, error)) {
        if (!folder.is_directory(error))
            continue;
        // Looks one level down only: a file lying directly in the plug-in folder does not count.
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path(), error))
            if (file.is_regular_file(error))
                return true;
    }
    return false;
}

std::string TemporaryBase()
{
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

Status Unpack(std::string& folder)
{
    // mkdtemp replaces the six X in place, so the pattern must be a writable string.
    std::string pattern = TemporaryBase() + "/corvelle-library-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return Status::Failed("cannot unpack the built-in styles in " + TemporaryBase() + ": " + std::strerror(errno)
                              + ".");
    // Set as soon as the folder exists. The caller passes the library's mUnpacked, so the
    // destructor removes the folder even when a later write fails.
    folder = pattern;
    AddTemporary(folder);
    // Has to come before NativePluginFolder, whose path lies below the data directory.
    platform::SetDataDirectory(folder);
    const fs::path plugin = NativePluginFolder();
    for (std::size_t i = 0; i < kFactoryStyleFileCount; ++i) {
        const FactoryStyleFile& style = kFactoryStyleFiles[i];
        std::error_code error;
        fs::create_directories(plugin / style.folder, error);
        std::ofstream out(plugin / style.folder / style.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(style.bytes), static_cast<std::streamsize>(style.size));
        // Also catches a folder that could not be made, since the file in it then fails to open.
        if (!out)
            return Status::Failed("cannot unpack the built-in styles in " + folder + ".");
    }
    return Status::Ok();
}

// The bytes of the style's file, or none when it has no file (the
// library's in-memory default).
std::optional<std::vector<std::uint8_t>> StyleFileBytes(const StyleRecord& style)
{
    StylePaths paths;
    if (!BuildStylePaths(style.folderName, style.styleName, paths).Ok())
        return std::nullopt;
    platform::File file = platform::File::Open(paths.file, platform::FileAccess::Read);
    if (!file.IsOpen())
        return std::nullopt;
    // One byte more than a style file, to tell a longer file.
    std::vector<std::uint8_t> bytes(kStyleFileBytes + 1);
    std::size_t done = 0;
    std::int64_t got = 0;
    // A read may return less than asked for, so it goes on until the buffer is full, the file ends
    // or a read fails. A short file thus gives a short vector, which StyleFileProblem refuses by
    // its size.
    while (done < bytes.size() && (got = file.Read(bytes.data() + done, bytes.size() - done)) > 0)
        done += static_cast<std::size_t>(got);
    bytes.resize(done);
    return bytes;
}

}  // namespace

StyleLibrary::StyleLibrary(LibrarySource source, std::string dataFolder)
    : mSource(source), mDataFolder(std::move(dataFolder))
{
}

// mUnpacked is empty unless the built-in styles were unpacked, so a user's own library folder is
// not removed.
StyleLibrary::~StyleLibrary()
{
    if (!mUnpacked.empty())
        RemoveTemporary(mUnpacked);
}

// A folder given as an option must hold a library; there is no falling back to the other sources.
// After a failed unpacking `library` is set but holds no styles, so callers must go by the status.
Status StyleLibrary::Open(const std::optional<std::string>& option, std::unique_ptr<StyleLibrary>& library)
{
    LibrarySource source = LibrarySource::Installed;
    if (option) {
        std::error_code error;
        if (!fs::is_directory(*option, error))
            return Status::Failed("the library folder " + *option + " does not exist.");
        platform::SetDataDirectory(*option);
        if (!fs::is_directory(NativePluginFolder(), error))
            return Status::Failed(*option + " holds no style library (no folder \"Quillon Folder/Corvelle\" in it).");
        source = LibrarySource::Option;
    } else if (!HoldsStyles(NativePluginFolder())) {
        source = LibrarySource::BuiltIn;
    }
    // The data folder is noted before Unpack redirects it, because Description names the place
    // where no styles were installed.
    library.reset(new StyleLibrary(source, platform::WindowsDirectory()));
    if (source == LibrarySource::BuiltIn)
        CLI_TRY(Unpack(library->mUnpacked));
    library->ReadStyles();
    return Status::Ok();
}

void StyleLibrary::ReadStyles()
{
    CVApplication application;
    application.LoadStyles();
    application.VisitStyles([&](const StyleRecord& record) {
        std::optional<std::vector<std::uint8_t>> bytes = StyleFileBytes(record);
        // A style without a file, such as the in-memory default, is left out of the library.
        if (!bytes)
            return;
        // The check is made on the file's raw bytes, not on the loaded record. A style with a
        // problem stays in the list, so that callers can name it with the reason.
        LibraryStyle style{record.folderName, record.styleName, StyleFileProblem(bytes->data(), bytes->size()), {}};
        CopyStyle(style.record, record);
        mStyles.push_back(std::move(style));
    });
}

std::string StyleLibrary::Description() const
{
    switch (mSource) {
    case LibrarySource::Option: return "the library in " + NativePluginFolder() + " (--library)";
    case LibrarySource::Installed: return "the installed library in " + NativePluginFolder();
    case LibrarySource::BuiltIn:
        return "the built-in library of " + std::to_string(mStyles.size())
            + " factory styles (no styles are installed in " + mDataFolder + "/Quillon Folder/Corvelle)";
    }
    return {};
}

// Both names must match exactly, case included, and the first match decides. `style` is written
// only on success.
Status StyleLibrary::Find(const std::string& folder, const std::string& name, StyleRecord& style) const
{
    for (const LibraryStyle& entry : mStyles) {
        if (entry.folder != folder || entry.name != name)
            continue;
        if (!entry.problem.empty())
            return Status::Failed("the style \"" + entry.FullName() + "\" cannot be used: " + entry.problem + ".");
        CopyStyle(style, entry.record);
        return Status::Ok();
    }
    return Status::Failed("there is no style \"" + folder + "/" + name + "\" in " + Description()
                          + "; corvelle styles lists them.");
}

}  // namespace cli
