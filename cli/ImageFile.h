// Reading and writing the tool's images: PNG, JPEG and BMP in; PNG and BMP
// out. Images are 8-bit RGB; alpha is composited over white, the way the
// plug-in's hosts hand transparent pixels to the filter.
#pragma once

#include "filterhost/FilterHost.h"

#include <string>

namespace cli {

struct ImageResult {
    bool ok = false;
    std::string error;  // a sentence for the user when !ok
};

ImageResult ReadImage(const std::string& path, filterhost::RgbImage& image);

// Writes PNG or BMP by the path's extension, through a temporary file in the
// same folder that replaces `path` only once it is complete.
ImageResult WriteImage(const std::string& path, const filterhost::RgbImage& image);

// True for the extensions WriteImage accepts.
bool IsWritableImagePath(const std::string& path);

}  // namespace cli
