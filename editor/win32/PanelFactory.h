// Where the window manager gets the panels it opens by kind (Coverage,
// Color, Angle, Size, Opacity and the center point window). The editor's own
// factory makes the panels the build has; tests install one that makes
// panels of their own.
#pragma once

#include "editor/win32/WindowKind.h"

#include <windows.h>

class CVDialogWindowInterface;
class WindowManager;

// A new panel of `kind` (not yet created as a system window), or null when
// the build has no such panel.
using PanelFactory = CVDialogWindowInterface* (*)(WindowKind kind, HINSTANCE instance, HWND owner,
                                                    WindowManager& manager);

CVDialogWindowInterface* CreatePanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager);
// Installs `factory` (null puts the editor's own back); returns the previous
// one.
PanelFactory SetPanelFactory(PanelFactory factory);
