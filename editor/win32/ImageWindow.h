// The image window (class "ImageWinCV", control id 21097): the whole filter
// area as the thumbnail with a marquee over the preview region, or, with the
// display mode switched, the preview region itself at full resolution. The
// user drags the marquee to choose a new preview region; its release (and,
// with automatic preview on, every move) hands the region to the filter run,
// which fetches its pixels from the host.
#pragma once

#include "editor/win32/PictureWindow.h"
#include "resources/PictureIds.h"

class PreviewWindow;

class ImageWindow : public PictureWindow {
public:
    static constexpr const char* kClassName = "ImageWinCV";
    static constexpr int kControlId = 21097;
    // Cursor resources: a closed hand while dragging, an open one over a
    // marquee that can move.
    static constexpr int kClosedHandCursor = cursor::kClosedHand;
    static constexpr int kOpenHandCursor = cursor::kOpenHand;

    ImageWindow(HWND owner, HINSTANCE instance, const RECT& rect, PreviewWindow* preview, WindowManager& manager);

    bool Create() { return PictureWindow::Create(kClassName, kControlId); }

    // The marquee in client coordinates; all sides -1 until it is placed.
    const RECT& Marquee() const { return mMarquee; }
    const RECT& DrawingArea() const { return mArea; }
    bool IsDragging() const { return mDragging; }

protected:
    void Paint(HDC dc) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT point) override;

private:
    enum class Placing { Yes, No };
    enum class Live { Yes, No };

    void PaintPicture(HDC dc, Placing placing);
    void PlaceMarquee();
    void KeepMarqueeInside();
    void DrawMarquee(HDC dc) const;
    bool InMovableMarquee(POINT point) const;
    void MoveMarquee(POINT point);
    void UpdateCursor(POINT point) const;
    // The marquee's part of the thumbnail, in thumbnail pixels.
    RECT MarqueeInThumbnail() const;
    void HandOver(Live live);

    PreviewWindow* mPreview;
    RECT mArea{0, 0, 0, 0};
    RECT mMarquee{-1, -1, -1, -1};
    bool mDragging = false;
    POINT mLastPoint{0, 0};
    POINT mGrabOffset{0, 0};
    HCURSOR mClosedHand;
    HCURSOR mOpenHand;
};
