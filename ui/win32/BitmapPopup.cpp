/*
 * Lets the user pick by dragging: TrackStart opens a popup over the control, the popup's mouse
 * messages come back through StackWindow to TrackMove and TrackEnd, and TrackEnd commits or
 * restores the index. During the drag the stored value itself follows the mouse, while mSavedIndex
 * holds what to go back to. The popup's contents are first drawn into mOffscreen and then copied
 * by CopyToPopup. That offscreen is made by the first Draw after opening and dropped in TrackEnd,
 * so Highlight and Unhighlight have an effect only between the two.
 */
#include "ui/win32/BitmapPopup.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "ui/win32/DialogWindowX.h"
#include "ui/win32/DrawContext.h"
#include "bitmaps/dib/win32/GdiOwners.h"

#include <climits>

namespace {

constexpr COLORREF kHighlightColor = RGB(255, 0, 0);
constexpr COLORREF kStackBackground = RGB(0, 0, 0);
constexpr const char* kNameFace = "Arial";
constexpr int kNameSize = 10;
constexpr int kNameLeft = 4;
constexpr int kNameTop = 2;
constexpr COLORREF kNameColor = RGB(0, 0, 0);
constexpr int kNoPicture = -1;
// Ends the window's tracking of the control at a point no control holds, so
// that the window hears of the choice once, from TrackEnd.
constexpr POINT kOutsideEveryControl{INT_MIN / 2, INT_MIN / 2};

constexpr CustomWindowClass kStackClass{BitmapPopup::kPopupClassName, NULL_BRUSH, ClassCursor::Arrow,
                                       MouseDefault::Kept};

}  // namespace

BitmapPopup::BitmapPopup(HWND parent, const RECT& bounds, int id)
    : WindowlessControl(parent, bounds, id, kBitmapPopupKind)
{
}

BitmapPopup::~BitmapPopup()
{
    // The stack window refers back to this control, so its window must be gone before the members
    // are destroyed.
    ClosePopup();
}

void BitmapPopup::AddItem(int resourceId, const char* name)
{
    ui::WindowDC dc(GetParentWindow());
    AddPicture(std::make_unique<Dib>(GetInstance(), resourceId, dc.Get()), name);
}

void BitmapPopup::AddPicture(std::unique_ptr<Dib> picture, const char* name)
{
    // A null picture becomes an empty Dib, so the loops over mPictures can dereference every
    // entry.
    mPictures.push_back(picture ? std::move(picture) : std::make_unique<Dib>());
    if (name) {
        mHasNames = true;
        // Pads with empty names for earlier unnamed pictures, so that a name has the index of its
        // picture: if the third picture is the first with a name, the size becomes 2 and the name
        // lands at index 2.
        mNames.resize(mPictures.size() - 1);
        mNames.emplace_back(name);
    }
}

int BitmapPopup::PictureTop(int index) const
{
    int top = 0;
    for (int i = 0; i < index && i < ItemCount(); ++i)
        top += mPictures[static_cast<std::size_t>(i)]->Height();
    return top;
}

int BitmapPopup::StackWidth() const
{
    int width = 0;
    for (const auto& picture : mPictures)
        width = picture->Width() > width ? picture->Width() : width;
    return width;
}

int BitmapPopup::StackHeight() const
{
    return PictureTop(ItemCount());
}

int BitmapPopup::CurrentIndex()
{
    const ControlValue value = GetValue();
    // A value outside the list reads as kNoPicture, including the -1 that TrackMove stores while
    // the mouse is outside the popup.
    return value >= 0 && value < ItemCount() ? static_cast<int>(value) : kNoPicture;
}

int BitmapPopup::Draw(HDC dc, const RECT* updateRect)
{
    if (updateRect && !WindowlessControl::Draw(dc, updateRect))
        return 0;
    if (!mOpen) {
        DrawContext context(dc, GetParentWindow());
        DrawClosed(context.Get());
        return 1;
    }
    const int width = StackWidth();
    const int height = StackHeight();
    if (!mOffscreen)
        DrawStack(width, height);
    if (!PopupWindow()) {
        // Moves the popup up by the pictures above the current one: with heights 20, 30 and 25 and
        // index 2 the offset is 50. Without a current picture the first one lies over the control.
        const int offset = PictureTop(CurrentIndex() < 0 ? 0 : CurrentIndex());
        const RECT& bounds = Bounds();
        mPopupRect = RECT{bounds.left, bounds.top - offset, bounds.left + width, bounds.top - offset + height};
        OpenPopup(mPopupRect);
        // From here on the rectangle is tested against mouse points, which arrive in the popup's
        // own coordinates.
        mPopupRect = RECT{0, 0, width, height};
    }
    CopyToPopup();
    return 1;
}

void BitmapPopup::DrawClosed(HDC dc)
{
    const int current = CurrentIndex();
    if (!dc || current == kNoPicture)
        return;
    const RECT& bounds = Bounds();
    if (mHasNames) {
        // mNames ends at the last named picture, so an unnamed one added after it has no entry to
        // read.
        if (static_cast<std::size_t>(current) >= mNames.size())
            return;
        if (!mNameFont.Get())
            mNameFont.Create(kNameFace, kNameSize, kFontRegular);
        DrawContext context(dc);
        context.DrawText(mNames[static_cast<std::size_t>(current)].c_str(),
                         POINT{bounds.left + kNameLeft, bounds.top + kNameTop}, &mNameFont, kNameColor);
        return;
    }
    mPictures[static_cast<std::size_t>(current)]->DrawAt(dc, bounds.left, bounds.top);
}

