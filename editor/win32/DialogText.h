// Small helpers the editor's dialogs share: the texts of their controls,
// the "%s" templates they fill in, and the message that refuses a name.
#pragma once

#include <windows.h>

#include <string>

// The longest name a dialog reads from a control, in characters.
constexpr std::size_t kDialogNameChars = 259;

// The control's text, at most kDialogNameChars characters; empty for null.
std::string ItemText(HWND control);
void SetItemText(HWND control, const std::string& text);
// Selects the whole text of an edit control and gives it the focus.
void SelectAllAndFocus(HWND edit);
// Reads the control's template text, puts `value` where it says "%s" (the
// first one; a text without one is left as it is) and writes it back. The
// value is inserted as it is: a "%" in it is not a format.
void FormatItemText(HWND control, const std::string& value);
// Tells the user why a typed name cannot be used, over the dialog.
void ShowRefusedName(HWND dialog, const std::string& message);
