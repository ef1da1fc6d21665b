// The panels of the editor by kind, for the window manager's panel factory:
// the Coverage, Color, Angle, Size and Opacity panels and the center point
// window (for the center point open in progress).
#pragma once

#include "editor/win32/WindowKind.h"

#include <windows.h>

class CVDialogWindowInterface;
class WindowManager;

// A new window of `kind`, not yet made as a system window; null for a kind
// that is no panel (and for a center point window outside an open). Hands
// the run's thumbnail and before-screen to the illustrations first.
CVDialogWindowInterface* MakeEditorPanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager);
