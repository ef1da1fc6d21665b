// Rectangle and colour helpers of the drawing layer, on the drawing layer's
// rectangle (top, left, bottom, right; right and bottom exclusive) and colour
// (three 16-bit components).
#pragma once

#include "engine/Geometry.h"

#include <windows.h>

// Stores the four edges (given in left, top, right, bottom order).
void SetRect(QDRect& rect, int left, int top, int right, int bottom);
// Moves left and right inward by dh, top and bottom by dv (outward when
// negative).
void InsetRect(QDRect& rect, int dh, int dv);
// The GDI colour of a drawing-layer colour: the high byte of each component.
COLORREF ColorRef(const QDColor& color);

// Rescales `rect` from the `source` frame to the `destination` frame in
// integer arithmetic, each quotient truncated:
//   left'   = left * dw / sw + (destination.left - source.left)
//   top'    = top * dh / sh + (destination.top - source.top)
//   right'  = left' + (right - left) * dw / sw
//   bottom' = top' + (bottom - top) * dh / sh
// where sw, sh and dw, dh are the frames' widths and heights. A source frame
// without width or height leaves `rect` as it is (there is no scale).
void MapRect(QDRect& rect, const QDRect& source, const QDRect& destination);

// Replaces `content` by a rectangle of the same proportions placed in the
// square of side s = frame width whose top-left corner is the frame's:
// scaled down to side s when it is larger than s along its longer side (the
// shorter side truncated), else kept at its own size; centred along both
// axes of the square (offsets (s - size) / 2, truncated).
void FitRect(QDRect& content, const QDRect& frame);

// Conversions between the drawing layer's and the system's rectangles.
inline RECT ToRECT(const QDRect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline QDRect ToQDRect(const RECT& rect)
{
    return QDRect{static_cast<std::int16_t>(rect.top), static_cast<std::int16_t>(rect.left),
                  static_cast<std::int16_t>(rect.bottom), static_cast<std::int16_t>(rect.right)};
}
