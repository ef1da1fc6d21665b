/*
 * Shows the thumbnail with a marquee that can be dragged, or the preview region itself, and turns
 * the marquee's place into a new preview region. Painting sets mArea, the rectangle the thumbnail
 * occupies, and places the marquee the first time; the mouse handlers and HandOver rely on both. A
 * drag runs from OnLButtonDown through MoveMarquee to OnLButtonUp, and HandOver maps the result
 * from window pixels to the filter rectangle and leaves a request in gUserAction for the run.
 */
#include "editor/win32/ImageWindow.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "editor/win32/PreviewWindow.h"
#include "editor/win32/WindowManager.h"
#include "engine/RectGeometry.h"
#include "host/run/PreviewRendering.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "ui/win32/CartoonWinX.h"
#include "bitmaps/dib/win32/GdiOwners.h"

#include <algorithm>

namespace {

// A side under 5 pixels is drawn 4 long, which leaves the white inner frame 2 pixels: a marquee 2
// wide at left 10 gets a black frame over 10 to 13 and a white one over 11 and 12.
constexpr int kNarrowestMarquee = 5;
constexpr int kWidenedMarquee = 4;

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Matches the starting value of mMarquee, which marks that no paint has placed it yet.
bool Unplaced(const RECT& rect)
{
    return rect.left == -1 && rect.top == -1 && rect.right == -1 && rect.bottom == -1;
}

QDRect FilterArea()
{
    const host::HostRect& filter = Run().gFilterRecord->filterRect;
    return QDRect{filter.top, filter.left, filter.bottom, filter.right};
}

QDRect ToQD(const RECT& rect)
{
    // QDRect lists top before left, unlike RECT, and holds 16-bit sides, so coordinates have to
    // stay within that range.
    return QDRect{static_cast<std::int16_t>(rect.top), static_cast<std::int16_t>(rect.left),
                  static_cast<std::int16_t>(rect.bottom), static_cast<std::int16_t>(rect.right)};
}

}  // namespace

// The preview is borrowed and may be null. Cursors from LoadCursor are shared, so there is no
// destructor to free them.
ImageWindow::ImageWindow(HWND owner, HINSTANCE instance, const RECT& rect, PreviewWindow* preview,
                         WindowManager& manager)
    : PictureWindow(owner, instance, rect, manager),
      mPreview(preview),
      mClosedHand(LoadCursorA(instance, MAKEINTRESOURCEA(kClosedHandCursor))),
      mOpenHand(LoadCursorA(instance, MAKEINTRESOURCEA(kOpenHandCursor)))
{
}

void ImageWindow::Paint(HDC dc)
{
    PaintPicture(dc, Placing::Yes);
}

void ImageWindow::PaintPicture(HDC dc, Placing placing)
{
    // Starts again from the full client area at each paint, so a resized window is followed. The
    // thumbnail branch then fits the area to the picture, which has to happen before the marquee
    // is placed or clamped against it.
    mArea = ClientRect();
    if (Run().gImageDisplay == ImageDisplay::PreviewRegion) {
        if (Dib* before = Manager().RebuildDisplayPicture(DisplayPicture::BeforeScreen)) {
            const POINT corner = PlacePicture(mArea, before->Width(), before->Height());
            before->DrawAt(dc, corner.x, corner.y);
        }
        return;
    }
    Dib* thumbnail = Manager().RebuildDisplayPicture(DisplayPicture::Thumbnail);
    if (!thumbnail)
        return;
    CartoonWinX::FitToImage(mArea, thumbnail->Width(), thumbnail->Height());
    const POINT corner = PlacePicture(mArea, thumbnail->Width(), thumbnail->Height());
    thumbnail->DrawAt(dc, corner.x, corner.y);
    // MoveMarquee passes Placing::No, having already clamped the marquee itself.
    if (placing == Placing::Yes) {
        if (Unplaced(mMarquee))
            PlaceMarquee();
        KeepMarqueeInside();
    }
    DrawMarquee(dc);
}

