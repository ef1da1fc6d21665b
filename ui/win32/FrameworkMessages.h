// The window messages by which controls and the window manager talk to the
// framework's windows (the system's user-message range).
#pragma once

#include <windows.h>

// lParam: the control that becomes the window's tracking control.
constexpr UINT kMsgSetTrackingControl = 1034;
// wParam: the control id, lParam: its new value. Reaches OnControlChanged.
constexpr UINT kMsgControlChanged = 1035;
// lParam: a point (x low word, y high word, unsigned). Ends the tracking
// control's press there.
constexpr UINT kMsgEndTracking = 1036;
// Free for the windows' own use; reaches OnUserMessage.
constexpr UINT kMsgWindowOwn = 1038;
// wParam: tool id, lParam: a RECT pointer. Adds a tooltip tool.
constexpr UINT kMsgAddToolTip = 1039;

static_assert(kMsgSetTrackingControl == WM_USER + 10, "framework messages follow the user base");
