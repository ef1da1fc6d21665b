// Synthetic mouse and key input for the Win32 tests: messages sent the way
// the system would deliver them, so that windows, controls and their capture
// logic run for real without a person at the keyboard.
//
// Mouse messages go to the window that holds the mouse capture, when one
// does, else to the window the script names; points are given in that
// named window's client coordinates and converted for the receiver. The
// cursor is moved along, so that code reading the cursor position (timers,
// auto-repeat) sees the scripted pointer.
#pragma once

#include <windows.h>

#include <string>

namespace scripted {

// Dispatches every message waiting in this thread's queue.
void Pump();
// Pumps for `milliseconds`, so that window timers fire.
void PumpFor(int milliseconds);

void Press(HWND window, POINT point);
void MoveTo(HWND window, POINT point);
void Release(HWND window, POINT point);
// Press, then release at the same point.
void Click(HWND window, POINT point);

// A key to the window with the keyboard focus (or `window` when given):
// key down, the character, key up.
void TypeCharacter(char character, HWND window = nullptr);
void TypeText(const std::string& text, HWND window = nullptr);
void KeyDown(UINT virtualKey, HWND window = nullptr);
void KeyUp(UINT virtualKey, HWND window = nullptr);

// The window that received the last mouse message.
HWND LastReceiver();

}  // namespace scripted
