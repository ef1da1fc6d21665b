/*
 * Builds the plug-in's paths from the Windows directory and string resources, and creates the
 * directories along a path from the top down.
 */
#include "styles/PluginPaths.h"

#include "platform/Platform.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

std::string JoinPath(const std::string& a, const std::string& b)
{
    return a + "\\" + b;
}

std::string GetPluginFolder()
{
    std::string parent = platform::LoadResourceString(kParentFolderString, kMaxPathChars);
    std::string own = platform::LoadResourceString(kPluginFolderString, kMaxPathChars);
    return JoinPath(JoinPath(platform::WindowsDirectory(), parent), own);
}

std::string ConfigFilePath()
{
    return JoinPath(GetPluginFolder(), platform::LoadResourceString(kConfigFileString, kMaxPathChars));
}

bool CreatePathDirectories(const std::string& path)
{
    std::size_t end = 0;
    while (end < path.size() && !IsSeparator(path[end]))
        ++end;
    // The first component only starts the path. For "C:\A\B" this is "C:", and the loop then
    // creates "C:\A" and "C:\A\B", each parent before its child.
    std::string built = path.substr(0, end);
    while (end < path.size()) {
        std::size_t start = end + 1;
        end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (end == start)
            continue;  // a doubled or trailing separator
        built = JoinPath(built, path.substr(start, end - start));
        // The result is ignored because a directory that already exists is no failure; the check
        // after the loop decides.
        platform::CreateDirectoryAt(built);
    }
    return platform::DirectoryExists(path);
}
