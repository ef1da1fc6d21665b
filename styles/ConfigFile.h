// The configuration file "<plug-in folder>\Corvelle.cfg": where the editor's
// windows were, as six 16-byte records (left, top, width, height, each a
// little-endian 32-bit signed number in screen pixels), 96 bytes in all. A
// record of four -1 says that nothing is stored for that window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

struct WindowGeometry {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

// The records in file order.
enum ConfigWindow : int {
    kConfigMainWindow = 0,
    kConfigOpacityPanel,
    kConfigColorPanel,
    kConfigSizePanel,
    kConfigAnglePanel,
    kConfigCoveragePanel,
    kConfigWindowCount,
};

constexpr std::size_t kConfigRecordBytes = 16;
constexpr std::size_t kConfigFileBytes = kConfigRecordBytes * kConfigWindowCount;

// One slot per window; empty when no geometry is known.
using WindowGeometries = std::array<std::optional<WindowGeometry>, kConfigWindowCount>;

// One 16-byte record: its four numbers, and the numbers written back.
WindowGeometry ReadGeometryRecord(const unsigned char* record);
void WriteGeometryRecord(const std::optional<WindowGeometry>& geometry, unsigned char* record);
// Four -1: nothing stored for that window.
bool IsAbsentGeometry(const WindowGeometry& geometry);

// Updates `geometries` from the file, record by record: a complete record of
// four -1 empties its slot, any other complete record fills it; the first
// incomplete record and all after it change nothing. Without a file nothing
// changes.
void ReadConfigFile(WindowGeometries& geometries);

// Writes all six records (four -1 for an empty slot), creating the plug-in
// folder on the way and replacing the old file only by a complete new one. A
// failure is not told (the positions are a convenience) and leaves the old
// file; the result is false.
bool WriteConfigFile(const WindowGeometries& geometries);
