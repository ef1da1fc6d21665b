/*
 * Draws packed DIBs, reads device bitmaps back into them and makes palettes from them. A block is
 * locked for the length of the call, and DescribeDib must turn its header into a layout before
 * anything else is read. Drawing then checks the pixel extent in DrawableDib, trims the rows with
 * ClipRows and lets Band choose the header, pixels and source row for StretchDIBits. The process
 * palette lives in one shared handle, so selecting it has no effect until it has been established.
 */
#include "bitmaps/dib/win32/DibDrawing.h"

#include "bitmaps/dib/LockedBlock.h"
#include "bitmaps/dib/win32/GdiOwners.h"

#include <cstring>
#include <vector>

namespace {

// A block that yields no palette leaves this null, so a later EstablishProcessPalette tries again.
HPALETTE gProcessPalette = nullptr;

constexpr WORD kPaletteVersion = 0x300;
constexpr int kFixedPaletteSize = 256;
// palNumEntries is a WORD, so a larger count would be cut short in NewPalette.
constexpr int kMaxPaletteEntries = 0xFFFF;
// The fixed palette of a 24-bit DIB steps red and green by 32, blue by 64.
constexpr int kRedGreenStep = 32;
constexpr int kBlueStep = 64;

// A locked DIB whose header, colour table and pixel data lie in its block.
struct DrawableDib {
    explicit DrawableDib(DibBlock block) : locked(block)
    {
        if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::NotNeeded, layout))
            return;
        const std::int64_t available = static_cast<std::int64_t>(locked.Size() - layout.pixelOffset);
        compressed = layout.header.biCompression != kCompressionNone
                  && layout.header.biCompression != kCompressionBitFields;
        // Compressed rows have no fixed stride, so their size comes from the layout; otherwise a
        // stride of 32 and 4 rows need 128 bytes.
        const std::int64_t needed = compressed ? layout.imageBytes : layout.stride * layout.height;
        valid = needed >= 0 && needed <= available;
    }

    // The rows topRow .. topRow + rows - 1 (counted from the top of the
    // picture) as a DIB of their own, so that the system draws it whole:
    // systems disagree on where a partial source rectangle of a top-down
    // DIB starts. A compressed DIB is drawn from its own rows.
    struct Rows {
        const BITMAPINFO* info;
        const void* bits;
        int sourceY;
    };
    // Needs a valid DIB and rows already limited by ClipRows. The pointers returned lead into the
    // locked block and the band member, so they last only as long as this object and, for the
    // header, until the next call.
    Rows Band(int topRow, int rows)
    {
        const auto* whole = reinterpret_cast<const BITMAPINFO*>(locked.Data());
        const std::uint8_t* pixels = locked.Data() + layout.pixelOffset;
        // Compressed rows cannot be found by stride, so the whole DIB is passed and the source row
        // counts from the bottom: height 100, topRow 10 and 30 rows give 60.
        if (compressed)
            return Rows{whole, pixels, layout.height - topRow - rows};
        // The header is changed in a copy, which leaves the caller's block as it was.
        band.assign(locked.Data(), locked.Data() + layout.pixelOffset);
        BitmapInfoHeader header = layout.header;
        const bool bottomUp = header.biHeight > 0;
        // The sign carries the row order, so it must survive the new height.
        header.biHeight = bottomUp ? rows : -rows;
        header.biSizeImage = 0;
        std::memcpy(band.data(), &header, sizeof header);
        // Bottom-up DIBs store the lowest row first: with height 100, topRow 10 and 30 rows the
        // band starts at stored row 60, in a top-down one at row 10.
        const int firstStored = bottomUp ? layout.height - topRow - rows : topRow;
        return Rows{reinterpret_cast<const BITMAPINFO*>(band.data()), pixels + firstStored * layout.stride, 0};
    }

    LockedBlock locked;
    DibLayout layout{};
    bool valid = false;
    bool compressed = false;
    std::vector<std::uint8_t> band;  // header and colour table of a band
};