// With a filter rectangle 1000 wide at left 100 and an area 250 wide at left 10, a region at left
// 300 lies 200 inside the filter, which maps to 50 in the area and puts the marquee at 60. Only
// the mapped corner is used; the size comes from gMarqueeRect, so rounding can't change it.
void ImageWindow::PlaceMarquee()
{
    RunState& run = Run();
    // The region, with the size of the first one, mapped from the filter
    // rectangle (taken at its own corner) into the drawing area.
    QDRect region = run.gPreviewRegion;
    region.right = static_cast<std::int16_t>(region.left + rects::Width(run.gRememberedRegion));
    region.bottom = static_cast<std::int16_t>(region.top + rects::Height(run.gRememberedRegion));
    const QDRect filter = FilterArea();
    QDRect mapped = rects::RelativeTo(region, filter);
    rects::MapRect(mapped, rects::SizedRect(rects::Width(filter), rects::Height(filter)), ToQD(mArea));
    mMarquee = RECT{mapped.left, mapped.top, mapped.left + rects::Width(run.gMarqueeRect),
                    mapped.top + rects::Height(run.gMarqueeRect)};
}

// Restores the size from gMarqueeRect, then pushes the marquee back in. In an area from 0 to 100,
// one 30 wide at left 90 would end at 120 and is moved to 70. One wider than the area stays at the
// left edge and sticks out on the right; the same goes for the height.
void ImageWindow::KeepMarqueeInside()
{
    RunState& run = Run();
    const int width = rects::Width(run.gMarqueeRect);
    const int height = rects::Height(run.gMarqueeRect);
    mMarquee.left = std::max<LONG>(mMarquee.left, mArea.left);
    mMarquee.top = std::max<LONG>(mMarquee.top, mArea.top);
    mMarquee.right = mMarquee.left + width;
    mMarquee.bottom = mMarquee.top + height;
    if (mMarquee.right > mArea.right) {
        mMarquee.left = std::max<LONG>(mArea.right - width, mArea.left);
        mMarquee.right = mMarquee.left + width;
    }
    if (mMarquee.bottom > mArea.bottom) {
        mMarquee.top = std::max<LONG>(mArea.bottom - height, mArea.top);
        mMarquee.bottom = mMarquee.top + height;
    }
}

