// Which file a path names, by identity (device and inode) rather than by
// name, so that an output reached through another spelling, a link or a
// hard link is still known to be an input.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct FileIdentity {
    unsigned long long device;
    unsigned long long inode;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The identity of the file `path` names (after links), or none when there is
// no such file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The files a run reads (images, parameter block, brush): an output may be
// none of them.
class InputFiles {
public:
    void Add(const std::string& path);
    // True when `output` exists and is one of the inputs.
    bool Contains(const std::string& output) const;

private:
    std::vector<FileIdentity> mFiles;
};

}  // namespace cli
