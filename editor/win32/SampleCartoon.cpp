/*
 * Composes the illustration in an offscreen picture and copies it to the window in one step. Paint
 * prepares the sampler and the sample sequence, then calls the subclass's DrawSample once at the
 * mouse or once per grid point. Tracking draws nothing itself: it asks for a redraw, and Paint
 * sees from IsTracking which of the two to do.
 */
#include "editor/win32/SampleCartoon.h"

#include "bitmaps/dib/win32/Offscreen.h"
#include "editor/SampleStrokes.h"
#include "host/run/RunState.h"
#include "engine/ParameterBlock.h"
#include "engine/RealToInteger.h"
#include "engine/StrokeAttributes.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The outer outline: this much larger on each side, shifted right and down.
constexpr int kOutlineGrowth = 2;
constexpr int kOutlineShift = 1;

COLORREF BlockColor(const std::uint16_t components[3])
{
    // Keeps the high byte of each 16-bit component, so 0x80FF becomes 0x80.
    return RGB(components[0] >> 8, components[1] >> 8, components[2] >> 8);
}

}  // namespace

bool SampleCartoon::Create()
{
    if (!CartoonWinX::Create())
        return false;
    const RECT client = ClientRect();
    // The order is top, left, bottom, right, and the last pixel is included: a client 120 wide and
    // 80 high gives {0, 0, 79, 119}.
    SetLimit(QDRect{0, 0, static_cast<std::int16_t>(client.bottom - 1), static_cast<std::int16_t>(client.right - 1)});
    return true;
}

void SampleCartoon::Paint(HDC dc, const RECT*)
{
    PaintingContext& painting = Painting();
    DrawBackground(dc);
    Offscreen* offscreen = GetOffscreen();
    if (!offscreen)
        return;
    const RECT client = ClientRect();
    HDC picture = offscreen->GetDC();
    if (painting.gParams.paintOnBackground == 1) {
        ui::OwnedBrush background(CreateSolidBrush(BlockColor(painting.gParams.backgroundColor)));
        FillRect(picture, &client, background.Get());
    }
    GraphicsPort* overview = Thumbnail();
    OverviewSampler sampler(overview, client.right, client.bottom);
    // Factor from illustration pixels to image pixels. Without an overview it is 1.0, so both
    // positions of a sample are the same.
    const double imageScale = overview ? static_cast<double>(ImageScale(client, ImageSource::Thumbnail)) : 1.0;
    BeginSampleStrokes(painting.gParams);
    if (IsTracking()) {
        const POINT at = LastPoint();
        // Image positions are cut to whole pixels: x = 10 at a scale of 2.55 becomes 25.
        DrawSample(picture, sampler, at,
                   POINT{TruncateToInt32(at.x * imageScale), TruncateToInt32(at.y * imageScale)});
        mSampleCount = 1;
    } else {
        DrawGrid(picture, sampler, imageScale);
    }
    offscreen->CopyTo(dc, client, client);
    ++mDrawingCount;
}

void SampleCartoon::DrawGrid(HDC dc, const OverviewSampler& sampler, double imageScale)
{
    const SampleGrid& grid = Grid();
    // Fills mImageColumns and mImageRows for the whole grid, which the loop below reads by the
    // same indices as the grid's own points.
    ScalePoints(grid.columns, grid.rows, mImageColumns, mImageRows, grid.rowCount, grid.columnCount, imageScale);
    mSampleCount = 0;
    for (int row = 0; row < grid.rowCount; ++row) {
        for (int column = 0; column < grid.columnCount; ++column) {
            DrawSample(dc, sampler, POINT{grid.columns[column], grid.rows[row]},
                       POINT{mImageColumns[column], mImageRows[row]});
            ++mSampleCount;
        }
    }
}

void SampleCartoon::Track(POINT)
{
    Redraw();
}

void SampleCartoon::FrameCircle(HDC dc, const RECT& bounds, COLORREF color, int width)
{
    // The pen is declared before the selections, so it is destroyed after them and is not deleted
    // while still selected.
    ui::OwnedPen pen(CreatePen(PS_SOLID, width, color));
    ui::SelectedObject selectedPen(dc, pen.Get());
    ui::SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
    // Ellipse leaves out the right and bottom edges of its rectangle; the added 1 brings them in.
    Ellipse(dc, bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1);
}

void SampleCartoon::OutlineDab(HDC dc, const RECT& bounds)
{
    FrameCircle(dc, bounds, kWhite, 1);
    // Bounds from 10 to 20 become 9 to 23: two larger on each side, then moved by one.
    const RECT outer{bounds.left - kOutlineGrowth + kOutlineShift, bounds.top - kOutlineGrowth + kOutlineShift,
                     bounds.right + kOutlineGrowth + kOutlineShift, bounds.bottom + kOutlineGrowth + kOutlineShift};
    FrameCircle(dc, outer, kBlack, 1);
}
