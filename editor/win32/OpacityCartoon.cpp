/*
 * Blends a stroke's colour into the pixels already on the device context, one dab per sample, then
 * outlines it.
 */
#include "editor/win32/OpacityCartoon.h"

#include "editor/SampleShapes.h"
#include "editor/SampleStrokes.h"

void OpacityCartoon::DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image)
{
    const SampleStroke stroke = sampler.StrokeAt(image.x, image.y);
    const int radius = DabRadius(SampleSize());
    // Offsets stop one short of the radius: a radius of 5 covers -4 to 4, nine pixels across.
    for (int dy = 1 - radius; dy < radius; ++dy) {
        for (int dx = 1 - radius; dx < radius; ++dx) {
            if (!InsideDab(dx, dy, radius))
                continue;
            const COLORREF picture = GetPixel(dc, at.x + dx, at.y + dy);
            // GetPixel answers CLR_INVALID outside the clipping region, where there is no picture
            // to blend with.
            if (picture == CLR_INVALID)
                continue;
            SetPixelV(dc, at.x + dx, at.y + dy,
                      RGB(BlendDabByte(stroke.red, GetRValue(picture), stroke.opacity),
                          BlendDabByte(stroke.green, GetGValue(picture), stroke.opacity),
                          BlendDabByte(stroke.blue, GetBValue(picture), stroke.opacity)));
        }
    }
    OutlineDab(dc, RECT{at.x - radius + 1, at.y - radius + 1, at.x + radius - 1, at.y + radius - 1});
}
