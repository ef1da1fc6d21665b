// The second way to make a brush thumbnail: when the nearest-neighbour copy
// cannot handle a picture (a depth it does not copy), the system draws the
// picture stretched into a small device bitmap, which is read back as a
// 32-bit DIB. Natively there is no device to draw into and the answer is null.
#pragma once

#include "bitmaps/dib/DibUtilities.h"

#include <cstdint>

// A side × side, 32 bits per pixel DIB of `picture` stretched to that size;
// null when the system cannot draw it (or natively).
DibBlock DeviceThumbnail(DibBlock picture, std::int32_t side);
