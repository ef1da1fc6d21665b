// Where the Large Preview window was: a file of its own beside the
// configuration file, "<plug-in folder>\Corvelle Large Preview.cfg", so that
// Corvelle.cfg keeps its six records. It holds one 16-byte record in the
// configuration file's form (left, top, width, height, each a little-endian
// 32-bit signed number in screen pixels; four -1 for none).
#pragma once

#include "styles/ConfigFile.h"

#include <optional>
#include <string>

// "<plug-in folder>\Corvelle Large Preview.cfg".
std::string LargePreviewPlacementPath();

// The smallest and largest window the record may give; the window keeps
// its place on a virtual screen of at most this many pixels either way.
constexpr std::int32_t kLargePreviewMinimumSide = 160;
constexpr std::int32_t kLargePreviewMaximumSide = 16384;
constexpr std::int32_t kLargePreviewFarthestCorner = 32767;

// The stored geometry, or none: no file, a file shorter or longer than one
// record, four -1, or numbers no window could have (a side outside the
// limits above, a corner farther out) all give none, and the window opens
// at its default place.
std::optional<WindowGeometry> ReadLargePreviewPlacement();

// Writes the record (four -1 for none), creating the plug-in folder on the
// way and replacing the old file only by a complete new one; a failure is
// not told and leaves the old file. False on failure.
bool WriteLargePreviewPlacement(const std::optional<WindowGeometry>& geometry);
