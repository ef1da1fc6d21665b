#include "ui/win32/RectangleHelpers.h"

#include <cstdint>

namespace {

std::int16_t Edge(int value)
{
    return static_cast<std::int16_t>(value);
}

int Width(const QDRect& rect)
{
    return rect.right - rect.left;
}

int Height(const QDRect& rect)
{
    return rect.bottom - rect.top;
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

void MapRect(QDRect& rect, const QDRect& source, const QDRect& destination)
{
    const int sw = Width(source);
    const int sh = Height(source);
    if (sw == 0 || sh == 0)
        return;
    const int dw = Width(destination);
    const int dh = Height(destination);
    const int left = rect.left * dw / sw + (destination.left - source.left);
    const int top = rect.top * dh / sh + (destination.top - source.top);
    const int right = left + Width(rect) * dw / sw;
    const int bottom = top + Height(rect) * dh / sh;
    SetRect(rect, left, top, right, bottom);
}

void FitRect(QDRect& content, const QDRect& frame)
{
    const int side = Width(frame);
    int width = Width(content);
    int height = Height(content);
    if (width > height && width > side && width > 0) {
        height = side * height / width;
        width = side;
    } else if (width <= height && height > side && height > 0) {
        width = side * width / height;
        height = side;
    }
    const int left = frame.left + (side - width) / 2;
    const int top = frame.top + (side - height) / 2;
    SetRect(content, left, top, left + width, top + height);
}
