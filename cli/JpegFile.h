// JPEG images: grey, YCbCr and RGB files, and CMYK and YCCK files converted
// to RGB (inverted CMYK, as an Adobe APP14 segment marks it, included);
// 8-bit RGB out at a chosen quality. libjpeg's warnings count as errors: a
// truncated or corrupt file is refused rather than painted with a grey part.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Picture.h"
#include "cli/Status.h"

#include <cstdio>
#include <string>

namespace cli {

constexpr int kDefaultJpegQuality = 90;

Status ReadJpeg(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture);

// Leaves out of `metadata` the EXIF, XMP or IPTC block too large for the
// one 64 KB segment each has in a JPEG file, saying so in its problem. (The
// ICC profile is split over as many segments as it needs.)
void FitJpegSegments(PhotoMetadata& metadata);

// Writes the colour, with `metadata` (made ready for the painting, and
// fitted) in its segments: EXIF and XMP in APP1, IPTC in a Photoshop APP13,
// the ICC profile in APP2. Transparency, which JPEG cannot hold, is put on
// white.
Status WriteJpeg(std::FILE* file, const Picture& picture, int quality, const PhotoMetadata& metadata);

}  // namespace cli
