// WebP images through libwebp. In: lossy and lossless files, with alpha or
// without; an animation is read at its first frame, with a note. Out: lossy
// at a quality (alpha kept exactly beside the lossy colour) or lossless,
// where the colour under transparent pixels is kept too.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Picture.h"
#include "cli/Status.h"

#include <cstdio>
#include <string>

namespace cli {

// The side WebP cannot pass: its headers hold 14 bits a side.
constexpr int kMaxWebpSide = 16383;

enum class WebpCompression { Lossy, Lossless };

// Reads the WebP image `file` (named `path` in messages), which must be
// seekable.
Status ReadWebp(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture);

// Writes the picture, lossy at `quality` (1..100) or lossless, with
// `metadata` in its chunks (WebpMetadata.h). A picture wider or taller than
// kMaxWebpSide is refused.
Status WriteWebp(std::FILE* file, const Picture& picture, WebpCompression compression, int quality,
                 const PhotoMetadata& metadata);

}  // namespace cli
