/*
 * Paints the dots that CoverageDots computes from gParams as white rings on black. They are drawn
 * into an offscreen picture and copied to the window in one step, so the half-finished drawing
 * never shows. The mouse handlers do nothing and return 0.
 */
#include "editor/win32/CoverageCartoon.h"

#include "bitmaps/dib/win32/Offscreen.h"
#include "editor/CoverageDots.h"
#include "host/run/RunState.h"
#include "engine/ParameterBlock.h"
#include "ui/win32/CurrentPort.h"

namespace {

QDRect DotBounds(const DotCentre& dot)
{
    const int reach = CoverageCartoon::kDotReach;
    return QDRect{static_cast<std::int16_t>(dot.y - reach), static_cast<std::int16_t>(dot.x - reach),
                  static_cast<std::int16_t>(dot.y + reach), static_cast<std::int16_t>(dot.x + reach)};
}

}  // namespace

void CoverageCartoon::Paint(HDC dc, const RECT*)
{
    DrawBackground(dc);
    Offscreen* offscreen = GetOffscreen();
    // With no offscreen picture only the background is drawn, and neither count changes.
    if (!offscreen)
        return;
    const RECT client = ClientRect();
    FillRect(offscreen->GetDC(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    PaintingContext& painting = Painting();
    const std::vector<DotCentre> dots = CoverageDots(painting.random, client.right, painting.gParams);
    mDotCount = static_cast<int>(dots.size());
    SetPortDC(offscreen->GetDC());
    ForeColor(kWhiteColor);
    for (const DotCentre& dot : dots)
        FrameOval(DotBounds(dot));
    // Detached before the copy, so later port calls cannot draw into this picture.
    SetPortDC(nullptr);
    offscreen->CopyTo(dc, client, client);
    ++mDrawingCount;
}

int CoverageCartoon::MouseDown(POINT)
{
    return 0;
}

int CoverageCartoon::MouseMove(POINT)
{
    return 0;
}

int CoverageCartoon::MouseUp(POINT)
{
    return 0;
}
