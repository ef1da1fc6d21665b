// Ways to make the next file writes fail, for the tests of failed saves.
#pragma once

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// While it lives, no file may grow past `bytes` (writes past it fail as on a
// full disk). Root is bound by this limit too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mSavedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved{};
    void (*mSavedHandler)(int) = nullptr;
};

// Permissions bind only users other than root.
inline bool PermissionsBind()
{
    return geteuid() != 0;
}
