// The files and folders a run makes for itself (a painting being written, the
// built-in library unpacked for the plug-in). Each is registered as it is
// made and removed on every way out: when its owner lets it go, when the
// process ends normally, and when a signal ends it.
#pragma once

#include <string>

namespace cli {

void AddTemporary(const std::string& path);

// Removes the file or folder (with its contents) and forgets it.
void RemoveTemporary(const std::string& path);

// Renames the temporary file onto `destination` and forgets it; false (and
// nothing renamed) when rename fails or the process is being ended.
bool CommitTemporary(const std::string& path, const std::string& destination);

// Removes every registered temporary; used by the watchdog and at exit.
void RemoveAllTemporaries();

}  // namespace cli
