// A private directory for a fuzz target's files, made once per process and
// removed when it exits. It lies in memory (/dev/shm) where the system has
// such a file system, so that the many small files a target writes per input
// cost little; otherwise below /tmp.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// The directory's path; `name` tells the targets' directories apart.
inline const std::string& FuzzDirectory(const char* name)
{
    // Kept in static storage that outlives every destructor, so that the
    // removal at exit can still read it.
    static char path[256];
    static const std::string directory = [name] {
        std::error_code ignored;
        const char* base = std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/corvelle-" + name + "-XXXXXX";
        if (pattern.size() >= sizeof(path))
            std::abort();
        std::strcpy(path, pattern.c_str());
        if (!mkdtemp(path))
            std::abort();
        std::atexit([] {
            std::error_code ignoredAtExit;
            std::filesystem::remove_all(path, ignoredAtExit);
        });
        return std::string(path);
    }();
    return directory;
}
