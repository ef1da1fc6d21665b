// A photo's metadata in a WebP file's chunks, placed with libwebp's muxer
// (which also turns a simple file into the extended form that holds them):
// the ICC profile in ICCP, EXIF in EXIF, XMP in "XMP ". WebP has no chunk
// for IPTC; its datasets go into the XMP as the properties that stand for
// them (Exiv2's conversion), which is where WebP readers look.
#pragma once

#include "cli/PhotoMetadata.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cli {

// The WebP file `webp` with the metadata's chunks, or nothing when there
// is no metadata to add, or it cannot be added (the file is then written
// as it is).
std::vector<std::uint8_t> WithWebpMetadata(const std::uint8_t* webp, std::size_t size, const PhotoMetadata& metadata);

}  // namespace cli
