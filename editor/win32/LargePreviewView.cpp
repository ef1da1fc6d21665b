/*
 * Paints one borrowed picture, or a status line when there is none. Show stores what to draw and
 * repaints; Paint then asks PictureRect for the place, fills only what lies around it and draws
 * the pixels unscaled or stretched. As Paint reads the pixels anew each time, the picture must
 * stay alive until another call of Show replaces it.
 */
#include "editor/win32/LargePreviewView.h"

#include "bitmaps/dib/win32/GdiOwners.h"
#include "host/run/LargePreviewPainting.h"

#include <algorithm>

namespace {

constexpr int kStatusFontHeight = 15;

}  // namespace

void LargePreviewView::Show(const LargePreviewPicture* picture, LargePreviewScale scale, const std::string& status)
{
    // A picture without pixels counts as none, so the rest of the class needs only the null test.
    mPicture = picture && !picture->pixels.empty() ? picture : nullptr;
    mScale = scale;
    mStatus = status;
    // The background need not be erased, as Paint covers the surround itself.
    Repaint(Background::Kept);
}

RECT LargePreviewView::PictureRect() const
{
    if (!mPicture)
        return RECT{0, 0, 0, 0};
    const RECT client = ClientRect();
    int width = mPicture->Width();
    int height = mPicture->Height();
    if (mScale == LargePreviewScale::Fitted && width > 0 && height > 0) {
        // The largest size of the picture's proportions that fits; never
        // larger than the picture itself.
        const double factor = std::min({1.0, static_cast<double>(client.right) / width,
                                        static_cast<double>(client.bottom) / height});
        // At least one pixel each way, even for a very thin picture or an empty window.
        width = std::max(1, static_cast<int>(width * factor));
        height = std::max(1, static_cast<int>(height * factor));
    }
    const POINT corner = PlacePicture(client, width, height);
    return RECT{corner.x, corner.y, corner.x + width, corner.y + height};
}

void LargePreviewView::Paint(HDC dc)
{
    const RECT client = ClientRect();
    const RECT at = PictureRect();
    // The surround in four strips, so that the picture is drawn once.
    ui::OwnedBrush surround(CreateSolidBrush(kSurround));
    // Without a picture the rectangle is all zeros, and the second strip alone covers the window.
    // Strips with no extent are skipped below, as when the picture fills the window.
    const RECT strips[] = {{0, 0, client.right, at.top},
                           {0, at.bottom, client.right, client.bottom},
                           {0, at.top, at.left, at.bottom},
                           {at.right, at.top, client.right, at.bottom}};
    for (const RECT& strip : strips)
        if (strip.right > strip.left && strip.bottom > strip.top)
            FillRect(dc, &strip, surround.Get());
    if (!mPicture) {
        PaintStatus(dc, client);
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = mPicture->Width();
    info.bmiHeader.biHeight = -mPicture->Height();  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // This call copies without scaling, so the HALFTONE mode below cannot affect it.
    if (mScale == LargePreviewScale::ActualSize) {
        // Pixel for pixel: the painting exactly as Apply leaves it.
        SetDIBitsToDevice(dc, at.left, at.top, static_cast<DWORD>(mPicture->Width()),
                          static_cast<DWORD>(mPicture->Height()), 0, 0, 0, static_cast<UINT>(mPicture->Height()),
                          mPicture->pixels.data(), &info, DIB_RGB_COLORS);
        return;
    }
    const int previousMode = SetStretchBltMode(dc, HALFTONE);
    // HALFTONE requires the brush origin to be set again after the mode, or the brush pattern can
    // be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, 0, 0, mPicture->Width(),
                  mPicture->Height(), mPicture->pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
}

void LargePreviewView::PaintStatus(HDC dc, const RECT& client)
{
    if (mStatus.empty())
        return;
    // The negative height asks for characters 15 units high, not a line cell. The font is declared
    // before its selection, so it is deselected before it is deleted.
    ui::OwnedFont font(CreateFontA(-kStatusFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, "Arial"));
    const ui::SelectedObject selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kStatusText);
    RECT text = client;
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as it is.
    DrawTextA(dc, mStatus.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void LargePreviewView::OnLButtonDown(POINT)
{
    // An empty std::function would throw when called, so a press does nothing until OnPress has
    // set one.
    if (mPress)
        mPress();
}
