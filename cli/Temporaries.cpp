/*
 * Keeps the list of paths to clean up in the shared tool state. Each public function holds the
 * state's lock across both the disk operation and the list change, so cleanup on another thread
 * cannot run between the two.
 */
#include "cli/Temporaries.h"

#include "cli/ToolState.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace cli {
namespace {

// The caller must already hold the lock, which is not recursive. A path registered twice is
// dropped entirely; an unknown one changes nothing.
void Forget(ToolState& state, const std::string& path)
{
    auto& paths = state.temporaries;
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

// Errors are swallowed so that one stubborn path does not stop the cleanup of the rest.
void RemovePath(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace

void AddTemporary(const std::string& path)
{
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    state.temporaries.push_back(path);
}

void RemoveTemporary(const std::string& path)
{
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    RemovePath(path);
    Forget(state, path);
}

bool CommitTemporary(const std::string& path, const std::string& destination)
{
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    // Tested under the lock, so no rename starts once the end is flagged. On failure the path
    // stays registered for later removal.
    if (state.ending || std::rename(path.c_str(), destination.c_str()) != 0)
        return false;
    Forget(state, path);
    return true;
}

void RemoveAllTemporaries()
{
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const std::string& path : state.temporaries)
        RemovePath(path);
    state.temporaries.clear();
}

}  // namespace cli
