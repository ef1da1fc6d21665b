// A scanline Bresenham stepper over one edge of a stroke's quadrilateral:
// called once per image row, it gives the edge's column on that row using
// integer steps only.
#pragma once

#include <cstdint>

enum class EdgeKind : std::uint8_t {
    XMajorRight = 1,  // more columns than rows, moving right
    XMajorLeft = 2,
    YMajorRight = 3,  // more rows than columns (or vertical), moving right
    YMajorLeft = 4,
};

// The walker keeps its terms in 32 bits: they equal the 16-bit terms of the
// classic stepper for every edge shorter than 16384 pixels and do not wrap
// for longer ones.
struct EdgeWalker {
    std::int32_t twiceDx = 0;  // 2 |dx|
    std::int32_t twiceDy = 0;  // 2 |dy|
    std::int32_t error = 0;
    std::int32_t x = 0;        // the current column
    EdgeKind kind = EdgeKind::YMajorRight;
};

// Starts the walker at (x0, y0) toward (x1, y1).
inline void StartEdge(EdgeWalker& walker, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    const std::int32_t dx = x1 - x0;
    const std::int32_t dy = y1 - y0;
    const std::int32_t absDx = dx < 0 ? -dx : dx;
    const std::int32_t absDy = dy < 0 ? -dy : dy;
    walker.twiceDx = 2 * absDx;
    walker.twiceDy = 2 * absDy;
    if (walker.twiceDx > walker.twiceDy) {
        walker.kind = dx > 0 ? EdgeKind::XMajorRight : EdgeKind::XMajorLeft;
        walker.error = walker.twiceDy - absDx;
    } else {
        walker.kind = dx >= 0 ? EdgeKind::YMajorRight : EdgeKind::YMajorLeft;
        walker.error = walker.twiceDx - absDy;
    }
    walker.x = x0;
}

// Moves one row down and returns the new column.
inline std::int32_t StepEdge(EdgeWalker& walker)
{
    switch (walker.kind) {
    case EdgeKind::YMajorRight:
    case EdgeKind::YMajorLeft:
        if (walker.error >= 0) {
            walker.error -= walker.twiceDy;
            walker.x += walker.kind == EdgeKind::YMajorRight ? 1 : -1;
        }
        walker.error += walker.twiceDx;
        break;
    case EdgeKind::XMajorRight:
    case EdgeKind::XMajorLeft: {
        const std::int32_t step = walker.kind == EdgeKind::XMajorRight ? 1 : -1;
        // A flat edge (no rows) is never stepped by a stroke's own walk; the
        // guard keeps a misuse from looping for ever.
        while (walker.error < 0 && walker.twiceDy > 0) {
            walker.error += walker.twiceDy;
            walker.x += step;
        }
        walker.x += step;
        walker.error += walker.twiceDy - walker.twiceDx;
        break;
    }
    }
    return walker.x;
}
