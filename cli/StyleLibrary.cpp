/*
 * Picks the folder the plug-in reads its styles from, lists the styles found there and looks them
 * up by name. Open settles on a source, points the platform's data directory at it where needed
 * and fills mStyles; both lookups then work on that list alone. The data directory is state
 * outside the class, and NativePluginFolder follows it, so a step that sets it has to come before
 * the steps that ask for the plug-in folder. Find and FindNamed both hand out a style through
 * Take, which refuses an entry whose file was found unusable.
 */
#include "cli/StyleLibrary.h"

#include "cli/FactoryStyles.h"
#include "cli/NearestNames.h"
#include "cli/StyleCheck.h"
#include "cli/Temporaries.h"
#include "platform/Platform.h"
#include "styles/CVApplication.h"
#include "styles/PluginPaths.h"
#include "styles/StyleNames.h"

#include <algorithm>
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
    // On a POSIX system a backslash is an ordinary character in a file name, so std::filesystem
    // would take the unconverted path for one long name.
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// True when a style folder of the plug-in folder holds a file.
bool HoldsStyles(const std::string& pluginFolder)
{
    // With an error code, a folder that is missing or cannot be opened gives an empty iteration
    // instead of an exception, and so counts as holding no styles.
    std::error_code error;
    for (const fs::directory_entry& folder : fs::directory_iterator(pluginFolder, error)) {
        if (!folder.is_directory(error))
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path(), error))
            if (file.is_regular_file(error))
                return true;
    }
    return false;
}

