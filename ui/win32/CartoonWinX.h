// The base of the panels' illustrations: a child window of the class
// "CartoonWinX" inside a panel that shows the panel's setting drawn over a
// stretched thumbnail of the image, and on which the user drags with the
// mouse. It owns the child window (CustomWindow), an offscreen for
// flicker-free drawing, the mouse tracking (clamped to a limit rectangle,
// with the cursor hidden and pinned inside it) and the sample grid the
// illustrations place their sample strokes on.
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "host/memory/Geometry.h"
#include "resources/PictureIds.h"
#include "ui/win32/CustomWindow.h"
#include "ui/win32/SampleGrid.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class DialogWindowX;
class Offscreen;
class WindowList;

// Which picture ImageScale measures: the thumbnail (while the image window
// shows it) or the preview's before-screen.
enum class ImageSource { Thumbnail, BeforeScreen };

class CartoonWinX : public CustomWindow {
public:
    static constexpr const char* kClassName = "CartoonWinX";
    static constexpr int kWindowId = 21897;
    // The cursor shown over an illustration while nothing is dragged.
    static constexpr int kIllustrationCursor = cursor::kIllustration;

    // `rect` is in the parent's client coordinates; `windows` and `panel`
    // are kept (borrowed) for subclasses.
    CartoonWinX(HINSTANCE instance, HWND parent, const RECT& rect, WindowList* windows, DialogWindowX* panel);

    // Subclasses turn a tracked point into a setting; the base does nothing.
    virtual void Track(POINT point);
    // Destroys the offscreen (and a window still alive).
    virtual ~CartoonWinX();
    CartoonWinX(const CartoonWinX&) = delete;
    CartoonWinX& operator=(const CartoonWinX&) = delete;

    // Makes the hidden child window (no class cursor, the gray stock brush).
    // False when no window was made.
    virtual bool Create();
    virtual void Paint(HDC dc, const RECT* updateRect);
    // Starts tracking (1) for a press inside the client rectangle.
    virtual int MouseDown(POINT point);
    virtual int MouseMove(POINT point);
    virtual int MouseUp(POINT point);
    // Two operations of one argument the illustrations may give a meaning;
    // the base answers 0.
    virtual int Reserved1(std::intptr_t argument);
    virtual int Reserved2(std::intptr_t argument);
    // Paints the whole client area now.
    virtual void Redraw();
    // Makes the offscreen and the sample grid on first use, then draws the
    // thumbnail stretched over the offscreen.
    virtual void DrawBackground(HDC dc);

    // Shows the window and paints it now.
    void ShowNow();
    RECT ClientRect() const;
    void DestroyOffscreen();

    HWND GetParent() const { return mParent; }
    HINSTANCE GetInstance() const { return mInstance; }
    const RECT& GetRect() const { return mRect; }
    WindowList* GetWindowList() const { return mWindows; }
    DialogWindowX* GetPanel() const { return mPanel; }
    Offscreen* GetOffscreen() const { return mOffscreen.get(); }
    const SampleGrid& Grid() const { return mGrid; }
    void SetLimit(const QDRect& limit) { mLimit = limit; }
    const QDRect& Limit() const { return mLimit; }
    bool IsTracking() const { return mTracking; }
    POINT LastPoint() const { return mLastPoint; }

    // Where the illustrations find the preview's pictures (the run's
    // thumbnail and before-screen). The editor hands them over once.
    static void SetImageSources(GraphicsPort* const* thumbnail, GraphicsPort* const* beforeScreen);
    static GraphicsPort* Thumbnail();

    // `rect` fitted to the thumbnail's proportions (unchanged without one);
    // right and bottom of the result are inclusive.
    static void FitToImage(RECT& rect);
    static void FitToImage(RECT& rect, int imageWidth, int imageHeight);
    // Image pixels per window pixel: the picture's width over the rectangle's.
    static float ImageScale(const RECT& rect, ImageSource source);
    static float ImageScale(const RECT& rect, int imageWidth);

protected:
    // The image positions of the samples, filled by the subclasses.
    std::int16_t mImageColumns[kMaxGridSamples] = {};
    std::int16_t mImageRows[kMaxGridSamples] = {};

private:
    // The window's messages, handed to the operations above.
    void OnPaint(HDC dc, const RECT& update) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT point) override;
    // Limits the point to the limit rectangle; pins the cursor there when it
    // was outside.
    POINT Clamp(POINT point);

    HWND mParent;
    HINSTANCE mInstance;
    RECT mRect;
    WindowList* mWindows;
    DialogWindowX* mPanel;
    std::unique_ptr<Offscreen> mOffscreen;
    QDRect mLimit{0, 0, 0, 0};
    bool mTracking = false;
    POINT mLastPoint{0, 0};
    SampleGrid mGrid;
    HCURSOR mIllustrationCursor = nullptr;
};
