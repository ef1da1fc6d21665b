// Style and folder names become file and directory names below the plug-in
// folder. A name that could lead a path out of that folder, or onto a device,
// or that the system would silently change, is refused before any file is
// touched; so is a path that would not fit the 260-character path buffer.
#pragma once

#include <string>

enum class NameProblem {
    None,
    Empty,               // a file needs a name
    Separator,           // '\' or '/' would reach another folder
    ParentFolder,        // ".." is the folder above
    Colon,               // a drive letter ("C:") or an alternate stream
    ReservedDevice,      // CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without extension
    TrailingDotOrBlank,  // Windows drops them, so the file would get another name
    PathTooLong,         // the path would reach 260 characters or more
};

enum class NameKind { Style, Folder };

struct NameCheck {
    NameProblem problem = NameProblem::None;
    NameKind kind = NameKind::Style;
    bool Ok() const { return problem == NameProblem::None; }
};

// The problem of one name used directly below a folder (no path length).
NameProblem CheckFileName(const char* name);

// The two paths of a style: its folder directory and its file.
struct StylePaths {
    std::string folder;
    std::string file;
};

// Checks the folder name, then the style name, then the lengths of both
// paths, and builds them below the plug-in folder. `paths` is filled only
// when the check passes.
NameCheck BuildStylePaths(const char* folderName, const char* styleName, StylePaths& paths);
// The same for a folder directory alone.
NameCheck BuildFolderPath(const char* folderName, std::string& path);

// The text that tells the user why a style cannot be saved under these names.
std::string RefusedNameMessage(const NameCheck& check, const char* folderName, const char* styleName);
