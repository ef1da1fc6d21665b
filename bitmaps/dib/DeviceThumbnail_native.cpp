/*
 * Gives null whatever the picture or side; the picture block is neither read nor freed.
 */
#include "bitmaps/dib/DeviceThumbnail.h"

DibBlock DeviceThumbnail(DibBlock, std::int32_t)
{
    return nullptr;
}
