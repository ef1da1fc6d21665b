// The center point window: where the radial mode of a variation panel has
// its center. The user places the center on a picture of the image by
// dragging a marker, nudging it a pixel at a time or snapping it to one of
// nine places; Apply stores the point in the style and gParams (as fractions
// of the image scaled to 0..16383, x from the left, y from the bottom) and
// redraws the panel's illustration; Cancel leaves everything as it was.
//
// The window manager keeps at most one: a further center button only raises
// the open window, which keeps reporting to the panel that opened it. The
// window is made with the mouse captured; keys are not editor shortcuts here.
#pragma once

#include "editor/CenterPointGeometry.h"
#include "engine/ParameterBlock.h"
#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"
#include "ui/win32/CVDialogWindowInterface.h"
#include "ui/win32/FontHandle.h"
#include "ui/win32/RectangleHelpers.h"

#include <cstdint>
#include <memory>

class CVOASDialog;
class PointPicker;
class WindowManager;

// What a center point window edits: the panel it reports to, the two center
// fields of gParams and the two style selectors.
struct CenterPointTarget {
    CVOASDialog* panel;  // borrowed; the panel closes the window before it goes
    std::int16_t ParameterBlock::*xField;
    std::int16_t ParameterBlock::*yField;
    int xMember;
    int yMember;
};

class CenterPointWin : public CVDialogWindowInterface {
public:
    enum ControlId : int {
        kCancelButton = 1,
        kApplyButton = 2,
        kFirstNudge = 3,  // 3..10
        kFirstSnap = 11,  // 11..19
    };
    enum DeferredRequest : WPARAM { kDeferredClose = 1 };
    static constexpr int kBackground = picture::kCenterPointBackground;
    static constexpr RECT kPickerRect = ToRECT(places::centerPoint::kPicker);
    // Where the marker's x and y are shown.
    static constexpr RECT kReadouts[2] = {ToRECT(places::centerPoint::kReadouts[0]),
                                          ToRECT(places::centerPoint::kReadouts[1])};
    static constexpr COLORREF kReadoutColor = 0xDDDDDD;

    CenterPointWin(HINSTANCE instance, HWND owner, WindowManager& manager, const CenterPointTarget& target);
    ~CenterPointWin() override;

    // The window (with the mouse captured), its buttons and the picker, with
    // the marker at the stored point.
    bool CreateModeless() override;
    // The base painting, then the readouts.
    void Paint(HDC dc, const RECT* updateRect) override;
    int OnControlChanged(int controlId, LPARAM value) override;
    int OnUserMessage(WPARAM wParam, LPARAM lParam) override;
    // Each offered to the picker first; what it declines gets the base
    // handling (a button, or dragging the window).
    int OnLButtonDown(POINT point, WPARAM keys) override;
    int OnLButtonUp(POINT point, WPARAM keys) override;
    int OnMouseMove(POINT point, WPARAM keys) override;
    // A center point window shows no style values.
    void StyleModified(const StyleRecord& style) override;

    // Erases and repaints the readouts at once.
    void UpdateReadouts();

    const CenterPointTarget& Target() const { return mTarget; }
    PointPicker* Picker() const { return mPicker.get(); }

protected:
    virtual void CreateControls();

private:
    void Apply();
    void CloseLater();

    WindowManager& mManager;
    CenterPointTarget mTarget;
    FontHandle mReadoutFont;
    std::unique_ptr<PointPicker> mPicker;
};


