/*
 * Judges a path by its text first and asks the file system last, so refused names never reach
 * FileExists.
 */
#include "bitmaps/brush/BrushPaths.h"

#include "platform/PathRules.h"
#include "platform/Platform.h"

bool IsOpenableBrushPath(const std::string& path)
{
    if (path.empty() || platform::IsDeviceNamespacePath(path) || platform::IsNetworkPath(path))
        return false;
    if (platform::IsReservedDeviceName(platform::LastPathComponent(path)))
        return false;
    return platform::FileExists(path);
}
