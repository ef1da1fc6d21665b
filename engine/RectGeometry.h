// Rectangle arithmetic shared by the preview exchange, the editor's image
// window and the drawing layer: fitting a rectangle into a square frame and
// rescaling one from one frame into another. Portable, so that the filter run
// and its tests compute exactly what the editor draws.
#pragma once

#include "host/memory/Geometry.h"

namespace rects {

inline int Width(const QDRect& rect) { return rect.right - rect.left; }
inline int Height(const QDRect& rect) { return rect.bottom - rect.top; }

// Replaces `content` by a rectangle of the same proportions inside the square
// of side s = the frame's width whose top-left corner is the frame's: a side
// longer than s is brought down to s (the other side truncated in
// proportion), a smaller rectangle keeps its size; then it is centred in the
// square (offsets (s - size) / 2, truncated).
void FitRect(QDRect& content, const QDRect& frame);

// Rescales `rect` from the `source` frame into the `destination` frame in
// integer arithmetic, every quotient truncated:
//   left' = left * dw / sw + (destination.left - source.left), likewise top;
//   right' = left' + width * dw / sw, bottom' = top' + height * dh / sh.
// A source without width or height leaves `rect` as it is.
void MapRect(QDRect& rect, const QDRect& source, const QDRect& destination);

// `rect` moved so that (0, 0) is `origin`'s top-left corner.
QDRect RelativeTo(const QDRect& rect, const QDRect& origin);

// A rectangle of `width` x `height` at (0, 0).
QDRect SizedRect(int width, int height);

}  // namespace rects
