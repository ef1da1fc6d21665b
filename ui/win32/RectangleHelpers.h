// Rectangle and colour helpers of the drawing layer, on the drawing layer's
// rectangle (top, left, bottom, right; right and bottom exclusive) and colour
// (three 16-bit components).
#pragma once

#include "host/memory/Geometry.h"
#include "engine/RectGeometry.h"
#include "resources/ControlPlaces.h"

#include <windows.h>

// Stores the four edges (given in left, top, right, bottom order).
void SetRect(QDRect& rect, int left, int top, int right, int bottom);
// Moves left and right inward by dh, top and bottom by dv (outward when
// negative).
void InsetRect(QDRect& rect, int dh, int dv);
// The GDI colour of a drawing-layer colour: the high byte of each component.
COLORREF ColorRef(const QDColor& color);

// The drawing layer fits and maps rectangles by the portable rules.
using rects::FitRect;
using rects::MapRect;

// Conversions between the drawing layer's and the system's rectangles.
inline RECT ToRECT(const QDRect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

// A control place of the editor's windows as the system's rectangle; a
// corner as an empty one there, for the controls that take their picture's
// size.
constexpr RECT ToRECT(const places::Box& box)
{
    return RECT{box.left, box.top, box.right, box.bottom};
}

constexpr RECT ToRECT(const places::Corner& corner)
{
    return RECT{corner.x, corner.y, 0, 0};
}

inline QDRect ToQDRect(const RECT& rect)
{
    return QDRect{static_cast<std::int16_t>(rect.top), static_cast<std::int16_t>(rect.left),
                  static_cast<std::int16_t>(rect.bottom), static_cast<std::int16_t>(rect.right)};
}
