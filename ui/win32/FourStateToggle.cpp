/*
 * Drives the toggle's look through a mouse press. Every step starts from the state at the press,
 * not the current one, so repeated moves cannot add up.
 */
#include "ui/win32/FourStateToggle.h"

namespace {

constexpr int kOnState = 1;
constexpr int kOffPressedState = 2;
constexpr int kOnPressedState = 3;
// The pressed look of a state is the state plus this.
constexpr int kPressedOffset = 2;

}  // namespace

void FourStateToggle::TrackStart(POINT)
{
    // Off (0) becomes 2 and on (1) becomes 3.
    SetState(StateAtPress() + kPressedOffset, Redraw::Yes);
}

void FourStateToggle::TrackMove(POINT, bool inside)
{
    if (!inside)
        SetState(StateAtPress(), Redraw::Yes);
    else
        SetState(StateAtPress() == kOnState ? kOnPressedState : kOffPressedState, Redraw::Yes);
}

void FourStateToggle::TrackEnd(POINT, bool inside)
{
    // Releasing outside cancels the press and leaves the value alone.
    if (!inside) {
        SetState(StateAtPress(), Redraw::Yes);
        return;
    }
    const int flipped = OppositeState(StateAtPress());
    SetState(flipped, Redraw::Yes);
    SetValue(flipped, Redraw::No, Notify::No);
}
