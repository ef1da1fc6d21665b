/*
 * Pairs a memory device context with a bitmap, both made in Make and owned until destruction.
 * Pictures come in through DrawDIB or CopyFrom and leave through CopyTo, each of which does
 * nothing when a device context it needs is null.
 */
#include "bitmaps/dib/win32/Offscreen.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

// A reversed rectangle gives a negative width, and StretchBlt mirrors the picture when the source
// and destination signs differ.
int RectWidth(const RECT& rect)
{
    return rect.right - rect.left;
}

int RectHeight(const RECT& rect)
{
    return rect.bottom - rect.top;
}

}  // namespace

Offscreen::Offscreen(int width, int height, int, HDC referenceDC)
{
    Make(width, height, referenceDC);
}

Offscreen::Offscreen(Dib& dib, HDC referenceDC)
{
    // The context and bitmap must exist before DrawDIB, which skips drawing without a context.
    Make(dib.Width(), dib.Height(), referenceDC);
    RECT whole{0, 0, dib.Width(), dib.Height()};
    DrawDIB(&dib, whole);
}

Offscreen::~Offscreen()
{
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    if (mDC)
        DeleteDC(mDC);
    if (mBitmap)
        DeleteObject(mBitmap);
}

void Offscreen::Make(int width, int height, HDC referenceDC)
{
    // Without a reference the bitmap takes the screen's format (a memory
    // device context alone would give a monochrome one).
    ui::WindowDC screen(referenceDC ? nullptr : GetDesktopWindow());
    HDC reference = referenceDC ? referenceDC : screen.Get();
    // Negative sizes count as 0, for which CreateCompatibleBitmap gives a 1 by 1 monochrome
    // bitmap.
    mWidth = width > 0 ? width : 0;
    mHeight = height > 0 ? height : 0;
    mDC = CreateCompatibleDC(reference);
    mBitmap = CreateCompatibleBitmap(reference, mWidth, mHeight);
    if (mDC) {
        SetMapMode(mDC, GetMapMode(reference));
        if (mBitmap)
            SelectObject(mDC, mBitmap);
    }
}

void Offscreen::DrawDIB(Dib* dib, const RECT& rect)
{
    if (dib && mDC)
        dib->DrawIn(mDC, rect);
}

void Offscreen::CopyFrom(HDC source, const RECT& destinationRect, const RECT& sourceRect)
{
    if (!source || !mDC)
        return;
    StretchBlt(mDC, destinationRect.left, destinationRect.top, RectWidth(destinationRect),
               RectHeight(destinationRect), source, sourceRect.left, sourceRect.top, RectWidth(sourceRect),
               RectHeight(sourceRect), SRCCOPY);
}

BOOL Offscreen::CopyTo(HDC destination, const RECT& destinationRect, const RECT& sourceRect)
{
    if (!destination || !mDC)
        return FALSE;
    return StretchBlt(destination, destinationRect.left, destinationRect.top, RectWidth(destinationRect),
                      RectHeight(destinationRect), mDC, sourceRect.left, sourceRect.top, RectWidth(sourceRect),
                      RectHeight(sourceRect), SRCCOPY);
}