// Limits a source band to the picture's rows; false when nothing is left.
bool ClipRows(int height, int& topRow, int& rows)
{
    // Rows above the picture are dropped from the count: topRow -5 with 20 rows becomes row 0 with
    // 15.
    if (topRow < 0) {
        rows += topRow;
        topRow = 0;
    }
    // A band starting at or below the picture's end gets a count of zero or less here and is
    // refused.
    if (topRow + rows > height)
        rows = height - topRow;
    return rows > 0;
}

class StretchModeScope {
public:
    StretchModeScope(HDC dc, int mode) : mDC(dc), mPrevious(SetStretchBltMode(dc, mode)) {}
    ~StretchModeScope()
    {
        // SetStretchBltMode returns zero on failure, and then there is no earlier mode to put
        // back.
        if (mPrevious)
            SetStretchBltMode(mDC, mPrevious);
    }

private:
    HDC mDC;
    int mPrevious;
};

// LOGPALETTE already holds one entry, so the storage has room for one more than is used. The
// caller owns the palette returned.
HPALETTE NewPalette(const std::vector<PALETTEENTRY>& entries)
{
    std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = kPaletteVersion;
    palette->palNumEntries = static_cast<WORD>(entries.size());
    std::memcpy(palette->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(palette);
}

// Counts like an odometer with red fastest: 224 + 32 wraps to 0 and carries into green, and green
// into blue. Entry 1 is (32, 0, 0), entry 8 (0, 32, 0), entry 64 (0, 0, 64) and entry 255 (224,
// 224, 192).
std::vector<PALETTEENTRY> FixedPaletteEntries()
{
    std::vector<PALETTEENTRY> entries(kFixedPaletteSize);
    int red = 0;
    int green = 0;
    int blue = 0;
    for (PALETTEENTRY& entry : entries) {
        entry = PALETTEENTRY{static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue), 0};
        red = (red + kRedGreenStep) & 0xFF;
        if (red == 0) {
            green = (green + kRedGreenStep) & 0xFF;
            if (green == 0)
                blue = (blue + kBlueStep) & 0xFF;
        }
    }
    return entries;
}

}  // namespace

bool DrawDib(HDC dc, int x, int y, int width, int height, DibBlock block, int sourceX, int sourceY,
             DWORD rasterOp)
{
    if (!dc)
        return false;
    if (!block)
        return PatBlt(dc, x, y, width, height, rasterOp) != 0;
    // Holds the lock until the function returns, so the band's pointers stay good during
    // StretchDIBits.
    DrawableDib dib(block);
    if (!dib.valid)
        return false;
    if (width == 0)
        width = dib.layout.width;
    if (height == 0)
        height = dib.layout.height;
    int rows = height;
    if (!ClipRows(dib.layout.height, sourceY, rows))
        return false;
    const DrawableDib::Rows band = dib.Band(sourceY, rows);
    return StretchDIBits(dc, x, y, width, rows, sourceX, band.sourceY, width, rows, band.bits, band.info,
                         DIB_RGB_COLORS, rasterOp) != 0;
}

bool StretchDib(HDC dc, const RECT& destination, const RECT& source, DibBlock block, DWORD rasterOp)
{
    if (!dc || !block)
        return false;
    DrawableDib dib(block);
    if (!dib.valid)
        return false;
    const int sourceWidth = source.right - source.left;
    int top = source.top;
    int rows = source.bottom - source.top;
    // A source rectangle with bottom at or above top has no rows and is refused, not drawn
    // mirrored.
    if (!ClipRows(dib.layout.height, top, rows))
        return false;
    const DrawableDib::Rows band = dib.Band(top, rows);
    // Shrinking keeps whole colours rather than and-ing pixels together.
    StretchModeScope mode(dc, COLORONCOLOR);
    return StretchDIBits(dc, destination.left, destination.top, destination.right - destination.left,
                         destination.bottom - destination.top, source.left, band.sourceY, sourceWidth, rows,
                         band.bits, band.info, DIB_RGB_COLORS, rasterOp) != 0;
}

