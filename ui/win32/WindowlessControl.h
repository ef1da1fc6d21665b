// A control that draws itself into its window's client area and has no system
// window of its own: buttons, sliders and the bitmap popup. It adds the mouse
// tracking protocol: the press makes it the window's tracking control and
// captures the mouse, every move while the button is held is tracked (and
// told to an attached link), an optional timer repeats the move while the
// button is held still, and the release inside notifies the window once.
#pragma once

#include "ui/win32/Control.h"

class SliderLink;

// The state that makes a windowless control ignore presses.
constexpr int kDisabledState = 4;

class WindowlessControl : public Control {
public:
    WindowlessControl(HWND parent, const RECT& bounds, int id, ControlKind kind, const char* name = nullptr);

    // 1 when the bounds meet `updateRect`, else 0; subclasses draw only when
    // it answers 1 or `updateRect` is null.
    int Draw(HDC dc, const RECT* updateRect) override;
    int HitTest(int x, int y) override;
    // Ignored in the disabled state; otherwise saves the state, becomes the
    // window's tracking control, captures the mouse and starts tracking.
    void MouseDown(int x, int y) override;
    void MouseMove(int x, int y) override;
    // Ends tracking, gives the capture back to whoever held it before the
    // press, stops the repeat timer and, when the point is inside, notifies
    // the window with the value. Answers whether the point was inside.
    int MouseUp(int x, int y) override;
    void SetRepeat(UINT_PTR timerId, UINT periodMs, Repeat repeat) override;
    int IsRepeating() override;
    // Replays MouseMove at the cursor's current position.
    void OnTimer(UINT_PTR timerId) override;

    // A link attached to this control reports a tracked move.
    virtual void OnLinkEvent(SliderLink* link, bool inside);
    virtual void TrackStart(POINT point) = 0;
    virtual void TrackMove(POINT point, bool inside) = 0;
    virtual void TrackEnd(POINT point, bool inside) = 0;

    // Stores a different state and, with Redraw::Yes, draws at once.
    void SetState(int state, Redraw redraw);
    int GetState() const { return mState; }
    int StateAtPress() const { return mStateAtPress; }
    void SetLink(SliderLink* link) { mLink = link; }
    SliderLink* GetLink() const { return mLink; }

private:
    int mState = 0;
    int mStateAtPress = 0;
    UINT_PTR mRepeatTimer = 0;
    SliderLink* mLink = nullptr;
    HWND mPreviousCapture = nullptr;
};
