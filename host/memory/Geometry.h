// Rectangles and colours of the engine, the preview and the drawing layer.
#pragma once

#include <cstdint>

// Four signed 16-bit values; right and bottom are exclusive.
struct QDRect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

// Three 16-bit components.
struct QDColor {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
};

inline bool IsEmptyRect(const QDRect& rect)
{
    return rect.bottom <= rect.top || rect.right <= rect.left;
}
