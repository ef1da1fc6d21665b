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

namespace edgewalk {

// a ÷ b rounded toward minus infinity and toward plus infinity (b > 0).
inline std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

inline std::int64_t CeilDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return (a % b != 0 && a > 0) ? quotient + 1 : quotient;
}

// The low 32 bits of a sum the 32-bit walk would have wrapped.
inline std::int32_t Wrapped(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace edgewalk

// The walker after `steps` calls of StepEdge (none for steps < 1), computed
// at once: a worker that starts painting a stroke part-way down skips the
// rows above in a few operations instead of walking them.
//
// With e the error before the first step, n the steps, ex = 2|dx| and
// ey = 2|dy|:
//  - y-major (ex <= ey): a step moves x when e >= 0, then e gains ex - ey or
//    ex. The steps that move are those at which e + j × ex has passed another
//    multiple of ey, so n steps move k = floor((e + (n - 1) ex) / ey) + 1
//    times (at least 0); the walk keeps e in [-ey, ex), which makes the count
//    exact from any state it reaches.
//  - x-major (ex > ey): a step first adds ey until e >= 0, moving x each
//    time, then moves x once more and adds ey - ex. The added ey's are the
//    fewest that keep e + j (ey - ex) + m ey >= 0 for the last step's j, so
//    n steps move n + m times with m = ceil(-(e + (n - 1)(ey - ex)) / ey)
//    (at least 0).
// A walker without rows (ey = 0) moves as StepEdge moves it, once per step.
inline void SkipEdge(EdgeWalker& walker, std::int32_t steps)
{
    using edgewalk::CeilDivide;
    using edgewalk::FloorDivide;
    using edgewalk::Wrapped;
    if (steps < 1)
        return;
    const std::int64_t n = steps;
    const std::int64_t ex = walker.twiceDx;
    const std::int64_t ey = walker.twiceDy;
    const std::int64_t error = walker.error;
    const bool right = walker.kind == EdgeKind::XMajorRight || walker.kind == EdgeKind::YMajorRight;
    std::int64_t moves = 0;
    std::int64_t newError = error;
    switch (walker.kind) {
    case EdgeKind::YMajorRight:
    case EdgeKind::YMajorLeft:
        if (ey == 0) {
            moves = error >= 0 ? n : 0;
            newError = error + n * ex;
            break;
        }
        moves = FloorDivide(error + (n - 1) * ex, ey) + 1;
        if (moves < 0)
            moves = 0;
        newError = error + n * ex - moves * ey;
        break;
    case EdgeKind::XMajorRight:
    case EdgeKind::XMajorLeft: {
        std::int64_t raised = 0;
        if (ey > 0) {
            raised = CeilDivide(-(error + (n - 1) * (ey - ex)), ey);
            if (raised < 0)
                raised = 0;
        }
        moves = n + raised;
        newError = error + n * (ey - ex) + raised * ey;
        break;
    }
    }
    walker.x = Wrapped(walker.x + (right ? moves : -moves));
    walker.error = Wrapped(newError);
}
