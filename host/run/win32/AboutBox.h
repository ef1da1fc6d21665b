// The about box of the editor's about button.
#pragma once

// Opens the about box modally over `owner` (an HWND, or null).
void ShowAboutDialog(void* owner);
