// The style library the tool reads, and the plug-in with it: the folder
// --library names, else the library installed in the tool's data folder,
// else the factory styles built into the tool. Every style file is checked
// as it is listed; one that cannot be a style is listed with its problem
// and refused when applied.
#pragma once

#include "cli/Status.h"
#include "engine/StyleRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class LibrarySource { Option, Installed, BuiltIn };

struct LibraryStyle {
    std::string folder;
    std::string name;
    std::string problem;  // why the file cannot be a style; empty for a usable one
    StyleRecord record;   // as the plug-in reads it

    std::string FullName() const { return folder + "/" + name; }
};

class StyleLibrary {
public:
    // Chooses the library and points the plug-in's data folder at it. The
    // built-in library is unpacked into a private temporary folder, which
    // the plug-in reads and the destructor (or a signal) removes. Fails for
    // a --library folder that does not exist or holds no plug-in folder.
    static Status Open(const std::optional<std::string>& option, std::unique_ptr<StyleLibrary>& library);
    ~StyleLibrary();
    StyleLibrary(const StyleLibrary&) = delete;
    StyleLibrary& operator=(const StyleLibrary&) = delete;

    LibrarySource Source() const { return mSource; }
    // Which library this is and where, for the user.
    std::string Description() const;
    // Every style file of the library, in library order.
    const std::vector<LibraryStyle>& Styles() const { return mStyles; }

    // The style "folder/name" exactly as named (the names a parameter block
    // keeps); fails when there is none or its file cannot be a style.
    Status Find(const std::string& folder, const std::string& name, StyleRecord& style) const;

    // The style a user names as "Folder/Name" (--style): the one of that
    // name, else the only one that differs from it in case alone. Fails with
    // the nearest names for one that is in the library under no case, with
    // the folder's styles for a folder's name alone, and with the styles
    // meant for a name that several styles differ from only in case.
    Status FindNamed(const std::string& fullName, StyleRecord& style) const;

private:
    Status Take(const LibraryStyle& entry, StyleRecord& style) const;
    Status NameIsAFolderOrNone(const std::string& given) const;
    Status NoSuchStyle(const std::string& fullName) const;

    StyleLibrary(LibrarySource source, std::string dataFolder);
    void ReadStyles();

    LibrarySource mSource;
    std::string mDataFolder;  // the folder that holds "Quillon Folder/Corvelle"
    std::string mUnpacked;    // the temporary folder of the built-in library, or empty
    std::vector<LibraryStyle> mStyles;
};

}  // namespace cli
