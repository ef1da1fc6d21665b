// The parts of a path the tool names files by.
#pragma once

#include <string>

namespace cli {

// The last component: "b.png" of "a/b.png".
std::string NameOf(const std::string& path);

// The folder that holds the path: "a" of "a/b.png", "." of "b.png", "/" of
// "/b.png".
std::string FolderOf(const std::string& path);

}  // namespace cli
