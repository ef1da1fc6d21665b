// A photo's metadata as the chunks of a PNG file, in the forms that Exiv2,
// ExifTool and ImageMagick read: the ICC profile in iCCP, EXIF in eXIf, XMP
// in an iTXt chunk with the keyword "XML:com.adobe.xmp", and IPTC, for which
// the format has no chunk, as ImageMagick and Exiv2 keep it: a zTXt chunk
// "Raw profile type iptc" holding a Photoshop resource block in hexadecimal.
#pragma once

#include "cli/PhotoMetadata.h"
#include "cli/PngEncoder.h"

#include <vector>

namespace cli {

// The chunks of the metadata it has, to go before the image data.
std::vector<PngChunk> MetadataChunks(const PhotoMetadata& metadata);

}  // namespace cli