void BitmapPopup::DrawStack(int width, int height)
{
    ui::WindowDC screen(GetParentWindow());
    mOffscreen = std::make_unique<Offscreen>(width, height, 8, screen.Get());
    int top = 0;
    for (const auto& picture : mPictures) {
        picture->DrawAt(mOffscreen->GetDC(), 0, top);
        top += picture->Height();
    }
}

void BitmapPopup::CopyToPopup()
{
    if (!PopupWindow() || !mOffscreen)
        return;
    ui::WindowDC dc(PopupWindow());
    const RECT whole{0, 0, mOffscreen->Width(), mOffscreen->Height()};
    mOffscreen->CopyTo(dc.Get(), whole, whole);
}

void BitmapPopup::OpenPopup(const RECT& parentRect)
{
    if (mStackWindow.CreatePopup(GetInstance(), kStackClass, parentRect, GetParentWindow()))
        ShowWindow(PopupWindow(), SW_SHOWNA);
}

void BitmapPopup::ClosePopup()
{
    HWND popup = mStackWindow.Release();
    if (!popup)
        return;
    // SendMessageA returns only after WM_CLOSE has been handled; the class can be unregistered
    // only when no window of it is left, hence this order.
    SendMessageA(popup, WM_CLOSE, 0, 0);
    UnregisterClassA(kPopupClassName, GetInstance());
}

void BitmapPopup::Highlight(int index)
{
    if (!mOffscreen || index < 0 || index >= ItemCount())
        return;
    const int top = PictureTop(index);
    const RECT band{0, top, mOffscreen->Width(), top + mPictures[static_cast<std::size_t>(index)]->Height()};
    ui::OwnedBrush red(CreateSolidBrush(kHighlightColor));
    // The frame goes into the offscreen, not straight to the window, so a repaint through OnPaint
    // keeps it.
    FrameRect(mOffscreen->GetDC(), &band, red.Get());
    CopyToPopup();
}

void BitmapPopup::Unhighlight(int index)
{
    if (!mOffscreen || index < 0 || index >= ItemCount())
        return;
    const int top = PictureTop(index);
    const RECT band{0, top, mOffscreen->Width(), top + mPictures[static_cast<std::size_t>(index)]->Height()};
    ui::OwnedBrush background(CreateSolidBrush(kStackBackground));
    // The band is as wide as the widest picture. Clearing it first removes the part of the red
    // frame that lies to the right of a narrower picture.
    FillRect(mOffscreen->GetDC(), &band, background.Get());
    mPictures[static_cast<std::size_t>(index)]->DrawAt(mOffscreen->GetDC(), 0, top);
    CopyToPopup();
}

void BitmapPopup::TrackStart(POINT)
{
    // Saves the stored number rather than CurrentIndex, so that a cancelled pick brings back even
    // a value outside the list.
    mSavedIndex = static_cast<int>(GetValue());
    mOpen = true;
    // With mOpen set, this draws the stack and opens the popup; the capture and Highlight below
    // depend on both.
    Draw(nullptr, nullptr);
    ReleaseCapture();
    if (PopupWindow())
        SetCapture(PopupWindow());
    Highlight(CurrentIndex());
}

void BitmapPopup::TrackMove(POINT point, bool)
{
    if (!mOpen)
        return;
    const int current = CurrentIndex();
    if (!PtInRect(&mPopupRect, point)) {
        // Further moves outside find kNoPicture as the current index, which Unhighlight ignores.
        Unhighlight(current);
        StoreValue(kNoPicture);
        return;
    }
    int top = 0;
    for (int index = 0; index < ItemCount(); ++index) {
        const int bottom = top + mPictures[static_cast<std::size_t>(index)]->Height();
        // Bands exclude their bottom: with heights 20 and 30, y = 20 belongs to index 1.
        if (point.y >= top && point.y < bottom) {
            if (index != current) {
                Unhighlight(current);
                StoreValue(index);
                Highlight(index);
            }
            return;
        }
        top = bottom;
    }
}

void BitmapPopup::TrackEnd(POINT point, bool)
{
    // The call to the window's OnLButtonUp below may lead back here; the flag stops a second pass.
    if (mEnding)
        return;
    mEnding = true;
    // Must be cleared before SetValue, whose redraw would otherwise take the open path in Draw and
    // bring the popup back.
    mOpen = false;
    if (GetParentWindow())
        InvalidateRect(GetParentWindow(), &Bounds(), TRUE);
    ReleaseCapture();
    if (PopupWindow()) {
        ClosePopup();
        const int current = CurrentIndex();
        // TrackMove has already stored the index; SetValue adds the redraw and the notification.
        // Having started at 1, a release on 2 notifies, while a release on 1 or outside silently
        // stores 1 again.
        if (PtInRect(&mPopupRect, point) && current != kNoPicture && current != mSavedIndex)
            SetValue(current, Redraw::Yes, Notify::Yes);
        else
            StoreValue(mSavedIndex);
    }
    mOffscreen.reset();
    if (DialogWindowX* window = OwningWindow())
        window->OnLButtonUp(kOutsideEveryControl, 0);
    mEnding = false;
}

void BitmapPopup::StackWindow::OnPaint(HDC, const RECT&)
{
    // Keep the stack on the screen when the system asks for it.
    mControl.CopyToPopup();
}

void BitmapPopup::StackWindow::OnMouseMove(POINT point)
{
    mControl.TrackMove(point, false);
}

void BitmapPopup::StackWindow::OnLButtonUp(POINT point)
{
    // Closes the popup window: the procedure touches it no more.
    mControl.TrackEnd(point, false);
}
