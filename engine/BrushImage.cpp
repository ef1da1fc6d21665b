#include "engine/BrushImage.h"

#include <cmath>

BrushImage* gBrushImage = nullptr;

namespace {
// The reference area of the last target-size computation.
double gReferenceArea = 0.0;

double AreaFraction(std::int32_t sizeValue)
{
    return sizeValue <= 9999 ? sizeValue * 0.04 / 9999 : sizeValue * 0.5 / 99999;
}
}  // namespace

double StrokeScaleForSize(std::int32_t sizeValue)
{
    if (!gBrushImage || gBrushImage->width <= 0)
        return 0.0;
    return (std::sqrt(gReferenceArea * AreaFraction(sizeValue)) + 0.5) / gBrushImage->width;
}
