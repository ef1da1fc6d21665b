// The coverage panel's illustration: on black, one white ring for each of a
// k by k field of stroke positions, moved at random by the placement
// variations the way the layout moves strokes (see CoverageDots.h). It reads
// the density, the variations, the seed and Jitter Frames of gParams, shows
// no image and ignores the mouse.
#pragma once

#include "ui/win32/CartoonWinX.h"

class CoverageCartoon : public CartoonWinX {
public:
    // The rings' reach from their centres, in pixels.
    static constexpr int kDotReach = 3;

    using CartoonWinX::CartoonWinX;

    void Paint(HDC dc, const RECT* updateRect) override;
    int MouseDown(POINT point) override;
    int MouseMove(POINT point) override;
    int MouseUp(POINT point) override;

    // The dots of the last drawing, and the drawings so far.
    int DotCount() const { return mDotCount; }
    int DrawingCount() const { return mDrawingCount; }

private:
    int mDotCount = 0;
    int mDrawingCount = 0;
};
