/*
 * Fits, rescales and moves rectangles in int arithmetic, then narrows the results to 16-bit edges
 * through MakeRect. The functions keep no state and can be called in any order.
 */
#include "engine/RectGeometry.h"

#include <cstdint>

namespace rects {

namespace {

std::int16_t Edge(int value)
{
    return static_cast<std::int16_t>(value);
}

QDRect MakeRect(int left, int top, int right, int bottom)
{
    // QDRect lists top before left and bottom before right, unlike the parameters.
    return QDRect{Edge(top), Edge(left), Edge(bottom), Edge(right)};
}

}  // namespace

void FitRect(QDRect& content, const QDRect& frame)
{
    const int side = Width(frame);
    int width = Width(content);
    int height = Height(content);
    if (width > height && width > side && width > 0) {
        // Multiplying first keeps the proportion: 200 × 100 in a side of 50 gives height 50 * 100
        // / 200 = 25, then a top offset of 12.
        height = side * height / width;
        width = side;
    } else if (width <= height && height > side && height > 0) {
        width = side * width / height;
        height = side;
    }
    const int left = frame.left + (side - width) / 2;
    const int top = frame.top + (side - height) / 2;
    content = MakeRect(left, top, left + width, top + height);
}

void MapRect(QDRect& rect, const QDRect& source, const QDRect& destination)
{
    const int sourceWidth = Width(source);
    const int sourceHeight = Height(source);
    if (sourceWidth == 0 || sourceHeight == 0)
        return;
    const int destinationWidth = Width(destination);
    const int destinationHeight = Height(destination);
    const int left = rect.left * destinationWidth / sourceWidth + (destination.left - source.left);
    const int top = rect.top * destinationHeight / sourceHeight + (destination.top - source.top);
    // The size is scaled by itself, not as a difference of scaled edges: halving 1..4 gives left 0
    // and right 0 + 3 / 2 = 1.
    const int right = left + Width(rect) * destinationWidth / sourceWidth;
    const int bottom = top + Height(rect) * destinationHeight / sourceHeight;
    rect = MakeRect(left, top, right, bottom);
}

QDRect RelativeTo(const QDRect& rect, const QDRect& origin)
{
    return MakeRect(rect.left - origin.left, rect.top - origin.top, rect.right - origin.left,
                    rect.bottom - origin.top);
}

QDRect SizedRect(int width, int height)
{
    return MakeRect(0, 0, width, height);
}

}  // namespace rects