void ImageWindow::DrawMarquee(HDC dc) const
{
    // Widening and shifting are done on a copy, so hit tests and HandOver keep the true marquee.
    RECT frame = mMarquee;
    if (Width(frame) < kNarrowestMarquee)
        frame.right = frame.left + kWidenedMarquee;
    if (Height(frame) < kNarrowestMarquee)
        frame.bottom = frame.top + kWidenedMarquee;
    if (frame.right > mArea.right)
        OffsetRect(&frame, mArea.right - frame.right, 0);
    if (frame.bottom > mArea.bottom)
        OffsetRect(&frame, 0, mArea.bottom - frame.bottom);
    // The hollow brush keeps Rectangle from filling over the picture. A black frame with a white
    // one inside it shows on light and dark images alike.
    ui::SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
    {
        ui::SelectedObject pen(dc, GetStockObject(BLACK_PEN));
        Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    }
    ui::SelectedObject pen(dc, GetStockObject(WHITE_PEN));
    Rectangle(dc, frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
}

// PtInRect leaves out the right and bottom edges. The test uses the true marquee, not the widened
// frame that DrawMarquee may show.
bool ImageWindow::InMovableMarquee(POINT point) const
{
    RunState& run = Run();
    return run.gImageDisplay == ImageDisplay::WholeImage && !run.gMarqueeLocked && PtInRect(&mMarquee, point);
}

void ImageWindow::UpdateCursor(POINT point) const
{
    SetCursor(InMovableMarquee(point) ? mOpenHand : LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
}

void ImageWindow::OnLButtonDown(POINT point)
{
    // When the region itself is shown there is no marquee to drag, so a press asks for a quick
    // preview instead.
    if (Run().gImageDisplay == ImageDisplay::PreviewRegion) {
        QuickPreview();
        if (mPreview)
            mPreview->Repaint();
        return;
    }
    if (!InMovableMarquee(point))
        return;
    SetCursor(mClosedHand);
    // Capture brings the moves and the release here even when the pointer leaves the window, so a
    // drag can end outside it.
    SetCapture(GetHandle());
    mLastPoint = point;
    mGrabOffset = POINT{point.x - mMarquee.left, point.y - mMarquee.top};
    mDragging = true;
}

// The grab offset keeps the marquee under the pointer: pressed at x 50 on a marquee at left 40,
// the offset is 10, and a move to 65 puts the left side at 55. The window is redrawn at once
// through its own DC instead of waiting for a paint message.
void ImageWindow::MoveMarquee(POINT point)
{
    const int width = Width(mMarquee);
    const int height = Height(mMarquee);
    mMarquee = RECT{point.x - mGrabOffset.x, point.y - mGrabOffset.y, point.x - mGrabOffset.x + width,
                    point.y - mGrabOffset.y + height};
    KeepMarqueeInside();
    if (HWND window = GetHandle()) {
        ui::WindowDC dc(window);
        PaintPicture(dc.Get(), Placing::No);
    }
    mLastPoint = point;
}

void ImageWindow::OnMouseMove(POINT point)
{
    if (!mDragging) {
        UpdateCursor(point);
        return;
    }
    // Windows can send a mouse move without any movement; such a message would cost a redraw and a
    // new request.
    if (point.x == mLastPoint.x && point.y == mLastPoint.y)
        return;
    MoveMarquee(point);
    HandOver(Live::Yes);
}

void ImageWindow::OnLButtonUp(POINT point)
{
    if (mDragging) {
        if (point.x != mLastPoint.x || point.y != mLastPoint.y)
            MoveMarquee(point);
        // Runs even if the pointer has not moved, so a plain click on the marquee also asks for
        // the preview.
        HandOver(Live::No);
    }
    if (GetCapture() == GetHandle())
        ReleaseCapture();
    mDragging = false;
    UpdateCursor(point);
}

// A part reaching past the thumbnail is shifted back, by no more than its own offset, so it can't
// start below 0. With a thumbnail 200 wide, a part from 180 to 230 becomes 150 to 200, while one
// from 10 to 230 moves by 10 and still ends at 220.
RECT ImageWindow::MarqueeInThumbnail() const
{
    RunState& run = Run();
    const int width = Width(mMarquee);
    const int height = Height(mMarquee);
    RECT part{std::max<LONG>(mMarquee.left - mArea.left, 0), std::max<LONG>(mMarquee.top - mArea.top, 0), 0, 0};
    part.right = part.left + width;
    part.bottom = part.top + height;
    const int thumbnailWidth = WorldWidth(run.gThumbnail);
    const int thumbnailHeight = WorldHeight(run.gThumbnail);
    if (part.right > thumbnailWidth)
        OffsetRect(&part, -std::min<LONG>(part.right - thumbnailWidth, part.left), 0);
    if (part.bottom > thumbnailHeight)
        OffsetRect(&part, 0, -std::min<LONG>(part.bottom - thumbnailHeight, part.top));
    return part;
}

void ImageWindow::HandOver(Live live)
{
    RunState& run = Run();
    const RECT part = MarqueeInThumbnail();
    // Without automatic preview, a move gives just a rough picture and leaves gPreviewRegion and
    // gUserAction alone; the release makes the real request.
    if (!run.gAutoPreview && live == Live::Yes) {
        // Until the release, the preview shows the thumbnail's part stretched.
        if (mPreview && mPreview->GetHandle() && run.gThumbnail && run.gThumbnail->dib) {
            ui::WindowDC dc(mPreview->GetHandle());
            StretchDib(dc.Get(), mPreview->ClientRect(), part, run.gThumbnail->dib, SRCCOPY);
        }
        return;
    }
    QDRect region = ToQD(part);
    // The reverse of PlaceMarquee: an offset of 50 in an area 250 wide becomes 200 in a filter
    // rectangle 1000 wide, or 300 with its left side at 100. The size is then taken from
    // gRememberedRegion, since scaling up a few pixels would make it vary.
    rects::MapRect(region, rects::SizedRect(Width(mArea), Height(mArea)), FilterArea());
    region.right = static_cast<std::int16_t>(region.left + rects::Width(run.gRememberedRegion));
    region.bottom = static_cast<std::int16_t>(region.top + rects::Height(run.gRememberedRegion));
    run.gPreviewRegion = region;
    run.gUserAction = kActionGetPreview;
    if (mPreview) {
        mPreview->SetShowingAfter(run.gAutoPreview);
        mPreview->Repaint();
    }
}
