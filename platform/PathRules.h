// Rules for Windows paths that the core checks before it opens or makes a
// file: names Windows keeps for devices, paths into the device namespaces
// and paths to other machines. Portable: the same answers in every build.
#pragma once

#include <string>

namespace platform {

// True when a and b are the same text but for the case of ASCII letters.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

// "CON", "con.txt", "Nul .style" and "COM1.bmp" all open a device: the part
// of a file name before its first full stop, without trailing blanks, names
// it.
bool IsReservedDeviceName(const std::string& fileName);

// The last component of a path (after the last '\' or '/').
std::string LastPathComponent(const std::string& path);

// "\\.\COM1", "\\?\C:\x", "\??\C:\x" and the same with '/': paths that
// address devices or bypass the file system's rules.
bool IsDeviceNamespacePath(const std::string& path);

// "\\server\share\x" or "//server/share/x": a file on another machine.
bool IsNetworkPath(const std::string& path);

}  // namespace platform
