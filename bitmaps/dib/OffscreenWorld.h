// Offscreen worlds: pictures the engine and the editor address like a drawing
// port. A world is a GraphicsPort in pointer memory whose pixel map (a
// PixMapRecord behind a handle) describes a packed DIB in a movable block.
// The brush offscreen and the preview's thumbnail, before- and after-screens
// are worlds; the drawing layer's window ports are GraphicsPorts with a
// window instead of pixels.
#pragma once

#include "host/memory/Geometry.h"
#include "host/memory/Handles.h"
#include "host/memory/Result.h"
#include "platform/Platform.h"

#include <cstdint>

// The row-bytes field carries a flag in its top bit; readers use the low 14
// bits, so a world's rows are at most kMaxWorldRowBytes long.
constexpr std::uint16_t kRowBytesFlag = 0x8000;
constexpr std::uint16_t kRowBytesMask = 0x3FFF;
constexpr std::int32_t kMaxWorldRowBytes = kRowBytesMask;

// The colour every new world starts with (the system's dark gray brush).
constexpr std::uint8_t kNewWorldGray = 64;

struct PixMapRecord {
    std::uint8_t* baseAddress;  // the first stored pixel row; valid only while locked
    std::uint16_t rowBytes;     // kRowBytesFlag | bytes per row (the DIB's stride)
    QDRect bounds;              // the same as the port's
    std::int16_t pixelSize;     // bits per pixel
    platform::MemoryBlock dib;  // the same block as the port's
    void* window;               // the same as the port's
};

struct GraphicsPort {
    Handle pixMap;              // a PixMapRecord
    QDRect bounds;              // a world's pixel rectangle (top, left, bottom, right)
    platform::MemoryBlock dib;  // the pixels, or null for a window port
    void* window;               // the window of a window port, else null
    std::int32_t reserved[2];   // zero
};

// The pixel map of a port (null for a null port or one without a pixel map).
PixMapRecord* PixMapOf(const GraphicsPort* port);
// Bytes per row as readers take them: the low 14 bits of the field.
std::int32_t WorldRowBytes(const GraphicsPort* world);

// Makes a world of the bounds' size with bytesPerPixel (1 to 4) × 8 bits per
// pixel over a new top-down DIB whose pixels are all dark gray (64, 64, 64;
// an 8-bit world gets a gray colour table and index 64). Returns kNoError,
// or kOutOfMemory when memory runs out or the size cannot be described
// (negative, or rows longer than kMaxWorldRowBytes); then nothing stays
// allocated and `world` is null.
Result NewWorld(GraphicsPort*& world, const QDRect& bounds, std::int32_t bytesPerPixel);
// Disposes of `world` (if any), then NewWorld.
Result ReplaceWorld(GraphicsPort*& world, const QDRect& bounds, std::int32_t bytesPerPixel);
// Frees the DIB, the pixel map and the record; `world` becomes null. A null
// world is left alone.
void DisposeWorld(GraphicsPort*& world);

// Locks the DIB and points the pixel map's base address at the first pixel.
// When the lock fails the world is made anew in place (same bounds and
// depth, dark gray pixels) and locked once more. Returns kNoError or
// kOutOfMemory.
Result LockWorldPixels(GraphicsPort* world);
// Unlocks the DIB; the base address must not be used until the next lock.
void UnlockWorldPixels(GraphicsPort* world);

// Wraps an existing packed DIB: bounds (0, 0, height, width), the DIB's depth
// and row bytes. The world owns the DIB from then on (DisposeWorld frees it).
// Null, and the DIB left to its owner, when the DIB is compressed, its rows
// do not fit its block or its size cannot be described, or memory runs out.
GraphicsPort* WorldFromDib(platform::MemoryBlock dib);
