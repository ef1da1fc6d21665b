// PNG images: any PNG in (palette, grey, RGB, with or without transparency,
// 1 to 16 bits, interlaced or not), 8-bit RGB or RGBA out. 16-bit images
// are painted at 8 bits. libpng's warnings count as errors: a damaged file
// is refused rather than painted in part. The metadata chunks are read by
// Exiv2 (PhotoMetadata.h), not here.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Picture.h"
#include "cli/Status.h"

#include <cstdio>
#include <string>

namespace cli {

// Reads the PNG image `file` (named `path` in messages) from its start.
Status ReadPng(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture);

// Writes RGB, or RGBA when the picture has transparency, with `metadata`
// (made ready for the painting) in its chunks.
Status WritePng(std::FILE* file, const Picture& picture, const PhotoMetadata& metadata);

}  // namespace cli
