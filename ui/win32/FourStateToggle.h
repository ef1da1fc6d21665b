// A toggle whose pressed look differs for on and off:
//   0 off, 1 on, 2 off and pressed, 3 on and pressed, 4 disabled.
#pragma once

#include "ui/win32/ToggleButton.h"

class FourStateToggle : public BitmapButton {
public:
    using BitmapButton::BitmapButton;

    void TrackStart(POINT point) override;
    void TrackMove(POINT point, bool inside) override;
    void TrackEnd(POINT point, bool inside) override;
};
