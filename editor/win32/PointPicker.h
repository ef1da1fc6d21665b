// The center point window's picker: the image overview fitted into a child
// window, with a marker the user drags. It reports the picture's rectangle
// and keeps the marker (in picker pixels) at least six pixels inside the
// picker, moving the mouse cursor along when it had to hold the marker
// back. While the button is held the marker position and the readouts follow
// the mouse; the marker itself is drawn at its new place on release.
#pragma once

#include "editor/CenterPointGeometry.h"
#include "resources/PictureIds.h"
#include "ui/win32/CartoonWinX.h"

class CenterPointWin;

// Where a point given to the picker is measured from.
enum class PointSpace { Picker, Window };

class PointPicker : public CartoonWinX {
public:
    // The cursor of a drag.
    static constexpr int kDragCursor = cursor::kCenterCross;

    PointPicker(HINSTANCE instance, CenterPointWin& window, const RECT& rect);

    // Makes the window and fits the overview's picture into it.
    bool Create() override;
    void Paint(HDC dc, const RECT* updateRect) override;
    int MouseDown(POINT point) override;
    int MouseMove(POINT point) override;
    int MouseUp(POINT point) override;

    // 1 when the press lies in the picker: the drag starts there.
    int Press(POINT point, PointSpace space);
    // 1 while a drag is on.
    int Move(POINT point, PointSpace space);
    int Release(POINT point, PointSpace space);

    // Moves the marker (clamped), redrawing its old and new places.
    void SetMarker(const MarkerPoint& marker);
    MarkerPoint Marker() const { return mMarker; }
    const PictureBounds& Picture() const { return mPicture; }
    bool IsPressed() const { return mPressed; }

private:
    POINT InPicker(POINT point, PointSpace space) const;
    // Holds `point` inside and moves the cursor there when it had to.
    MarkerPoint Clamped(POINT point);
    void InvalidateMarker(const MarkerPoint& marker);
    void DrawMarker(HDC dc, const MarkerPoint& marker);

    CenterPointWin& mWindow;
    PictureBounds mPicture{};
    MarkerPoint mMarker{};
    // Where the marker was last drawn, so that a drag erases it.
    MarkerPoint mDrawnMarker{};
    bool mPressed = false;
};
