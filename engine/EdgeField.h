// The picture's structure around a stroke, for the Image Edges variation
// mode: which way the edges there run and how strong they are.
//
// The measure is a smoothed structure tensor of the luminance. At every pixel
// of a square window around the stroke's centre it takes the Sobel gradient
// (gx, gy) of the luminance and sums gx², gy² and gx × gy with tent weights
// that fall from the centre to the window's edge. The tensor's main axis runs
// across the edges; the edge runs at right angles to it, and the energy along
// the main axis gives the edge's strength. The sums are exact integers; the
// few steps after them are IEEE double operations (a square root and the
// portable arctangent), so every build measures the same bits.
//
// The window is limited to the source buffer as the colour sample is
// (SampleSource.h): pixels beyond the buffer repeat its outermost ones. A
// buffer that holds every row within EdgeReach of the strokes it serves (the
// whole area's rows where the area ends) therefore measures as the whole
// picture would, whatever its height.
#pragma once

#include "engine/SampleSource.h"

#include <cstdint>

struct EdgeMeasure {
    // The direction along the edge, 0 <= degrees < 180, in the degrees of the
    // style's angle values: 0 runs to the right, 90 down the picture (rows
    // grow downward), the way a stroke of that angle lies. 0 where the
    // picture is flat.
    double degrees;
    // 0 on flat areas .. 255 on an edge of kFullEdgeContrast or more.
    std::uint8_t strength;
};

// The smallest and largest radius of the window (pixels from the centre).
constexpr std::int32_t kMinEdgeRadius = 2;
constexpr std::int32_t kMaxEdgeRadius = 16;
// The luminance step (of 255) across a straight edge through a stroke's
// centre that measures as the strongest edge, whatever the radius.
constexpr std::int32_t kFullEdgeContrast = 32;

// Rows and columns beyond a stroke's centre that the measure reads: the
// window's radius and the gradient's one pixel.
constexpr std::int32_t EdgeReach(std::int32_t radius)
{
    return (radius < kMinEdgeRadius ? kMinEdgeRadius : (radius > kMaxEdgeRadius ? kMaxEdgeRadius : radius)) + 1;
}

// The radius for strokes laid out at `density` on a `width` × `height` area:
// about the distance between neighbouring strokes, so that a stroke follows
// the structure at the scale of the painting, within kMinEdgeRadius ..
// kMaxEdgeRadius.
std::int32_t EdgeRadiusFor(std::int32_t width, std::int32_t height, std::int32_t density);

// The edge at area point (x, y) of `source`, measured over a window of
// `radius` (limited to kMinEdgeRadius .. kMaxEdgeRadius). A source without
// usable pixels measures flat.
EdgeMeasure MeasureEdge(const SampleSource& source, std::int32_t x, std::int32_t y, std::int32_t radius);
