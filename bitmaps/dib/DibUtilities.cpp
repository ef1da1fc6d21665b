/*
 * Creates, measures, scales and flips packed DIBs held in memory blocks. DescribeDib is the common
 * gate: it checks a block's header against the block's real size and gives the layout from which
 * scaling and flipping compute their row addresses. Blocks are reached through a LockedBlock, and
 * the functions that make a DIB return a new block, or null on failure. Scaling picks source rows
 * and columns from precomputed maps, then copies row by row.
 */
#include "bitmaps/dib/DibUtilities.h"

#include "bitmaps/dib/LockedBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Scaled copies are for thumbnails and button faces: never above 128.
constexpr std::int32_t kMaxScaledSide = 128;

// Which destination row or column takes which source one: floor(j × (n − 1) /
// (m − 1) + 0.5). A single destination takes the first source.
std::vector<std::int32_t> NearestMap(std::int32_t sourceCount, std::int32_t destinationCount)
{
    // The entries start at 0, which is already the answer for a single destination; returning
    // early also avoids dividing by zero steps.
    std::vector<std::int32_t> map(static_cast<std::size_t>(destinationCount), 0);
    if (destinationCount < 2)
        return map;
    const double span = static_cast<double>(sourceCount - 1);
    const double steps = static_cast<double>(destinationCount - 1);
    for (std::int32_t j = 0; j < destinationCount; ++j) {
        // The first and last source pixels are both kept. Shrinking 5 to 3 gives 0, floor(2.5) = 2
        // and floor(4.5) = 4; enlarging 2 to 4 gives 0, 0, 1, 1.
        const double position = std::floor(j * span / steps + 0.5);
        map[static_cast<std::size_t>(j)] = std::min(static_cast<std::int32_t>(position), sourceCount - 1);
    }
    return map;
}

std::uint8_t Nibble(const std::uint8_t* row, std::int32_t column)
{
    // Two pixels share a byte, the left one in the high half: column 3 is the low half of byte 1.
    const std::uint8_t byte = row[column / 2];
    return column % 2 == 0 ? static_cast<std::uint8_t>(byte >> 4) : static_cast<std::uint8_t>(byte & 0x0F);
}

void SetNibble(std::uint8_t* row, std::int32_t column, std::uint8_t value)
{
    // The other half of the byte is kept, so neighbouring pixels can be written one after the
    // other. The value must be 0 to 15, as Nibble returns it.
    std::uint8_t& byte = row[column / 2];
    if (column % 2 == 0)
        byte = static_cast<std::uint8_t>((byte & 0x0F) | value << 4);
    else
        byte = static_cast<std::uint8_t>((byte & 0xF0) | value);
}

void CopyScaledRow(const std::uint8_t* source, std::uint8_t* destination, const std::vector<std::int32_t>& columns,
                   std::int32_t bitCount)
{
    const std::int32_t width = static_cast<std::int32_t>(columns.size());
    if (bitCount == 4) {
        for (std::int32_t j = 0; j < width; ++j)
            SetNibble(destination, j, Nibble(source, columns[static_cast<std::size_t>(j)]));
        return;
    }
    // Needs a depth of whole bytes; ScaledDibCopy returns before this point for 1 bit and the
    // branch above handles 4.
    const std::size_t pixelBytes = static_cast<std::size_t>(bitCount / 8);
    for (std::int32_t j = 0; j < width; ++j)
        std::memcpy(destination + static_cast<std::size_t>(j) * pixelBytes,
                    source + static_cast<std::size_t>(columns[static_cast<std::size_t>(j)]) * pixelBytes, pixelBytes);
}

}  // namespace

// Fills the layout step by step, so it is usable only when the result is true. With NotNeeded the
// pixel bytes are not compared with the block size; a caller that goes on to use them, such as
// WriteBmpFile, makes that test itself.
bool DescribeDib(const std::uint8_t* data, std::size_t size, PixelRows rows, DibLayout& layout)
{
    if (!data || size < kInfoHeaderBytes)
        return false;
    std::memcpy(&layout.header, data, sizeof layout.header);
    const BitmapInfoHeader& header = layout.header;
    if (header.biSize != kInfoHeaderBytes || header.biWidth < 0)
        return false;
    layout.width = header.biWidth;
    // The limits are tested on the 64-bit height, before it is narrowed to 32 bits below.
    const std::int64_t height = DibAbsoluteHeight(header);
    if (height > kMaxNewDibSide || layout.width > kMaxNewDibSide)
        return false;
    layout.height = static_cast<std::int32_t>(height);
    layout.stride = DibRowStride(header);
    // Multiplied in 64 bits: a biClrUsed of 0x40000000 times 4 would wrap to 0 in 32 bits and pass
    // the test.
    const std::uint64_t tableBytes = static_cast<std::uint64_t>(DibColorCount(header)) * kColorEntryBytes;
    if (tableBytes > size - kInfoHeaderBytes)
        return false;
    layout.pixelOffset = static_cast<std::size_t>(kInfoHeaderBytes + tableBytes);
    layout.imageBytes = DibImageSize(header);
    if (rows == PixelRows::NotNeeded)
        return true;
    // Run-length rows have no fixed length, so a row could not be found by its stride.
    if (header.biCompression != kCompressionNone && header.biCompression != kCompressionBitFields)
        return false;
    // Measured from stride and height rather than biSizeImage, because the row loops step by
    // these. The subtraction cannot wrap, as the colour table was found to fit above.
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(layout.stride) * static_cast<std::uint64_t>(layout.height);
    return rowBytes <= size - layout.pixelOffset;
}

DibBounds GetDibInfo(DibBlock block)
{
    LockedBlock locked(block);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::NotNeeded, layout))
        return DibBounds{0, 0, 0, 0};
    return DibBounds{0, 0, layout.width, layout.height};
}

