/*
 * Shows the overview picture with a draggable marker and reports its position to the center point
 * window. Press starts a drag, Move follows it and Release ends it; each accepts picker or window
 * coordinates, since the parent holds the mouse capture. Two positions are kept: mMarker is the
 * current one, and mDrawnMarker is the one last painted, which has to be erased. Painting goes
 * through an offscreen bitmap.
 */
#include "editor/win32/PointPicker.h"

#include "bitmaps/dib/win32/DibDrawing.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "editor/win32/CenterPointWin.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/CurrentPort.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

// The marker's box reaches this far from its centre; its redraw one more.
constexpr int kMarkerReach = 6;
constexpr int kMarkerRedrawReach = kMarkerReach + 1;
// Around the picture, the picker shows the panel's dark ground.
constexpr COLORREF kPickerGround = RGB(24, 26, 31);

std::int32_t WorldSide(const GraphicsPort* world, bool across)
{
    if (!world)
        return 0;
    return across ? world->bounds.right - world->bounds.left : world->bounds.bottom - world->bounds.top;
}

// QDRect takes top and left before bottom and right. With left at 94, an inset of 1 spans 95 to
// 105 and an inset of 3 spans 97 to 103, so the ovals share a centre.
QDRect Inset(int left, int top, int inset)
{
    const int side = 2 * kMarkerReach;
    return QDRect{static_cast<std::int16_t>(top + inset), static_cast<std::int16_t>(left + inset),
                  static_cast<std::int16_t>(top + side - inset), static_cast<std::int16_t>(left + side - inset)};
}

}  // namespace

PointPicker::PointPicker(HINSTANCE instance, CenterPointWin& window, const RECT& rect)
    : CartoonWinX(instance, window.GetHandle(), rect, window.GetWindowList(), &window), mWindow(window)
{
}

bool PointPicker::Create()
{
    if (!CartoonWinX::Create())
        return false;
    const RECT client = ClientRect();
    GraphicsPort* overview = Thumbnail();
    mPicture = PictureInPicker(client.right, client.bottom, WorldSide(overview, true), WorldSide(overview, false));
    // The marker starts in the middle of the picker. The window calls SetMarker to place it
    // elsewhere.
    mMarker = MarkerPoint{client.right / 2, client.bottom / 2};
    mDrawnMarker = mMarker;
    return true;
}

void PointPicker::Paint(HDC dc, const RECT*)
{
    const RECT client = ClientRect();
    // Everything is composed here and copied once at the end, so the screen never shows the ground
    // without the picture and marker.
    Offscreen offscreen(client.right, client.bottom, 0, dc);
    HDC picture = offscreen.GetDC();
    {
        ui::OwnedBrush ground(CreateSolidBrush(kPickerGround));
        FillRect(picture, &client, ground.Get());
    }
    GraphicsPort* overview = Thumbnail();
    if (overview && overview->dib) {
        const RECT whole{0, 0, WorldSide(overview, true), WorldSide(overview, false)};
        // The picture bounds include their last pixel, while a RECT excludes its right and bottom
        // edges, hence the added one.
        const RECT into{mPicture.left, mPicture.top, mPicture.right + 1, mPicture.bottom + 1};
        SetStretchBltMode(picture, HALFTONE);
        StretchDib(picture, into, whole, overview->dib, SRCCOPY);
    }
    DrawMarker(picture, mMarker);
    // Recorded at painting time, so Release knows which place on screen to erase.
    mDrawnMarker = mMarker;
    offscreen.CopyTo(dc, client, client);
}

