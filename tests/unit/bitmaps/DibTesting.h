// Small packed DIBs for the bitmap and brush tests.
#pragma once

#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/LockedBlock.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace dibtesting {

using Pattern = std::function<std::uint8_t(int column, int row)>;

// A DIB made with NewDib, a gray colour table and each byte of stored row r
// set to pattern(byte, r).
inline DibBlock MakeDib(std::int32_t width, std::int32_t height, std::int32_t bitCount, const Pattern& pattern)
{
    DibBlock block = NewDib(width, height, bitCount);
    LockedBlock locked(block);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout))
        return block;
    const std::uint32_t colors = DibColorCount(layout.header);
    for (std::uint32_t i = 0; i < colors; ++i)
        std::memset(locked.Data() + kInfoHeaderBytes + i * kColorEntryBytes, static_cast<int>(i & 0xFF), 3);
    const std::int64_t rowBytes = (static_cast<std::int64_t>(bitCount) * width + 7) / 8;
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int64_t b = 0; b < rowBytes; ++b)
            locked.Data()[layout.pixelOffset + r * layout.stride + b] = pattern(static_cast<int>(b), r);
    return block;
}

// Every byte of the block.
inline std::vector<std::uint8_t> BlockBytes(DibBlock block)
{
    LockedBlock locked(block);
    return std::vector<std::uint8_t>(locked.Data(), locked.Data() + locked.Size());
}

// Stored row r of the DIB, `bytes` long.
inline std::vector<std::uint8_t> StoredRow(DibBlock block, std::int32_t row, std::size_t bytes)
{
    LockedBlock locked(block);
    DibLayout layout{};
    DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout);
    const std::uint8_t* start = locked.Data() + layout.pixelOffset + row * layout.stride;
    return std::vector<std::uint8_t>(start, start + bytes);
}

inline BitmapInfoHeader HeaderOf(DibBlock block)
{
    BitmapInfoHeader header{};
    LockedBlock locked(block);
    std::memcpy(&header, locked.Data(), sizeof header);
    return header;
}

// A fixture file under tests/fixtures/bmp.
inline std::string FixturePath(const std::string& name)
{
    return std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/bmp/" + name;
}

}  // namespace dibtesting
