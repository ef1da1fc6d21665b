/*
 * Draws a button from one picture per state and turns mouse tracking into state changes. Both
 * constructors fill mImages and then size the bounds; Draw asks GetStateImage for the picture of
 * the state held by WindowlessControl. TrackStart, TrackMove and TrackEnd switch between pressed
 * and up while the mouse is held, and a release inside also goes through SetValue.
 */
#include "ui/win32/BitmapButton.h"

#include "bitmaps/dib/win32/Dib.h"
#include "ui/win32/DrawContext.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

constexpr int kUpState = 0;
constexpr int kPressedState = 1;

}  // namespace

BitmapButton::BitmapButton(HWND parent, const RECT& bounds, int id, const ButtonImages& images)
    : WindowlessControl(parent, bounds, id, kBitmapButtonKind)
{
    const int ids[kButtonStateCount] = {images.up, images.down, images.offPressed, images.onPressed,
                                        images.disabled};
    ui::WindowDC dc(parent);
    for (int state = 0; state < kButtonStateCount; ++state) {
        if (ids[state] == 0)
            continue;
        auto image = std::make_unique<Dib>(GetInstance(), ids[state], dc.Get());
        if (!image->HasPicture())
            break;
        mImages[state] = std::move(image);
    }
    FitToFirstImage();
}

BitmapButton::BitmapButton(HWND parent, const RECT& bounds, int id,
                           std::array<std::unique_ptr<Dib>, kButtonStateCount> images)
    : WindowlessControl(parent, bounds, id, kBitmapButtonKind), mImages(std::move(images))
{
    FitToFirstImage();
}

BitmapButton::~BitmapButton() = default;

void BitmapButton::FitToFirstImage()
{
    RECT& bounds = MutableBounds();
    // With left 10, top 20 and a 30 by 15 picture, right becomes 40 and bottom 35. Without a
    // state-0 picture the bounds stay as given.
    if (bounds.right == 0 && bounds.bottom == 0 && mImages[0]) {
        bounds.right = bounds.left + mImages[0]->Width();
        bounds.bottom = bounds.top + mImages[0]->Height();
    }
}

int BitmapButton::Draw(HDC dc, const RECT* updateRect)
{
    // A null updateRect skips the base class's test and draws in any case.
    if (updateRect && !WindowlessControl::Draw(dc, updateRect))
        return 0;
    Dib* image = GetStateImage(GetState());
    if (!image)
        return 1;
    DrawContext context(dc, GetParentWindow());
    context.DrawDIB(image, Bounds());
    return 1;
}

ControlValue BitmapButton::GetValue()
{
    return GetState();
}

LRESULT BitmapButton::SetValue(ControlValue value, Redraw redraw, Notify notify)
{
    SetState(static_cast<int>(value), redraw);
    return WindowlessControl::SetValue(value, redraw, notify);
}

void BitmapButton::SetTransparentColor(COLORREF rgb, unsigned which)
{
    for (int state = 0; state < kButtonStateCount; ++state) {
        // A mask of 5 (binary 101) selects the pictures of states 0 and 2.
        if ((which & (1u << state)) && mImages[state])
            mImages[state]->SetTransparentColor(rgb);
    }
}

void BitmapButton::TrackStart(POINT)
{
    SetState(kPressedState, Redraw::Yes);
}

void BitmapButton::TrackMove(POINT, bool inside)
{
    SetState(inside ? kPressedState : kUpState, Redraw::Yes);
}

void BitmapButton::TrackEnd(POINT, bool inside)
{
    SetState(kUpState, Redraw::Yes);
    // SetState above was already told to redraw, so this passes Redraw::No; a release outside does
    // not reach SetValue.
    if (inside)
        SetValue(0, Redraw::No, Notify::No);
}

Dib* BitmapButton::GetStateImage(int state)
{
    if (state < 0 || state >= kButtonStateCount)
        return nullptr;
    return mImages[state].get();
}
