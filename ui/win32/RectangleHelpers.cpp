/*
 * Sets and insets rectangles with 16-bit edges and reduces 16-bit colour components to the 8 bits
 * of a COLORREF.
 */
#include "ui/win32/RectangleHelpers.h"

#include <cstdint>

namespace {

// Narrows without clamping, so edges must fit -32768 to 32767; 40000 would become -25536.
std::int16_t Edge(int value)
{
    return static_cast<std::int16_t>(value);
}

}  // namespace

void SetRect(QDRect& rect, int left, int top, int right, int bottom)
{
    rect.left = Edge(left);
    rect.top = Edge(top);
    rect.right = Edge(right);
    rect.bottom = Edge(bottom);
}

void InsetRect(QDRect& rect, int dh, int dv)
{
    rect.left = Edge(rect.left + dh);
    rect.right = Edge(rect.right - dh);
    rect.top = Edge(rect.top + dv);
    rect.bottom = Edge(rect.bottom - dv);
}

COLORREF ColorRef(const QDColor& color)
{
    return RGB(color.red >> 8, color.green >> 8, color.blue >> 8);
}
