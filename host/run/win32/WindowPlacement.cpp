#include "host/run/win32/WindowPlacement.h"

#include <cstdlib>

void CenterWindow(HWND window, HWND reference)
{
    RECT own{};
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    int referenceWidth = GetSystemMetrics(SM_CXSCREEN);
    int referenceHeight = GetSystemMetrics(SM_CYSCREEN);
    if (reference) {
        RECT outer{};
        GetWindowRect(reference, &outer);
        referenceWidth = outer.right - outer.left;
        referenceHeight = outer.bottom - outer.top;
    }
    POINT corner{std::abs((referenceWidth - width) / 2), std::abs((referenceHeight - height) / 2)};
    if (reference)
        ClientToScreen(reference, &corner);
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
