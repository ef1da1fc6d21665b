/*
 * Plays mouse and keyboard input into panel controls at places read from the controls themselves,
 * and captures or compares the pictures they show. Each input helper pumps messages before it
 * returns, so the caller can check the result at once. Mouse points are client coordinates of the
 * window passed in, while popups and colour patches are placed in screen coordinates. ColorPatch
 * owns both a window and the brush its window procedure paints with.
 */
#include "tests/win32/panels/PanelInput.h"

#include "bitmaps/dib/LockedBlock.h"
#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "tests/support/win32/ScriptedInput.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/CartoonWinX.h"
#include "ui/win32/NumericField.h"
#include "ui/win32/ValueSlider.h"

#include <cstring>

namespace paneltest {

void ChooseItem(HWND window, BitmapPopup& menu, int index)
{
    const RECT& bounds = menu.Bounds();
    scripted::Press(window, POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
    RECT popup{};
    GetWindowRect(menu.PopupWindow(), &popup);
    // Rows count as equally high. A popup 180 pixels high with 9 items has rows of 20, so index 8
    // aims at 160 + 10 = 170 below its top. An empty menu divides by 1 instead of 0.
    const int itemHeight = (popup.bottom - popup.top) / (menu.ItemCount() > 0 ? menu.ItemCount() : 1);
    POINT target{(popup.left + popup.right) / 2, popup.top + itemHeight * index + itemHeight / 2};
    // The popup's rectangle is in screen coordinates, but the move and release below need the
    // client coordinates of the window that was pressed.
    ScreenToClient(window, &target);
    scripted::MoveTo(window, target);
    scripted::Release(window, target);
    scripted::Pump();
}

void TypeInto(NumericField& field, const std::string& text)
{
    field.Focus();
    field.SelectAll();
    scripted::TypeText(text, field.GetHandle());
    scripted::Pump();
}

void DragThumbTo(HWND window, ValueSlider& slider, int x)
{
    const RECT thumb = slider.ThumbRect();
    const int y = (thumb.top + thumb.bottom) / 2;
    const int startX = (thumb.left + thumb.right) / 2;
    scripted::Press(window, POINT{startX, y});
    // The loop stops short of x and the move after it lands exactly there: from 50 to 61 the
    // pointer visits 50, 54, 58 and then 61.
    const int step = x < startX ? -4 : 4;
    for (int at = startX; (step < 0 ? at > x : at < x); at += step)
        scripted::MoveTo(window, POINT{at, y});
    scripted::MoveTo(window, POINT{x, y});
    scripted::Release(window, POINT{x, y});
    scripted::Pump();
}

namespace {

LRESULT CALLBACK PatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 reinterpret_cast<HBRUSH>(GetWindowLongPtrA(window, GWLP_USERDATA)));
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ColorPatch::ColorPatch(const RECT& screenRect, COLORREF color) : mBrush(CreateSolidBrush(color))
{
    // The static local registers the class once per process, however many patches are made,
    // because registering the same name twice fails.
    static const ATOM registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &PatchProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CorvelleTestColorPatch";
        return RegisterClassA(&windowClass);
    }();
    (void)registered;
    mWindow = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "CorvelleTestColorPatch", "", WS_POPUP,
                              screenRect.left, screenRect.top, screenRect.right - screenRect.left,
                              screenRect.bottom - screenRect.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
    // The window is created hidden and gets its brush before it is shown, so the first visible
    // erase already finds the colour.
    SetWindowLongPtrA(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mBrush));
    ShowWindow(mWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(mWindow);
    scripted::Pump();
}

ColorPatch::~ColorPatch()
{
    // The window goes first, since its procedure may still paint with the brush.
    DestroyWindow(mWindow);
    DeleteObject(mBrush);
    scripted::Pump();
}

bool ShowsPicture(BitmapButton& button, int resourceId)
{
    Dib* shown = button.GetStateImage(0);
    HDC screen = GetDC(nullptr);
    Dib expected(GetModuleHandleA(nullptr), resourceId, screen);
    ReleaseDC(nullptr, screen);
    if (!shown || !shown->HasPicture() || !expected.HasPicture())
        return false;
    // The comparison is byte for byte over the whole block, so a picture of another size or pixel
    // layout counts as different.
    LockedBlock a(shown->GetBlock());
    LockedBlock b(expected.GetBlock());
    return a.Size() == b.Size() && a.Data() && b.Data() && std::memcmp(a.Data(), b.Data(), a.Size()) == 0;
}

screenshot::Image Pixels(HWND window)
{
    // Drawing reaches the screen once the window's surface is flushed.
    GdiFlush();
    scripted::PumpFor(120);
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    return screenshot::CaptureScreen(
        RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom});
}

screenshot::Image DrawnPixels(CartoonWinX& illustration)
{
    Offscreen* offscreen = illustration.GetOffscreen();
    if (!offscreen)
        return screenshot::Image{};
    const RECT whole{0, 0, offscreen->Width(), offscreen->Height()};
    return screenshot::CaptureFrom(offscreen->GetDC(), whole, whole);
}

bool SamePixels(const screenshot::Image& a, const screenshot::Image& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

}  // namespace paneltest