// Fills the derived sizes into the caller's copy only; the block keeps its zeros. AppendPixels
// takes its pixel byte count from the biSizeImage given here.
bool ReadDibHeader(DibBlock block, BitmapInfoHeader& header)
{
    LockedBlock locked(block);
    if (!locked.Data() || locked.Size() < kInfoHeaderBytes)
        return false;
    std::memcpy(&header, locked.Data(), sizeof header);
    // The later fields do not exist in a core header, so nothing is derived from them.
    if (header.biSize == kCoreHeaderBytes)
        return true;
    if (header.biSizeImage == 0)
        header.biSizeImage = static_cast<std::uint32_t>(DibImageSize(header));
    if (header.biClrUsed == 0)
        header.biClrUsed = DibColorCount(header);
    return true;
}

DibBlock NewDib(std::int32_t width, std::int32_t height, std::int32_t bitCount)
{
    if (width < 0 || width > kMaxNewDibSide || height < -kMaxNewDibSide || height > kMaxNewDibSide)
        return nullptr;
    BitmapInfoHeader header;
    InitDibHeader(header, width, height, bitCount);
    // Recomputed in 64 bits, since biSizeImage holds only the low 32 bits and could look small for
    // a huge picture.
    if (DibRowStride(header) * DibAbsoluteHeight(header) > kMaxNewDibImageBytes)
        return nullptr;
    const std::size_t bytes = kInfoHeaderBytes + DibColorTableSize(header) + static_cast<std::size_t>(header.biSizeImage);
    DibBlock block = platform::AllocateBlock(bytes);
    if (!block)
        return nullptr;
    LockedBlock locked(block);
    if (!locked.Data()) {
        locked.UnlockAndFree();
        return nullptr;
    }
    std::memcpy(locked.Data(), &header, sizeof header);
    return block;
}

DibBlock ScaledDibCopy(DibBlock source, std::int32_t width, std::int32_t height)
{
    // Each side is capped by itself, so the proportions can change: a request for 200 × 50 gives
    // 128 × 50.
    width = std::min(width, kMaxScaledSide);
    height = std::min(height, kMaxScaledSide);
    if (width < 1 || height < 1)
        return nullptr;
    LockedBlock locked(source);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout) || layout.width < 1 ||
        layout.height < 1)
        return nullptr;
    const std::int32_t bitCount = layout.header.biBitCount;
    // 16 bits is refused here; DeviceThumbnail is the other way for such a depth.
    const bool copiesPixels = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    if (!copiesPixels)
        return nullptr;

    // The copy is laid out by its own header: biClrUsed is 0 there, so its
    // colour table has the full size for its depth.
    BitmapInfoHeader header;
    InitDibHeader(header, width, height, bitCount);
    const std::size_t tableBytes = DibColorTableSize(header);
    const std::size_t pixelOffset = kInfoHeaderBytes + tableBytes;
    const std::size_t bytes = pixelOffset + header.biSizeImage;
    DibBlock copy = platform::AllocateBlock(bytes);
    LockedBlock target(copy);
    if (!target.Data()) {
        target.UnlockAndFree();
        return nullptr;
    }
    // Rows are copied in stored order, so a top-down source needs a top-down copy or the picture
    // would turn upside down. The size fields stay right, as they use the absolute height.
    if (layout.header.biHeight < 0)
        header.biHeight = -height;
    std::memcpy(target.Data(), &header, sizeof header);
    // The smaller table sets the length: an 8-bit source with 16 colours supplies 64 of the copy's
    // 1024 bytes, and a 24-bit copy takes none.
    std::memcpy(target.Data() + kInfoHeaderBytes, locked.Data() + kInfoHeaderBytes,
                std::min(tableBytes, layout.pixelOffset - kInfoHeaderBytes));
    if (bitCount == 1)
        return copy;  // one-bit pictures come out all zero

    const std::vector<std::int32_t> columns = NearestMap(layout.width, width);
    const std::vector<std::int32_t> rows = NearestMap(layout.height, height);
    // The copy's stride differs from the source's, as each is padded for its own width.
    const std::size_t targetStride = static_cast<std::size_t>(DibRowStride(header));
    for (std::int32_t i = 0; i < height; ++i) {
        const std::size_t sourceRowIndex = static_cast<std::size_t>(rows[static_cast<std::size_t>(i)]);
        const std::uint8_t* sourceRow =
            locked.Data() + layout.pixelOffset + sourceRowIndex * static_cast<std::size_t>(layout.stride);
        std::uint8_t* targetRow = target.Data() + pixelOffset + static_cast<std::size_t>(i) * targetStride;
        CopyScaledRow(sourceRow, targetRow, columns, bitCount);
    }
    return copy;
}

// Reverses the stored row order and the sign of biHeight together, so the picture looks the same
// but changes between bottom-up and top-down. A second call restores the block.
bool FlipDibRows(DibBlock block)
{
    LockedBlock locked(block);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout))
        return false;
    const std::size_t stride = static_cast<std::size_t>(layout.stride);
    std::uint8_t* pixels = locked.Data() + layout.pixelOffset;
    // Stops at the middle, or the swaps would undo themselves. With 5 rows, 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (std::int32_t i = 0; i < layout.height / 2; ++i) {
        std::uint8_t* upper = pixels + static_cast<std::size_t>(i) * stride;
        std::uint8_t* lower = pixels + static_cast<std::size_t>(layout.height - 1 - i) * stride;
        std::swap_ranges(upper, upper + stride, lower);
    }
    BitmapInfoHeader header = layout.header;
    header.biHeight = -header.biHeight;
    std::memcpy(locked.Data(), &header, sizeof header);
    return true;
}