void PointPicker::DrawMarker(HDC dc, const MarkerPoint& marker)
{
    const int left = marker.x - kMarkerReach;
    const int top = marker.y - kMarkerReach;
    {
        // The inner block ends the selection before the pen is deleted, since GDI must not delete
        // a selected pen.
        ui::OwnedPen white(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
        ui::SelectedObject selected(dc, white.Get());
        // A cross with an open centre.
        MoveToEx(dc, left + 6, top, nullptr);
        // LineTo leaves out its end point. For a marker at (100, 100) this arm covers y 94 to 98
        // and the lower one 106 to 102, leaving 99 to 101 open.
        LineTo(dc, left + 6, top + 5);
        MoveToEx(dc, left, top + 6, nullptr);
        LineTo(dc, left + 5, top + 6);
        MoveToEx(dc, left + 12, top + 6, nullptr);
        LineTo(dc, left + 7, top + 6);
        MoveToEx(dc, left + 6, top + 12, nullptr);
        LineTo(dc, left + 6, top + 7);
    }
    // The oval calls take no device context and draw into the one set here. It is reset to null
    // below because this one belongs to the caller.
    SetPortDC(dc);
    ForeColor(kWhiteColor);
    FrameOval(Inset(left, top, 1));
    FrameOval(Inset(left, top, 3));
    // A black ring between two white ones keeps the marker visible on light and dark pictures.
    ForeColor(kBlackColor);
    FrameOval(Inset(left, top, 2));
    SetPortDC(nullptr);
}

POINT PointPicker::InPicker(POINT point, PointSpace space) const
{
    // With the picker at (20, 30) in its window, the window point (50, 70) becomes (30, 40).
    if (space == PointSpace::Window)
        return POINT{point.x - GetRect().left, point.y - GetRect().top};
    return point;
}

MarkerPoint PointPicker::Clamped(POINT point)
{
    const RECT client = ClientRect();
    const MarkerPoint clamped = ClampMarker(MarkerPoint{point.x, point.y}, client.right, client.bottom);
    // The cursor moves only when clamping changed the point. SetMarker comes through here too, so
    // an out-of-range position set from code also moves it.
    if ((clamped.x != point.x || clamped.y != point.y) && GetHandle()) {
        POINT screen{clamped.x, clamped.y};
        ClientToScreen(GetHandle(), &screen);
        SetCursorPos(screen.x, screen.y);
    }
    return clamped;
}

void PointPicker::InvalidateMarker(const MarkerPoint& marker)
{
    if (!GetHandle())
        return;
    // A marker at x 50 gives 43 to 58 with the right edge excluded, fifteen pixels in all.
    const RECT box{marker.x - kMarkerRedrawReach, marker.y - kMarkerRedrawReach, marker.x + kMarkerRedrawReach + 1,
                   marker.y + kMarkerRedrawReach + 1};
    InvalidateRect(GetHandle(), &box, TRUE);
}

int PointPicker::Press(POINT point, PointSpace space)
{
    const POINT local = InPicker(point, space);
    const RECT client = ClientRect();
    if (!PtInRect(&client, local))
        return 0;
    mPressed = true;
    const auto instance = reinterpret_cast<HINSTANCE>(SendCommand(kAppGroup, cGetInstance));
    SetCursor(LoadCursorA(instance, MAKEINTRESOURCEA(kDragCursor)));
    mMarker = MarkerPoint{local.x, local.y};
    mWindow.UpdateReadouts();
    return 1;
}

int PointPicker::Move(POINT point, PointSpace space)
{
    if (!mPressed)
        return 0;
    // Nothing is invalidated here, so the marker on screen stays at mDrawnMarker during the drag.
    mMarker = Clamped(InPicker(point, space));
    mWindow.UpdateReadouts();
    return 1;
}

int PointPicker::Release(POINT point, PointSpace space)
{
    if (!mPressed)
        return 0;
    // Both old places are marked before mMarker is overwritten; the one in mDrawnMarker is what is
    // still visible.
    InvalidateMarker(mMarker);
    InvalidateMarker(mDrawnMarker);
    mMarker = Clamped(InPicker(point, space));
    mPressed = false;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
    InvalidateMarker(mMarker);
    mWindow.UpdateReadouts();
    return 1;
}

int PointPicker::MouseDown(POINT point)
{
    // The window holds the mouse from the press on and offers the drag back
    // in its own coordinates.
    if (HWND window = mWindow.GetHandle())
        SetCapture(window);
    return Press(point, PointSpace::Picker);
}

int PointPicker::MouseMove(POINT point)
{
    return Move(point, PointSpace::Picker);
}

int PointPicker::MouseUp(POINT point)
{
    return Release(point, PointSpace::Picker);
}

void PointPicker::SetMarker(const MarkerPoint& marker)
{
    // Called before and after the assignment, so that the old place is erased and the new one
    // drawn.
    InvalidateMarker(mMarker);
    mMarker = Clamped(POINT{marker.x, marker.y});
    InvalidateMarker(mMarker);
    mWindow.UpdateReadouts();
}
