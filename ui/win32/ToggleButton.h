// A bitmap button that flips between off (state 0) and on (state 1) with each
// completed click; state 4 is disabled. Pressing shows the opposite of the
// state at the press while the mouse is inside; leaving before the release
// changes nothing.
#pragma once

#include "ui/win32/BitmapButton.h"

// The logical negation of a button state: 1 for 0, 0 for any other.
inline int OppositeState(int state)
{
    return state == 0 ? 1 : 0;
}

class ToggleButton : public BitmapButton {
public:
    using BitmapButton::BitmapButton;

    void TrackStart(POINT point) override;
    void TrackMove(POINT point, bool inside) override;
    void TrackEnd(POINT point, bool inside) override;
};
