// The open editor windows, in activation order: the base of the editor's
// window manager. The list owns its windows; the last one is the most
// recently activated. It also answers whether a system window belongs to the
// editor, so that the host-side message loop lets only the editor's input
// through while it runs.
#pragma once

#include "ui/containers/PointerArray.h"

#include <windows.h>

#include <memory>

class DialogWindowX;

class WindowList {
public:
    WindowList(HINSTANCE instance, HWND owner);
    // Destroys every listed window, then the list.
    virtual ~WindowList();
    WindowList(const WindowList&) = delete;
    WindowList& operator=(const WindowList&) = delete;

    // Appends `window`; the list owns it from now on.
    void AddWindow(DialogWindowX* window);
    // Takes `window` out when it is listed (without destroying it), then
    // activates the most recently active window that remains.
    void RemoveWindow(DialogWindowX* window);
    // RemoveWindow, then destroys the object.
    void WindowDestroyed(DialogWindowX* window);
    // Moves a listed window to the end (most recently activated).
    void MoveToEnd(DialogWindowX* window);
    // The most recently activated window, or null.
    DialogWindowX* ActiveWindow() const;
    // False while no window is listed. Otherwise true for the system window of
    // a listed window, a child of one, or any pop-up window (menus, tooltips,
    // message boxes), which keep working while the editor runs.
    bool OwnsWindow(HWND window) const;

    std::uint16_t WindowCount() const { return mWindows ? mWindows->Count() : 0; }
    DialogWindowX* WindowAt(std::uint16_t index) const;
    HINSTANCE GetInstance() const { return mInstance; }
    HWND GetOwnerWindow() const { return mOwnerWindow; }

private:
    HWND mOwnerWindow;
    HWND mParentWindow;  // the same owner, as the windows' parent
    HINSTANCE mInstance;
    std::unique_ptr<PointerArray> mWindows;  // of DialogWindowX*, owned
};
