// Helpers for packed DIBs held in movable memory blocks: questions about the
// header, new blocks, scaled copies and turning the rows upside down.
//
// Every helper takes the block handle and locks it only for the access. A
// block that does not describe itself consistently (a header out of range,
// pixel rows that would run past the end of the block) is treated like a
// missing one: the helper answers none or false and touches nothing.
#pragma once

#include "bitmaps/dib/DibHeader.h"
#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>

using DibBlock = platform::MemoryBlock;

// Largest width and height of a DIB read from a file or a resource: outside
// input never makes the plug-in allocate more than that describes.
constexpr std::int32_t kMaxDibSide = 8192;
// Largest pixel data of a DIB read from outside (8192 × 8192 at 32 bits).
constexpr std::int64_t kMaxDibImageBytes = std::int64_t{256} * 1024 * 1024;
// Largest width and height of a DIB the plug-in makes itself (the 16-bit
// rectangles of the engine and the drawing layer cannot hold more).
constexpr std::int32_t kMaxNewDibSide = 32767;
// Largest pixel data of a DIB the plug-in makes itself (biSizeImage is 32 bits).
constexpr std::int64_t kMaxNewDibImageBytes = 0x7FFFFFFF;

// Where the parts of a packed DIB lie, checked against its block.
struct DibLayout {
    BitmapInfoHeader header;
    std::int32_t width;        // pixels
    std::int32_t height;       // |biHeight|, pixels
    std::int64_t stride;       // bytes per row
    std::size_t pixelOffset;   // bytes from the block start to the first stored row
    std::int64_t imageBytes;   // DibImageSize
};

enum class PixelRows {
    NotNeeded,     // the header and colour table must lie in the block
    Uncompressed,  // also: uncompressed rows, stride × height bytes inside the block
};

// Reads and checks the layout of the DIB at `data` (a locked block of `size`
// bytes). False when the header is not a 40-byte header or, with
// PixelRows::Uncompressed, when the rows are compressed or do not fit.
bool DescribeDib(const std::uint8_t* data, std::size_t size, PixelRows rows, DibLayout& layout);

// The rectangle 0, 0, biWidth, |biHeight| (all zero for a missing block).
struct DibBounds {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};
DibBounds GetDibInfo(DibBlock block);

// Copies the header, filling a zero biSizeImage and a zero biClrUsed with
// their derived values (a core header is copied as it is).
bool ReadDibHeader(DibBlock block, BitmapInfoHeader& header);

// A zero-filled block with an initialised header (InitDibHeader) and room for
// its colour table and pixels; null when the size is out of range (sides up
// to kMaxNewDibSide, pixels up to kMaxNewDibImageBytes) or the memory cannot
// be had.
DibBlock NewDib(std::int32_t width, std::int32_t height, std::int32_t bitCount);

// A nearest-neighbour copy of `source` at width × height (each above 127
// becomes 128), with the source's colour table and row order. 8, 24 and 32
// bits copy pixels, 4 bits copy nibbles, 1 bit gives an all-zero picture;
// any other depth, a compressed source or an empty size gives null.
DibBlock ScaledDibCopy(DibBlock source, std::int32_t width, std::int32_t height);

// Turns the DIB upside down in place: exchanges whole rows and negates
// biHeight. False (nothing changed) for a compressed or inconsistent DIB.
bool FlipDibRows(DibBlock block);
