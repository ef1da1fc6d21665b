// The size of the host's image as the density conversions and the panels'
// illustrations measure it: the whole image of a floating selection, else
// the image (the same image HostImageArea counts).
#pragma once

#include <cstdint>

struct ImageExtent {
    std::int32_t width;
    std::int32_t height;
};

// Both 0 without a filter record or for an empty image.
ImageExtent HostImageExtent();
