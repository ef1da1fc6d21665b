// Photographs in and out of the Windows programs that host the editor (the
// editor tests and the interactive editor host), through the system's image
// codecs: any PNG, JPEG, BMP, GIF or TIFF file becomes the test host's RGB
// image, and an RGB image becomes a PNG file. The codecs are reached at run
// time, so that nothing more needs linking.
#pragma once

#include "filterhost/FilterHost.h"

#include <string>

namespace wicimage {

// False (with `error` set) when the file cannot be read or decoded, or is
// larger than the host's 16-bit rectangles allow.
bool ReadImage(const std::string& path, filterhost::RgbImage& image, std::string& error);
// Writes `image` as a PNG file; false with `error` set when it cannot.
bool WritePng(const std::string& path, const filterhost::RgbImage& image, std::string& error);

}  // namespace wicimage
