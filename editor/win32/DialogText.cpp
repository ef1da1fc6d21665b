/*
 * Wraps the ANSI window-text calls for dialog controls; the helpers that take a control or edit
 * handle do nothing, or give an empty string, when it is null.
 */
#include "editor/win32/DialogText.h"

#include "host/messages/Messages.h"
#include "platform/Platform.h"

#include <vector>

namespace {

constexpr const char kValueMark[] = "%s";

}  // namespace

std::string ItemText(HWND control)
{
    if (!control)
        return std::string();
    // One char beyond the limit holds the terminator; longer text is cut.
    char buffer[kDialogNameChars + 1] = {};
    GetWindowTextA(control, buffer, static_cast<int>(sizeof(buffer)));
    return buffer;
}

void SetItemText(HWND control, const std::string& text)
{
    if (control)
        SetWindowTextA(control, text.c_str());
}

void SelectAllAndFocus(HWND edit)
{
    if (!edit)
        return;
    // The range 0 to -1 means the whole text to an edit control.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

void FormatItemText(HWND control, const std::string& value)
{
    if (!control)
        return;
    const int length = GetWindowTextLengthA(control);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, 0);
    GetWindowTextA(control, buffer.data(), length + 1);
    std::string text(buffer.data());
    const std::size_t mark = text.find(kValueMark);
    if (mark == std::string::npos)
        return;
    // sizeof counts the terminator, so 3 - 1 = 2 characters are replaced. Writing back consumes
    // the mark: a second call finds none and changes nothing.
    text.replace(mark, sizeof(kValueMark) - 1, value);
    SetWindowTextA(control, text.c_str());
}

void ShowRefusedName(HWND dialog, const std::string& message)
{
    platform::Beep();
    MessageBoxA(dialog, message.c_str(), platform::LoadResourceString(kProductNameString).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
}