std::string TemporaryBase()
{
    // A TMPDIR that is set but empty counts as unset; otherwise the pattern would start at the
    // root folder.
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

Status Unpack(std::string& folder)
{
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real path.
    std::string pattern = TemporaryBase() + "/corvelle-library-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return Status::Failed("cannot unpack the built-in styles in " + TemporaryBase() + ": " + std::strerror(errno)
                              + ".");
    // The folder is handed to the caller and registered before anything is written into it, so a
    // failure further down still leaves it to be removed. The data directory must change before
    // the next call, which derives the plug-in folder from it.
    folder = pattern;
    AddTemporary(folder);
    platform::SetDataDirectory(folder);
    const fs::path plugin = NativePluginFolder();
    for (std::size_t i = 0; i < kFactoryStyleFileCount; ++i) {
        const FactoryStyleFile& style = kFactoryStyleFiles[i];
        std::error_code error;
        // The error is not looked at here: without the folder the stream does not open, and the
        // check after the write reports that.
        fs::create_directories(plugin / style.folder, error);
        std::ofstream out(plugin / style.folder / style.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(style.bytes), static_cast<std::streamsize>(style.size));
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
    // A read may return fewer bytes than asked for, so reading goes on until the buffer is full or
    // a read gives zero or a negative count. A longer file stops at kStyleFileBytes + 1 bytes,
    // which is enough to show that its size is wrong.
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

StyleLibrary::~StyleLibrary()
{
    if (!mUnpacked.empty())
        RemoveTemporary(mUnpacked);
}

Status StyleLibrary::Open(const std::optional<std::string>& option, std::unique_ptr<StyleLibrary>& library)
{
    LibrarySource source = LibrarySource::Installed;
    if (option) {
        std::error_code error;
        if (!fs::is_directory(*option, error))
            return Status::Failed("the library folder " + *option + " does not exist.");
        platform::SetDataDirectory(*option);
        // A library named by the user needs only the plug-in folder; unlike the installed one, it
        // may be empty of styles without the built-in styles taking its place.
        if (!fs::is_directory(NativePluginFolder(), error))
            return Status::Failed(*option + " holds no style library (no folder \"Quillon Folder/Corvelle\" in it).");
        source = LibrarySource::Option;
    } else if (!HoldsStyles(NativePluginFolder())) {
        source = LibrarySource::BuiltIn;
    }
    // The data folder is recorded before Unpack redirects it, so that Description can still name
    // the place where no styles were found. The object exists before unpacking so that its
    // destructor removes a half-filled folder; on failure the caller's pointer is therefore
    // already set.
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
        if (!bytes)
            return;
        // The problem comes from the raw bytes and the record from the plug-in's own tolerant
        // reading, so a damaged file is still listed, with both.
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
        // NativePluginFolder would give the temporary folder here, hence mDataFolder. The count is
        // right only after ReadStyles.
        return "the built-in library of " + std::to_string(mStyles.size())
            + " factory styles (no styles are installed in " + mDataFolder + "/Quillon Folder/Corvelle)";
    }
    return {};
}

Status StyleLibrary::Take(const LibraryStyle& entry, StyleRecord& style) const
{
    if (!entry.problem.empty())
        return Status::Failed("the style \"" + entry.FullName() + "\" cannot be used: " + entry.problem + ".");
    CopyStyle(style, entry.record);
    return Status::Ok();
}

Status StyleLibrary::Find(const std::string& folder, const std::string& name, StyleRecord& style) const
{
    for (const LibraryStyle& entry : mStyles)
        if (entry.folder == folder && entry.name == name)
            return Take(entry, style);
    return Status::Failed("there is no style \"" + folder + "/" + name + "\" in " + Description()
                          + "; corvelle styles lists them.");
}

Status StyleLibrary::FindNamed(const std::string& fullName, StyleRecord& style) const
{
    // The first slash divides the name: "A/B/C" is style "B/C" in folder "A". With no slash, or
    // nothing after it, substr yields the whole text or the folder part, as for "Standard
    // Styles/".
    const std::size_t slash = fullName.find('/');
    if (slash == std::string::npos || slash + 1 == fullName.size())
        return NameIsAFolderOrNone(fullName.substr(0, slash));
    const std::string folder = fullName.substr(0, slash);
    const std::string name = fullName.substr(slash + 1);
    // Near matches are only collected during the pass, so an exact match later in the list still
    // wins over an earlier one that differs in case.
    std::vector<const LibraryStyle*> sameButCase;
    for (const LibraryStyle& entry : mStyles) {
        if (entry.folder == folder && entry.name == name)
            return Take(entry, style);
        if (SameNameAnyCase(entry.folder, folder) && SameNameAnyCase(entry.name, name))
            sameButCase.push_back(&entry);
    }
    if (sameButCase.size() == 1)
        return Take(*sameButCase.front(), style);
    if (sameButCase.empty())
        return NoSuchStyle(fullName);
    std::vector<std::string> names;
    for (const LibraryStyle* entry : sameButCase)
        names.push_back(entry->FullName());
    return Status::Failed("the styles " + QuotedChoices(names) + " differ from \"" + fullName
                          + "\" only in case; name one of them exactly.");
}

// A name without a "/" may be a folder (whose styles the user may pick from)
// or the name of a style without its folder.
Status StyleLibrary::NameIsAFolderOrNone(const std::string& given) const
{
    std::vector<std::string> inFolder;
    std::vector<std::string> named;
    std::string folder;
    for (const LibraryStyle& entry : mStyles) {
        if (SameNameAnyCase(entry.folder, given)) {
            folder = entry.folder;
            inFolder.push_back(entry.name);
        }
        if (SameNameAnyCase(entry.name, given))
            named.push_back(entry.FullName());
    }
    // A folder match takes precedence over styles of the same name. These answers are Misused,
    // since the name lacks its FOLDER/NAME form; a well-formed name that is not found is Failed.
    if (!inFolder.empty())
        return Status::Misused("\"" + folder + "\" is a style folder; name one of its styles as \"" + folder
                               + "/NAME\": " + QuotedChoices(inFolder));
    if (!named.empty())
        return Status::Misused("a style is named as FOLDER/NAME (did you mean " + QuotedChoices(named) + "?)");
    return Status::Misused("a style is named as FOLDER/NAME, for example \"Standard Styles/Default\"");
}

// The styles of the same name in other folders, then the nearest names.
Status StyleLibrary::NoSuchStyle(const std::string& fullName) const
{
    const std::string name = fullName.substr(fullName.find('/') + 1);
    std::vector<std::string> known;
    std::vector<std::string> meant;
    for (const LibraryStyle& entry : mStyles) {
        known.push_back(entry.FullName());
        if (SameNameAnyCase(entry.name, name))
            meant.push_back(entry.FullName());
    }
    // The limit of three holds back only the nearest names: two styles of the same name leave room
    // for one more, while four are all shown and nothing is added. The search keeps a style from
    // being suggested twice.
    for (const std::string& near : NearestNames(fullName, known))
        if (meant.size() < 3 && std::find(meant.begin(), meant.end(), near) == meant.end())
            meant.push_back(near);
    if (!meant.empty())
        return Status::Failed("there is no style \"" + fullName + "\"; did you mean " + QuotedChoices(meant) + "?");
    return Status::Failed("there is no style \"" + fullName + "\" in " + Description()
                          + "; corvelle styles lists them.");
}

}  // namespace cli
