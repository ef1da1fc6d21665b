/*
 * Draws each sample's arrow head as two open GDI outlines of the same direction, a wide black one
 * and then a thin white one with a longer reach. The direction comes from the sampler at the image
 * position, the place from the window position.
 */
#include "editor/win32/AngleCartoon.h"

#include "editor/SampleShapes.h"
#include "editor/SampleStrokes.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

constexpr int kOutlineWidth = 2;
constexpr int kHighlightWidth = 1;

void DrawArrowHead(HDC dc, const ArrowHead& head, COLORREF color, int width)
{
    // Declared before the selection, so it is destroyed after it: a pen must not be deleted while
    // selected into a device context.
    ui::OwnedPen pen(CreatePen(PS_SOLID, width, color));
    ui::SelectedObject selected(dc, pen.Get());
    // Polyline does not close a figure, so the apex is repeated as the fourth point.
    const POINT outline[4] = {{head.apex.x, head.apex.y},
                              {head.baseCorners[0].x, head.baseCorners[0].y},
                              {head.baseCorners[1].x, head.baseCorners[1].y},
                              {head.apex.x, head.apex.y}};
    Polyline(dc, outline, 4);
}

}  // namespace

void AngleCartoon::DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image)
{
    const SampleStroke stroke = sampler.StrokeAt(image.x, image.y);
    const std::int32_t degrees = WholeDegrees(stroke.angleRadians);
    DrawArrowHead(dc, ArrowHeadAt(at.x, at.y, degrees, kArrowOutlineReach), RGB(0, 0, 0), kOutlineWidth);
    DrawArrowHead(dc, ArrowHeadAt(at.x, at.y, degrees, kArrowHighlightReach), RGB(255, 255, 255), kHighlightWidth);
}
