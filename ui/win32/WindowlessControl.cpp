/*
 * Turns mouse calls into the TrackStart, TrackMove and TrackEnd steps of controls that borrow
 * their parent's window for capture and timers. A press saves the state, announces the control to
 * the parent and takes the capture; the release gives the capture back, ends the repeat and
 * reports the value.
 */
#include "ui/win32/WindowlessControl.h"

#include "ui/win32/FrameworkMessages.h"
#include "ui/win32/SliderLink.h"

WindowlessControl::WindowlessControl(HWND parent, const RECT& bounds, int id, ControlKind kind,
                                     const char* name)
    : Control(parent, bounds, id, kind, name)
{
}

int WindowlessControl::Draw(HDC, const RECT* updateRect)
{
    RECT common{};
    return updateRect && IntersectRect(&common, &Bounds(), updateRect) ? 1 : 0;
}

int WindowlessControl::HitTest(int x, int y)
{
    POINT point{x, y};
    return PtInRect(&Bounds(), point) ? 1 : 0;
}

void WindowlessControl::MouseDown(int x, int y)
{
    if (mState == kDisabledState)
        return;
    mStateAtPress = mState;
    SendMessageA(GetParentWindow(), kMsgSetTrackingControl, 0,
                 reinterpret_cast<LPARAM>(static_cast<Control*>(this)));
    mPreviousCapture = SetCapture(GetParentWindow());
    TrackStart(POINT{x, y});
}

void WindowlessControl::MouseMove(int x, int y)
{
    const bool inside = HitTest(x, y) != 0;
    TrackMove(POINT{x, y}, inside);
    if (mLink)
        mLink->Notify(inside);
}

int WindowlessControl::MouseUp(int x, int y)
{
    const bool inside = HitTest(x, y) != 0;
    ReleaseCapture();
    if (HWND previous = mPreviousCapture) {
        mPreviousCapture = nullptr;
        // The earlier holder may have been destroyed during the press, hence the check.
        if (IsWindow(previous))
            SetCapture(previous);
    }
    TrackEnd(POINT{x, y}, inside);
    SetRepeat(mRepeatTimer, 0, Repeat::Off);
    // This follows TrackEnd so that GetValue gives the value stored there.
    if (inside)
        NotifyParent(GetValue());
    return inside ? 1 : 0;
}

void WindowlessControl::SetRepeat(UINT_PTR timerId, UINT periodMs, Repeat repeat)
{
    if (repeat == Repeat::On) {
        // A control has one repeat timer at a time, so starting another ends the earlier one.
        if (mRepeatTimer)
            KillTimer(GetParentWindow(), mRepeatTimer);
        mRepeatTimer = timerId;
        SetTimer(GetParentWindow(), timerId, periodMs, nullptr);
    } else if (mRepeatTimer) {
        KillTimer(GetParentWindow(), timerId);
        mRepeatTimer = 0;
    }
}

int WindowlessControl::IsRepeating()
{
    return mRepeatTimer != 0 ? 1 : 0;
}

void WindowlessControl::OnTimer(UINT_PTR)
{
    // A tick is replayed as a mouse move at the cursor's present place, so a link hears from a
    // held button even when the mouse rests.
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(GetParentWindow(), &cursor);
    MouseMove(cursor.x, cursor.y);
}

void WindowlessControl::OnLinkEvent(SliderLink*, bool)
{
}

void WindowlessControl::SetState(int state, Redraw redraw)
{
    if (state == mState)
        return;
    mState = state;
    if (redraw == Redraw::Yes)
        Draw(nullptr, nullptr);
}
