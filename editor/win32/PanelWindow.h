// What the five panels share: they are editor windows of the window manager,
// opened and closed by kind. A press in a panel first brings it to the front
// of the manager's z-order list; typed characters and Enter go to the
// manager's shortcuts; the close box closes the panel through the manager,
// once the press that asked for it has been handled.
#pragma once

#include "editor/win32/WindowKind.h"
#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"
#include "ui/win32/CVDialogWindowInterface.h"
#include "ui/win32/RectangleHelpers.h"

#include <cstdint>

class BitmapButton;
class LinkedNumericField;
struct SliderFieldRow;
class WindowManager;

// The control every panel has in its corner.
constexpr int kCloseBoxId = 1;

// How a panel's window is made: the background picture, then the window
// without mouse capture, the controls, and the placement over the owner.
class PanelWindow : public CVDialogWindowInterface {
public:
    // The panel's own deferred requests (kMsgWindowOwn).
    enum DeferredRequest : WPARAM { kDeferredClose = 1 };

    PanelWindow(HINSTANCE instance, HWND owner, WindowManager& manager, WindowKind kind);

    // Moves the panel to the front of the z-order list, then the base
    // handling (a control's press, or dragging the window).
    int OnLButtonDown(POINT point, WPARAM keys) override;
    int OnChar(WPARAM character, LPARAM keyData) override;
    int OnEnter(Control* ignored) override;
    // The deferred close.
    int OnUserMessage(WPARAM wParam, LPARAM lParam) override;

    WindowManager& Manager() const { return mManager; }

    WindowKind Kind() const { return mKind; }

protected:
    // Takes the background and makes the system window, not captured.
    bool BeginContents(int background);
    // Sizes the window to its background at (10, 10) and centres it over
    // the owner.
    void FinishPlacement();
    // Asks the manager to close this panel after the current message.
    void CloseLater();

    BitmapButton* AddCloseBox();
    // The numeric field of a value row (its id and range), made and shown.
    LinkedNumericField* AddNumericField(const RECT& bounds, const SliderFieldRow& row);

    // The message of a StyleModified that finds the panel without controls.
    static void ReportMissingControls(const char* text);


private:
    WindowManager& mManager;
    WindowKind mKind;
};

// Pictures and options of the panels' sliders.
SliderImages OrdinarySliderImages(int track);
SliderImages ScaledSliderImages();
SliderOptions OrdinarySliderRange(std::int32_t maximum);
SliderOptions ScaledSliderRange(std::int32_t maximum);
// White is the scaled thumb's transparent colour.
constexpr COLORREF kScaledThumbClear = RGB(255, 255, 255);
constexpr unsigned kThumbPicture = 2;
