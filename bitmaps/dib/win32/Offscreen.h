// A memory device context with its own device bitmap: flicker-free painting,
// the illustration backgrounds and the transparent drawing of a Dib. The
// bitmap has the format of the reference device context it was made for.
#pragma once

#include <windows.h>

class Dib;

class Offscreen {
public:
    // A width x height bitmap compatible with `referenceDC` (the screen's when
    // null) selected into a memory device context that takes the reference's
    // mapping mode. `depth` is not used: the bitmap has the reference's format.
    Offscreen(int width, int height, int depth, HDC referenceDC);
    // The same at the size of `dib`, with the picture drawn at (0, 0).
    Offscreen(Dib& dib, HDC referenceDC);
    virtual ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // Draws `dib` into the offscreen at `rect`; nothing when it is null.
    void DrawDIB(Dib* dib, const RECT& rect);
    // StretchBlt (SRCCOPY) from `source` into the offscreen; nothing when the
    // source is null.
    void CopyFrom(HDC source, const RECT& destinationRect, const RECT& sourceRect);
    // StretchBlt (SRCCOPY) from the offscreen into `destination`.
    BOOL CopyTo(HDC destination, const RECT& destinationRect, const RECT& sourceRect);

    HDC GetDC() const { return mDC; }
    HBITMAP GetBitmap() const { return mBitmap; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    void Make(int width, int height, HDC referenceDC);

    HDC mDC = nullptr;
    HBITMAP mBitmap = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};