DibBlock DibFromBitmap(HDC dc, HBITMAP bitmap, DibBlock block)
{
    BITMAP device{};
    if (!dc || !bitmap || !GetObjectA(bitmap, sizeof(device), &device))
        return nullptr;
    LockedBlock locked(block);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout))
        return nullptr;
    // The smaller height keeps GetDIBits from writing more rows than the block's header describes.
    const UINT rows = static_cast<UINT>(layout.height < device.bmHeight ? layout.height : device.bmHeight);
    auto* info = reinterpret_cast<BITMAPINFO*>(locked.Data());
    std::uint8_t* pixels = locked.Data() + layout.pixelOffset;
    if (rows > 0 && GetDIBits(dc, bitmap, 0, rows, pixels, info, DIB_RGB_COLORS) != 0)
        return block;

    // The system refused the block's format: read the bitmap's own depth.
    BITMAPINFOHEADER own{};
    own.biSize = sizeof(own);
    own.biWidth = layout.width;
    // Keeps the sign of the block's height, so both buffers have the same row order and can be
    // copied row by row.
    own.biHeight = layout.header.biHeight;
    own.biPlanes = 1;
    own.biBitCount = static_cast<WORD>(device.bmBitsPixel);
    // Rows are padded to 32 bits: 5 pixels of 16 bits are 80 bits, which take 12 bytes.
    const std::size_t ownStride = ((static_cast<std::size_t>(own.biBitCount) * layout.width + 31) / 32) * 4;
    // GetDIBits writes a colour table after the header for depths up to 8 bits, so room for 256
    // entries lies ahead of the pixels.
    std::vector<std::uint8_t> buffer(sizeof(BITMAPINFO) + 256 * sizeof(RGBQUAD) + ownStride * rows);
    auto* ownInfo = reinterpret_cast<BITMAPINFO*>(buffer.data());
    ownInfo->bmiHeader = own;
    std::uint8_t* ownPixels = buffer.data() + sizeof(BITMAPINFO) + 256 * sizeof(RGBQUAD);
    if (rows == 0 || GetDIBits(dc, bitmap, 0, rows, ownPixels, ownInfo, DIB_RGB_COLORS) == 0)
        return nullptr;
    if (layout.header.biBitCount == 32 && own.biBitCount == 16) {
        for (UINT row = 0; row < rows; ++row) {
            const std::uint8_t* from = ownPixels + row * ownStride;
            auto* to = reinterpret_cast<std::uint32_t*>(pixels + row * static_cast<std::size_t>(layout.stride));
            for (std::int32_t column = 0; column < layout.width; ++column) {
                std::uint16_t value;
                std::memcpy(&value, from + 2 * column, sizeof value);
                // The value lands in the low half with no colour conversion: 0x7C00 becomes
                // 0x00007C00.
                to[column] = value;
            }
        }
    }
    return block;
}

HPALETTE CreateDibPalette(DibBlock block)
{
    LockedBlock locked(block);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::NotNeeded, layout))
        return nullptr;
    const std::uint32_t count = DibColorCount(layout.header);
    if (count > 0 && count <= kMaxPaletteEntries) {
        std::vector<PALETTEENTRY> entries(count);
        const auto* table = reinterpret_cast<const RGBQUAD*>(locked.Data() + kInfoHeaderBytes);
        for (std::uint32_t i = 0; i < count; ++i)
            entries[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
        return NewPalette(entries);
    }
    if (count == 0 && layout.header.biBitCount == 24)
        return NewPalette(FixedPaletteEntries());
    return nullptr;
}

HPALETTE ProcessPalette()
{
    return gProcessPalette;
}

void EstablishProcessPalette(DibBlock block, HDC dc)
{
    // An existing palette ends the call before anything is selected into dc; SelectProcessPalette
    // does that for further contexts.
    if (gProcessPalette)
        return;
    gProcessPalette = CreateDibPalette(block);
    SelectProcessPalette(dc);
}

void SelectProcessPalette(HDC dc)
{
    if (!dc || !gProcessPalette)
        return;
    SelectPalette(dc, gProcessPalette, FALSE);
    RealizePalette(dc);
}
