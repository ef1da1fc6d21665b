/*
 * Stores one window's position in its own file, using the configuration file's record functions.
 * Reading is all or nothing: the length, the absent mark and the ranges are checked before a
 * geometry is returned.
 */
#include "styles/LargePreviewPlacement.h"

#include "platform/Platform.h"
#include "styles/AtomicFileWriter.h"
#include "styles/PluginPaths.h"

#include <cstdlib>

namespace {

constexpr const char* kFileName = "Corvelle Large Preview.cfg";

// All limits are inclusive: a side of 160 passes and 159 fails. Corner and side are judged
// separately, never their sum.
bool Plausible(const WindowGeometry& geometry)
{
    const auto sideFits = [](std::int32_t side) {
        return side >= kLargePreviewMinimumSide && side <= kLargePreviewMaximumSide;
    };
    const auto cornerFits = [](std::int32_t corner) {
        return corner >= -kLargePreviewFarthestCorner && corner <= kLargePreviewFarthestCorner;
    };
    return sideFits(geometry.width) && sideFits(geometry.height) && cornerFits(geometry.left)
        && cornerFits(geometry.top);
}

}  // namespace

std::string LargePreviewPlacementPath()
{
    return JoinPath(GetPluginFolder(), kFileName);
}

std::optional<WindowGeometry> ReadLargePreviewPlacement()
{
    const std::string path = LargePreviewPlacementPath();
    if (!FitsPathBuffer(path))
        return std::nullopt;
    platform::File file = platform::File::Open(path, platform::FileAccess::Read);
    if (!file.IsOpen())
        return std::nullopt;
    // One byte more than a record tells a longer file, which is not ours.
    unsigned char record[kConfigRecordBytes + 1];
    // A file of 16 bytes reads as 16 and passes; one of 20 reads as 17 and fails, as does one of
    // 10.
    if (file.Read(record, sizeof(record)) != static_cast<std::int64_t>(kConfigRecordBytes))
        return std::nullopt;
    const WindowGeometry geometry = ReadGeometryRecord(record);
    if (IsAbsentGeometry(geometry) || !Plausible(geometry))
        return std::nullopt;
    return geometry;
}

bool WriteLargePreviewPlacement(const std::optional<WindowGeometry>& geometry)
{
    const std::string path = LargePreviewPlacementPath();
    if (!FitsPathBuffer(path))
        return false;
    CreatePathDirectories(GetPluginFolder());
    unsigned char record[kConfigRecordBytes];
    // The numbers are not range-checked here, so an implausible geometry is stored but comes back
    // as none.
    WriteGeometryRecord(geometry, record);
    AtomicFileWriter writer(path);
    writer.Write(record, sizeof(record));
    return writer.Commit();
}
