// Placing the module's windows over their owners.
#pragma once

#include <windows.h>

// Centres `window` over `reference` (or over the screen when it is null)
// without changing its size or z-order.
void CenterWindow(HWND window, HWND reference);

// Opens the about box modally over `owner`.
void ShowAboutDialog(void* owner);
