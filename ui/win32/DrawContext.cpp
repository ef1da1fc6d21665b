/*
 * Each constructor settles which device context to use and whether it must be released later, then
 * SelectDefaults swaps in the stock objects and remembers what they replaced. The drawing methods
 * work on that context with a brush or font selected just for the call, and draw nothing when no
 * context was obtained. The destructor undoes the selections first and gives an owned context back
 * last.
 */
#include "ui/win32/DrawContext.h"

#include "bitmaps/dib/win32/Dib.h"
#include "ui/win32/FontHandle.h"
#include "bitmaps/dib/win32/GdiOwners.h"

#include <cstring>

namespace {

// A FontHandle that holds no font, for example after a failed Create, gets the stock font just as
// a null pointer does.
HFONT FontOrDefault(const FontHandle* font)
{
    if (font && font->Get())
        return font->Get();
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

DrawContext::DrawContext(HDC dc) : mDC(dc)
{
    SelectDefaults();
}

DrawContext::DrawContext(HWND window) : mDC(GetDC(window)), mWindow(window), mOwnsDC(true)
{
    SelectDefaults();
}

DrawContext::DrawContext(HDC dc, HWND window)
    : mDC(dc ? dc : GetDC(window)), mWindow(window), mOwnsDC(dc == nullptr)
{
    SelectDefaults();
}

DrawContext::~DrawContext()
{
    // The earlier pen and brush go back in before the deletions below, because a GDI object must
    // not be deleted while it is selected. A null or zero saved value means there is nothing to
    // put back.
    if (mDC) {
        if (mPreviousPen)
            SelectObject(mDC, mPreviousPen);
        if (mPreviousBrush)
            SelectObject(mDC, mPreviousBrush);
        if (mPreviousRasterOp)
            SetROP2(mDC, mPreviousRasterOp);
    }
    if (mOwnPen)
        DeleteObject(mOwnPen);
    if (mOwnBrush)
        DeleteObject(mOwnBrush);
    if (mOwnsDC && mDC)
        ReleaseDC(mWindow, mDC);
}

void DrawContext::SelectDefaults()
{
    if (!mDC)
        return;
    mPreviousPen = SelectObject(mDC, GetStockObject(BLACK_PEN));
    mPreviousBrush = SelectObject(mDC, GetStockObject(WHITE_BRUSH));
    mPreviousRasterOp = SetROP2(mDC, R2_COPYPEN);
}

void DrawContext::FillRect(const RECT& rect, COLORREF color)
{
    ui::OwnedBrush brush(CreateSolidBrush(color));
    if (mDC && brush)
        ::FillRect(mDC, &rect, brush.Get());
}

void DrawContext::FrameRect(const RECT& rect, COLORREF color)
{
    ui::OwnedBrush brush(CreateSolidBrush(color));
    if (mDC && brush)
        ::FrameRect(mDC, &rect, brush.Get());
}

void DrawContext::DrawText(const char* text, POINT point, const FontHandle* font, COLORREF color)
{
    if (!mDC || !text)
        return;
    ui::SelectedObject selected(mDC, FontOrDefault(font));
    COLORREF previousColor = SetTextColor(mDC, color);
    int previousMode = SetBkMode(mDC, TRANSPARENT);
    TextOutA(mDC, point.x, point.y, text, static_cast<int>(std::strlen(text)));
    SetBkMode(mDC, previousMode);
    SetTextColor(mDC, previousColor);
}

void DrawContext::MeasureText(const char* text, const FontHandle* font, int* width, int* height)
{
    // Without a context or text the extent stays 0 by 0, so the caller's results are still
    // written.
    SIZE extent{};
    if (mDC && text) {
        ui::SelectedObject selected(mDC, FontOrDefault(font));
        GetTextExtentPoint32A(mDC, text, static_cast<int>(std::strlen(text)), &extent);
    }
    if (width)
        *width = extent.cx;
    if (height)
        *height = extent.cy;
}

void DrawContext::DrawDIB(Dib* dib, const RECT& rect)
{
    if (dib && mDC)
        dib->DrawIn(mDC, rect);
}
