// The base of the illustrations that show sample strokes over the image
// overview: the Color panel's discs and the variation panels' arrows, dabs
// and rings. It draws the overview (or, when the style paints on a solid
// background, that colour over the whole picture), then one sample at each
// point of the sample grid in the look the engine gives a stroke at the
// matching image position, from gParams. While the mouse is pressed in the
// picture it draws one sample under the mouse instead, following the drag;
// the release redraws the grid. The generator is reseeded with the style's
// seed before every drawing unless Jitter Frames is set, so random modes show
// the same samples from one redraw to the next.
#pragma once

#include "ui/win32/CartoonWinX.h"

class OverviewSampler;

class SampleCartoon : public CartoonWinX {
public:
    using CartoonWinX::CartoonWinX;

    // Makes the window and limits the mouse to its picture.
    bool Create() override;
    void Paint(HDC dc, const RECT* updateRect) override;
    // The probe follows the mouse.
    void Track(POINT point) override;

    // The samples the last drawing placed, and the drawings so far.
    int SampleCount() const { return mSampleCount; }
    int DrawingCount() const { return mDrawingCount; }

protected:
    // Draws the sample at `at` (illustration pixels) whose image position is
    // `image` into `dc` (the offscreen); `sampler` reads the overview.
    virtual void DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image) = 0;

    // The grid's sample size, in illustration pixels.
    int SampleSize() const { return Grid().sampleSize; }

    // A circle outline inside `bounds` (right and bottom included) with a
    // pen of `width` pixels.
    static void FrameCircle(HDC dc, const RECT& bounds, COLORREF color, int width);
    // The outlines every disc and dab gets: white on its edge, black two
    // pixels larger on each side and shifted one pixel right and down.
    static void OutlineDab(HDC dc, const RECT& bounds);

private:
    void DrawGrid(HDC dc, const OverviewSampler& sampler, double imageScale);

    int mSampleCount = 0;
    int mDrawingCount = 0;
};
