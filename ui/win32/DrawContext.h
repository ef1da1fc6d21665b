// A device-context wrapper for one drawing sequence: it selects the stock
// black pen, the stock white brush and the copy-pen raster operation for its
// lifetime and puts back what was selected before. Made from a window it takes
// the window's device context itself and releases it; made from a given
// device context it borrows that one.
#pragma once

#include <windows.h>

class Dib;
class FontHandle;

class DrawContext {
public:
    // Borrows `dc`.
    explicit DrawContext(HDC dc);
    // Takes the device context of `window` (GetDC) and releases it at the end.
    explicit DrawContext(HWND window);
    // Borrows `dc` when it is given, else takes the device context of `window`.
    DrawContext(HDC dc, HWND window);
    virtual ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    HDC Get() const { return mDC; }
    bool OwnsDC() const { return mOwnsDC; }

    // A rectangle filled, or framed one pixel wide, in `color`.
    void FillRect(const RECT& rect, COLORREF color);
    void FrameRect(const RECT& rect, COLORREF color);
    // Text at `point` in `font` (the default GUI font when null) and `color`,
    // on a transparent background; font, colour and mode are restored.
    void DrawText(const char* text, POINT point, const FontHandle* font, COLORREF color);
    // The extent `text` takes in `font` (the default GUI font when null).
    void MeasureText(const char* text, const FontHandle* font, int* width, int* height);
    // Draws `dib` into `rect`; nothing when `dib` is null.
    void DrawDIB(Dib* dib, const RECT& rect);

private:
    void SelectDefaults();

    HDC mDC = nullptr;
    HWND mWindow = nullptr;
    bool mOwnsDC = false;
    HGDIOBJ mPreviousPen = nullptr;
    HGDIOBJ mPreviousBrush = nullptr;
    int mPreviousRasterOp = 0;
    // A pen and brush of its own, deleted at the end when set (no operation
    // sets them today; kept for drawing that needs its own objects).
    HPEN mOwnPen = nullptr;
    HBRUSH mOwnBrush = nullptr;
};
