// The header of a packed DIB and the sizes derived from it.
//
// A packed DIB is one memory block: this 40-byte header, the colour table
// (4-byte entries blue, green, red, 0), then the pixel rows, each padded to a
// multiple of 4 bytes; rows run bottom-up when biHeight is positive and
// top-down when it is negative. Files and resources may carry the older
// 12-byte core header instead; the readers convert it, so no block in memory
// carries one.
#pragma once

#include <cstdint>

// The Windows BITMAPINFOHEADER, field for field (little-endian, 40 bytes).
struct BitmapInfoHeader {
    std::uint32_t biSize;         // bytes of the header: 40 (12 for a core header)
    std::int32_t biWidth;         // pixels
    std::int32_t biHeight;        // pixels; negative for top-down rows
    std::uint16_t biPlanes;       // 1
    std::uint16_t biBitCount;     // bits per pixel
    std::uint32_t biCompression;  // DibCompression
    std::uint32_t biSizeImage;    // bytes of the pixel rows, 0 = derive
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;      // colour table entries, 0 = by bit count
    std::uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "the header is 40 bytes");

constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kColorEntryBytes = 4;      // RGBQUAD
constexpr std::uint32_t kCoreColorEntryBytes = 3;  // RGBTRIPLE

enum DibCompression : std::uint32_t {
    kCompressionNone = 0,
    kCompressionRle8 = 1,
    kCompressionRle4 = 2,
    kCompressionBitFields = 3,
};

// Colour count: for a core header by the bit count; otherwise biClrUsed when
// nonzero, else 2, 16 or 256 for 1, 4 or 8 bits and 0 for any other depth.
std::uint32_t DibColorCount(const BitmapInfoHeader& header);
// Bytes of the colour table: 3 per entry for a core header, else 4.
std::uint32_t DibColorTableSize(const BitmapInfoHeader& header);
// Bytes of one pixel row, padded to a multiple of 4 (0 for a negative width).
std::int64_t DibRowStride(const BitmapInfoHeader& header);
// Bytes of the pixel rows: biSizeImage when nonzero, else stride × |height|.
// (Measured with the absolute height: a top-down DIB has as many bytes as a
// bottom-up one.)
std::int64_t DibImageSize(const BitmapInfoHeader& header);
// |biHeight| without overflow.
std::int64_t DibAbsoluteHeight(const BitmapInfoHeader& header);

// Clears the header and sets biSize 40, the size, biPlanes 1, the bit count
// rounded up to the next of 1, 4, 8, 16, 24, 32 (a request above 32 gives 24)
// and biSizeImage = stride × |height|.
void InitDibHeader(BitmapInfoHeader& header, std::int32_t width, std::int32_t height, std::int32_t bitCount);
