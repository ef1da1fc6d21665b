/*
 * Sends mouse and key messages straight to window procedures, then empties the thread's queue so
 * that posted follow-ups are handled before the call returns. Mouse calls share SendMouse(), which
 * moves the real cursor and follows the capture; key calls share KeyTarget() and KeyData(). Queue,
 * focus and capture are the calling thread's, so calls belong on the thread that owns the windows.
 */
#include "tests/support/win32/ScriptedInput.h"

namespace scripted {
namespace {

HWND gLastReceiver = nullptr;

LPARAM PointParameter(POINT point)
{
    // Going through short keeps negative coordinates, as when a captured drag leaves the window:
    // -5 travels as 0xFFFB.
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)), static_cast<WORD>(static_cast<short>(point.y)));
}

void SendMouse(UINT message, WPARAM keys, HWND window, POINT point)
{
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    // Looked up for each message, since handling the one before may have taken or released the
    // capture.
    HWND receiver = GetCapture() ? GetCapture() : window;
    POINT local = screen;
    ScreenToClient(receiver, &local);
    gLastReceiver = receiver;
    SendMessageA(receiver, message, keys, PointParameter(local));
    Pump();
}

HWND KeyTarget(HWND window)
{
    return window ? window : GetFocus();
}

LPARAM KeyData(UINT virtualKey, bool release)
{
    const UINT scan = MapVirtualKeyA(virtualKey, 0);
    // Repeat count 1, with the scan code from bit 16. A release also sets bits 30 and 31: the key
    // was down and is going up.
    LPARAM data = 1 | (static_cast<LPARAM>(scan) << 16);
    if (release)
        data |= (1u << 30) | (1u << 31);
    return data;
}

UINT VirtualKeyOf(char character)
{
    const SHORT scan = VkKeyScanA(character);
    // The low byte is the key; the shift state above it is dropped, so 'a' and 'A' give the same
    // key. Zero means the layout has no key for the character, and TypeCharacter() then sends
    // WM_CHAR alone.
    return scan == -1 ? 0 : static_cast<UINT>(scan & 0xFF);
}

}  // namespace

void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void PumpFor(int milliseconds)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    // The signed difference keeps the comparison right when the tick count wraps.
    while (static_cast<int>(end - GetTickCount()) > 0) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    Pump();
}

void Press(HWND window, POINT point)
{
    SendMouse(WM_LBUTTONDOWN, MK_LBUTTON, window, point);
}

void MoveTo(HWND window, POINT point)
{
    SendMouse(WM_MOUSEMOVE, MK_LBUTTON, window, point);
}

void Release(HWND window, POINT point)
{
    SendMouse(WM_LBUTTONUP, 0, window, point);
}

void Click(HWND window, POINT point)
{
    Press(window, point);
    Release(window, point);
}

void KeyDown(UINT virtualKey, HWND window)
{
    SendMessageA(KeyTarget(window), WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    Pump();
}

void KeyUp(UINT virtualKey, HWND window)
{
    SendMessageA(KeyTarget(window), WM_KEYUP, virtualKey, KeyData(virtualKey, true));
    Pump();
}

void TypeCharacter(char character, HWND window)
{
    const UINT virtualKey = VirtualKeyOf(character);
    HWND target = KeyTarget(window);
    if (virtualKey)
        SendMessageA(target, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    // The target is looked up again because handling the key-down may have moved the focus.
    // WM_CHAR is sent explicitly, as a sent key-down never passes through TranslateMessage().
    SendMessageA(KeyTarget(window), WM_CHAR, static_cast<unsigned char>(character), KeyData(virtualKey, false));
    if (virtualKey)
        SendMessageA(KeyTarget(window), WM_KEYUP, virtualKey, KeyData(virtualKey, true));
    Pump();
}

void TypeText(const std::string& text, HWND window)
{
    for (char character : text)
        TypeCharacter(character, window);
}

HWND LastReceiver()
{
    return gLastReceiver;
}

}  // namespace scripted
