/*
 * Judges paths by their text alone, without asking the file system. IsReservedDeviceName compares
 * through EqualsIgnoringCase, and IsNetworkPath takes two leading separators as a network path
 * unless IsDeviceNamespacePath claims the path first.
 */
#include "platform/PathRules.h"

#include <cctype>

namespace platform {
namespace {

const char* const kReservedDevices[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
    "COM7", "COM8", "COM9", "LPT1", "LPT2",   "LPT3",    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: toupper is undefined for negative values other than EOF, which a plain
    // char above 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsReservedDeviceName(const std::string& fileName)
{
    // "Nul .style" becomes "Nul " here and "Nul" after the loop; without a full stop the whole
    // name is kept.
    std::string base = fileName.substr(0, fileName.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (const char* device : kReservedDevices)
        if (EqualsIgnoringCase(base, device))
            return true;
    return false;
}

std::string LastPathComponent(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsDeviceNamespacePath(const std::string& path)
{
    // The fourth character must be a separator too, so "\\.x\share" is not a device path.
    if (path.size() < 4 || !IsSeparator(path[0]) || !IsSeparator(path[3]))
        return false;
    const bool localDevice = IsSeparator(path[1]) && (path[2] == '.' || path[2] == '?');
    const bool objectManager = path[1] == '?' && path[2] == '?';
    return localDevice || objectManager;
}

bool IsNetworkPath(const std::string& path)
{
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsDeviceNamespacePath(path);
}

}  // namespace platform
