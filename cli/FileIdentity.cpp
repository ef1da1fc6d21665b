/*
 * Records inputs by device and inode and looks an output up among them; since stat follows links,
 * a symbolic link counts as its target.
 */
#include "cli/FileIdentity.h"

#include <algorithm>
#include <sys/stat.h>

namespace cli {

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

void InputFiles::Add(const std::string& path)
{
    if (std::optional<FileIdentity> identity = IdentityOf(path))
        mFiles.push_back(*identity);
}

bool InputFiles::Contains(const std::string& output) const
{
    std::optional<FileIdentity> identity = IdentityOf(output);
    // An output not yet created has no identity, so it matches no input.
    return identity && std::find(mFiles.begin(), mFiles.end(), *identity) != mFiles.end();
}

}  // namespace cli
