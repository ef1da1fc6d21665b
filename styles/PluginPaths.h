// Where the plug-in keeps its files: one plug-in folder below the Windows
// directory ("Quillon Folder\Corvelle", strings 5 and 4 of the module), which
// holds a directory per style folder and the configuration file.
//
// Paths use '\' (the platform turns it into '/' natively). The system's ANSI
// file functions take paths of at most 259 characters, so every path the
// plug-in builds must fit a 260-character buffer; StyleNames.h refuses style
// and folder names whose paths would not.
#pragma once

#include <cstddef>
#include <string>

constexpr int kPluginFolderString = 4;  // "Corvelle"
constexpr int kParentFolderString = 5;  // "Quillon Folder"
constexpr int kConfigFileString = 8;    // "Corvelle.cfg"

// The longest path that fits the 260-character path buffer.
constexpr std::size_t kMaxPathChars = 259;

inline bool FitsPathBuffer(const std::string& path) { return path.size() <= kMaxPathChars; }

// "<a>\<b>".
std::string JoinPath(const std::string& a, const std::string& b);

// "<Windows directory>\Quillon Folder\Corvelle", the strings loaded afresh
// each time.
std::string GetPluginFolder();

// "<plug-in folder>\Corvelle.cfg".
std::string ConfigFilePath();

// Creates every directory along `path` (split at '\' and '/'), passing over
// those that exist or cannot be created; the first component (a drive such
// as C:, or the root) is never created. True when `path` is a directory
// afterwards.
bool CreatePathDirectories(const std::string& path);
