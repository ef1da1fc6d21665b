/*
 * Derives the sizes of a packed DIB from its header fields and fills in fresh headers. The image
 * size builds on the row stride and absolute height, both worked out in 64 bits so that extreme
 * header values do not overflow.
 */
#include "bitmaps/dib/DibHeader.h"

#include <cstring>
#include <limits>

namespace {

std::uint32_t ColorCountForBits(std::uint32_t bitCount)
{
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The depths a DIB can have, smallest first.
constexpr std::int32_t kDepths[] = {1, 4, 8, 16, 24, 32};
constexpr std::int32_t kDepthAboveLargest = 24;

std::int32_t RoundedDepth(std::int32_t bitCount)
{
    for (std::int32_t depth : kDepths)
        if (bitCount <= depth)
            return depth;
    return kDepthAboveLargest;
}

}  // namespace

std::uint32_t DibColorCount(const BitmapInfoHeader& header)
{
    // A core header has no biClrUsed field, so the depth alone decides.
    if (header.biSize == kCoreHeaderBytes)
        return ColorCountForBits(header.biBitCount);
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    return ColorCountForBits(header.biBitCount);
}

std::uint32_t DibColorTableSize(const BitmapInfoHeader& header)
{
    const std::uint32_t entryBytes = header.biSize == kCoreHeaderBytes ? kCoreColorEntryBytes : kColorEntryBytes;
    return DibColorCount(header) * entryBytes;
}

std::int64_t DibRowStride(const BitmapInfoHeader& header)
{
    if (header.biWidth < 0)
        return 0;
    const std::int64_t bits = static_cast<std::int64_t>(header.biBitCount) * header.biWidth;
    // Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, 12 bytes.
    return (bits + 31) / 32 * 4;
}

std::int64_t DibAbsoluteHeight(const BitmapInfoHeader& header)
{
    // Widened before negating, since the negative of -2147483648 does not fit in 32 bits.
    const std::int64_t height = header.biHeight;
    return height < 0 ? -height : height;
}

std::int64_t DibImageSize(const BitmapInfoHeader& header)
{
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    // Both factors are below 2^35 and 2^32; a product that would not fit
    // (only absurd headers ask for one) is given as the largest value.
    const std::int64_t stride = DibRowStride(header);
    const std::int64_t height = DibAbsoluteHeight(header);
    // Dividing the limit tests the product without computing it; the zero test keeps the division
    // valid.
    if (height != 0 && stride > std::numeric_limits<std::int64_t>::max() / height)
        return std::numeric_limits<std::int64_t>::max();
    return stride * height;
}

void InitDibHeader(BitmapInfoHeader& header, std::int32_t width, std::int32_t height, std::int32_t bitCount)
{
    std::memset(&header, 0, sizeof header);
    header.biSize = kInfoHeaderBytes;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<std::uint16_t>(RoundedDepth(bitCount));
    // Comes last because the stride and height are read from the fields set above. The result is
    // cut to 32 bits, so a caller with large sides must check the 64-bit product itself, as NewDib
    // does.
    header.biSizeImage = static_cast<std::uint32_t>(DibRowStride(header) * DibAbsoluteHeight(header));
}
