/*
 * Turns the stroke size sampled at an image position into a white ring with a thicker black one
 * around it, centred on the matching illustration point.
 */
#include "editor/win32/SizeCartoon.h"

#include "editor/ImageExtent.h"
#include "editor/SampleShapes.h"
#include "editor/SampleStrokes.h"

#include <algorithm>

namespace {

constexpr int kRingWidth = 1;
constexpr int kShadowWidth = 2;
// The shadow: this much larger on each side, shifted right and down.
constexpr int kShadowGrowth = 2;
constexpr int kShadowShift = 1;

}  // namespace

void SizeCartoon::DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image)
{
    const SampleStroke stroke = sampler.StrokeAt(image.x, image.y);
    // A stroke without size leaves no mark, though the grid still counts its sample.
    if (stroke.size == 0.0)
        return;
    const RECT client = ClientRect();
    const ImageExtent extent = HostImageExtent();
    // The longer sides of picture and image are passed on as the measure of their scale.
    const int radius = RingRadius(stroke.size, std::max(client.right, client.bottom),
                                  std::max(extent.width, extent.height));
    const RECT ring{at.x - radius, at.y - radius, at.x + radius, at.y + radius};
    FrameCircle(dc, ring, RGB(255, 255, 255), kRingWidth);
    // With a radius of 10 around x 50 the ring spans 40 to 60 and the shadow 39 to 63.
    const RECT shadow{ring.left - kShadowGrowth + kShadowShift, ring.top - kShadowGrowth + kShadowShift,
                      ring.right + kShadowGrowth + kShadowShift, ring.bottom + kShadowGrowth + kShadowShift};
    FrameCircle(dc, shadow, RGB(0, 0, 0), kShadowWidth);
}
