// Routing of one static window procedure to the object behind a window.
//
// The object travels as the creation parameter of CreateWindowEx and is put
// into the window's user data at WM_NCCREATE, the first message that carries
// it, so that every later message (WM_CREATE, the first size and paint
// messages) already reaches the object. The object takes itself out of the
// user data before it lets go of the window; messages after that reach no
// object.
#pragma once

#include <windows.h>

namespace ui {

// The object stored in a window's user data, or null.
template <class Object>
Object* ObjectOfWindow(HWND window)
{
    return window ? reinterpret_cast<Object*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

inline void AttachObject(HWND window, void* object)
{
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

inline void DetachObject(HWND window)
{
    if (window)
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

// At WM_NCCREATE, stores the creation parameter as the window's object.
// Returns the window's object for every message.
template <class Object>
Object* RouteToObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create && create->lpCreateParams)
            AttachObject(window, create->lpCreateParams);
    }
    return ObjectOfWindow<Object>(window);
}

// Runs a window procedure's translation and keeps every exception inside: a
// window procedure is called by the system, which cannot unwind C++ frames.
// An exception gives `fallback`.
template <class Body>
LRESULT GuardedCall(Body&& body, LRESULT fallback) noexcept
{
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

// The signed coordinates of a mouse message.
inline POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace ui
