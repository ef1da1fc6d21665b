/*
 * Derives each look from the state saved at the press, so repeated moves cannot flip it twice.
 */
#include "ui/win32/ToggleButton.h"

void ToggleButton::TrackStart(POINT)
{
    SetState(OppositeState(StateAtPress()), Redraw::Yes);
}

void ToggleButton::TrackMove(POINT, bool inside)
{
    SetState(inside ? OppositeState(StateAtPress()) : StateAtPress(), Redraw::Yes);
}

void ToggleButton::TrackEnd(POINT, bool inside)
{
    if (!inside) {
        SetState(StateAtPress(), Redraw::Yes);
        return;
    }
    const int flipped = OppositeState(StateAtPress());
    SetState(flipped, Redraw::Yes);
    // SetState has drawn it, and WindowlessControl::MouseUp notifies after TrackEnd.
    SetValue(flipped, Redraw::No, Notify::No);
}
