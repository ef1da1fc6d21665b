// The push button of the editor: a picture per state, drawn over the window's
// background. Its state is also its value:
//   0 up, 1 pressed, 4 disabled (ignores presses).
// ToggleButton and FourStateToggle change only the tracking.
#pragma once

#include "ui/win32/ControlResources.h"
#include "ui/win32/WindowlessControl.h"

#include <array>
#include <memory>

class Dib;

constexpr int kButtonStateCount = 5;

class BitmapButton : public WindowlessControl {
public:
    // Loads the state pictures from the module's bitmap resources, for the
    // parent window's device context, in state order; an id of 0 leaves a
    // state without a picture, and the first picture that fails to load
    // leaves it and all later states without one. Bounds with right and
    // bottom 0 take the size of the state-0 picture.
    BitmapButton(HWND parent, const RECT& bounds, int id, const ButtonImages& images);
    // Takes the given pictures (any may be null).
    BitmapButton(HWND parent, const RECT& bounds, int id, std::array<std::unique_ptr<Dib>, kButtonStateCount> images);
    ~BitmapButton() override;

    // Draws the picture of the current state into the bounds; a state without
    // a picture draws nothing.
    int Draw(HDC dc, const RECT* updateRect) override;
    // The state.
    ControlValue GetValue() override;
    // Sets the state, then stores (and draws, notifies) as every control.
    LRESULT SetValue(ControlValue value, Redraw redraw, Notify notify) override;
    // Bit 1 << i selects the picture of state i.
    void SetTransparentColor(COLORREF rgb, unsigned which) override;
    void TrackStart(POINT point) override;
    void TrackMove(POINT point, bool inside) override;
    void TrackEnd(POINT point, bool inside) override;
    // The picture of state 0 to 4, else null.
    virtual Dib* GetStateImage(int state);

private:
    void FitToFirstImage();

    std::array<std::unique_ptr<Dib>, kButtonStateCount> mImages;
};
