/*
 * Works out where a window's top left corner must go to sit centred over another window or the
 * screen, then moves it there. CenterWindow reads both rectangles before it computes anything, and
 * KeptOnScreen corrects each axis separately.
 */
#include "host/run/win32/WindowPlacement.h"

#include <cstdlib>

namespace {

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// A start along one axis, moved back so that `extent` pixels from it lie
// within 0 to `screen` where they can.
int KeptOnScreen(int start, int extent, int screen)
{
    if (start < 0)
        return 0;
    // With a screen of 1920, a start of 1800 and an extent of 300 end at 2100, so the start
    // becomes 1620.
    return start + extent > screen ? screen - extent : start;
}

}  // namespace

bool CenterWindow(HWND window, HWND reference, const Centring& centring)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT own{};
    RECT outer{0, 0, screenWidth, screenHeight};
    if (!window || !GetWindowRect(window, &own) || (reference && !GetWindowRect(reference, &outer)))
        return false;
    POINT corner{};
    if (centring.from == CentreFrom::ReferenceClient) {
        // An offset inside the client area, not yet a screen position. Without a reference it
        // already is one, because the screen starts at 0,0.
        corner = POINT{std::abs((Width(outer) - Width(own)) / 2), std::abs((Height(outer) - Height(own)) / 2)};
        if (reference)
            ClientToScreen(reference, &corner);
    } else {
        corner = POINT{outer.left + (Width(outer) - Width(own)) / 2, outer.top + (Height(outer) - Height(own)) / 2};
    }
    if (centring.edges == ScreenEdges::Kept) {
        corner.x = KeptOnScreen(corner.x, Width(own), screenWidth);
        corner.y = KeptOnScreen(corner.y, Height(own), screenHeight);
    }
    UINT flags = SWP_NOSIZE | SWP_NOZORDER;
    if (centring.activation == Activation::Unchanged)
        flags |= SWP_NOACTIVATE;
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, flags);
    return true;
}
