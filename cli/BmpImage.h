// BMP images through the plug-in's bounded BMP code (bitmaps/BmpFile.h):
// uncompressed files of 1, 4 or 8 bits with a colour table, and of 16, 24
// or 32 bits (with bit fields or without), as the plug-in reads BMP files,
// but up to the tool's own side limit (kMaxImageSide) rather than the
// plug-in's for brush files, so that every BMP file the tool writes is read
// back. Out: 24-bit uncompressed.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Picture.h"
#include "cli/Status.h"

#include <cstdio>
#include <string>

namespace cli {

Status ReadBmp(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture);

// Writes the colour; transparency, which these files do not hold, is put on
// white.
Status WriteBmp(std::FILE* file, const Picture& picture);

}  // namespace cli
