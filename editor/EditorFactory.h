// The editor of this build, the factory a program hands the run at start-up
// (SetEditorFactory, host/run/EditorApplication.h): the window manager and
// its windows in the Windows builds (win32/WindowManager.cpp), the headless
// editor natively (HeadlessEditor_native.cpp). The run is a level below the
// editor and never names it; the plug-in module, the tool and the test
// programs, which hold both, connect them.
#pragma once

#include "host/run/EditorApplication.h"

// Creates the editor for this build; null when it cannot be made.
EditorApplication* CreateEditorApplication();
