// The main window's Save and Delete around their dialogs: the style library
// work behind each (through the dispatcher), leaving the window's own
// bookkeeping (the style menu, the modified flag, the name area) to it.
#pragma once

#include "ui/win32/ModalDialog.h"

#include <string>

// Runs the save dialog with the shown names and the editor switched off
// through `windows`. On Save Style the current style takes the chosen name
// and folder and is written over any style of those names. True when it was
// saved: the caller rebuilds the style menu, clears its modified flag and
// redraws the name.
bool SaveStyleThroughDialog(HINSTANCE instance, WindowEnabler* windows, const std::string& styleName,
                            const std::string& folderName);

// Runs the delete dialog with the shown names. On Delete Style the library
// drops the current style and its file; the current style itself, its shown
// name and values stay. True when it was deleted: the caller rebuilds the
// style menu.
bool DeleteStyleThroughDialog(HINSTANCE instance, WindowEnabler* windows, const std::string& styleName,
                              const std::string& folderName);
