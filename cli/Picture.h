// An image as the tool reads and writes it: the colour the plug-in paints,
// 8-bit RGB, and for an image that has one its transparency, which the
// painting passes through unchanged; and the photo's metadata, which the
// painting is written with.
#pragma once

#include "cli/PhotoMetadata.h"
#include "filterhost/FilterHost.h"

#include <cstdint>
#include <vector>

namespace cli {

struct Picture {
    filterhost::RgbImage color;
    std::vector<std::uint8_t> alpha;  // one byte a pixel, rows without padding; empty when opaque
    PhotoMetadata metadata;           // as read; the pixels are upright whatever its orientation says

    bool HasAlpha() const { return !alpha.empty(); }
    int Width() const { return color.width; }
    int Height() const { return color.height; }
};

// Row `y` as 8-bit RGB for a format without transparency: the colour over
// white where the picture has transparency, else the colour as it is.
// `rgb` has room for Width() pixels.
void ColorRowOverWhite(const Picture& picture, int y, std::uint8_t* rgb);

}  // namespace cli
