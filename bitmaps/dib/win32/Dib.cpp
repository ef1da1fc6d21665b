/*
 * Holds one picture as a packed DIB and draws, loads and saves it. TakeBlock adopts a block and
 * caches its size and depth, and FreeBlock clears them again, so the cached numbers change
 * together with the block. Drawing centres on DrawIn, which picks the transparent, unscaled or
 * stretched path; DrawAt goes through it and DrawInScaled falls back on it. The value set by
 * SetTransparentColor is a colour-table index for 8-bit pictures and a colour otherwise, and
 * OpaquePixel reads it accordingly.
 */
#include "bitmaps/dib/win32/Dib.h"

#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/dib/LockedBlock.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "bitmaps/dib/win32/FileChooser.h"
#include "bitmaps/dib/win32/Offscreen.h"

#include <cstring>

namespace {

constexpr const char* kBitmapExtension = ".bmp";
// The transparent composition works on 32-bit pixels (blue, green, red, 0).
constexpr std::int32_t kCompositionBits = 32;

bool NameHasFullStop(const std::string& path)
{
    const std::size_t nameStart = path.find_last_of("\\/:");
    // The search starts after the last separator, so in C:\my.files\brush the stop in the folder
    // name does not count and the name still gets its extension.
    const std::size_t dot = path.find('.', nameStart == std::string::npos ? 0 : nameStart + 1);
    return dot != std::string::npos;
}

int RectWidth(const RECT& rect)
{
    return rect.right - rect.left;
}

int RectHeight(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Pixel i of a stored row as blue, green, red; false when it is transparent
// or the depth is not drawn by the transparent path.
bool OpaquePixel(const std::uint8_t* row, std::int32_t column, const DibLayout& layout, const std::uint8_t* table,
                 std::uint32_t transparent, std::uint8_t (&bgr)[3])
{
    switch (layout.header.biBitCount) {
    case 8: {
        const std::uint8_t index = row[column];
        // An index past the colour table has no colour to copy, so it counts as transparent.
        if (index == transparent || index >= DibColorCount(layout.header))
            return false;
        std::memcpy(bgr, table + index * kColorEntryBytes, 3);
        return true;
    }
    case 24:
    case 32: {
        // Pixels are stored blue first while the colour keeps red in its low byte: 0x000000FF,
        // pure red, matches the bytes 0, 0, 255. The fourth byte of a 32-bit pixel is not
        // compared.
        const std::uint8_t* pixel = row + column * (layout.header.biBitCount / 8);
        const bool matches = pixel[0] == GetBValue(transparent) && pixel[1] == GetGValue(transparent)
                          && pixel[2] == GetRValue(transparent);
        std::memcpy(bgr, pixel, 3);
        return !matches;
    }
    default:
        return false;
    }
}

}  // namespace

Dib::Dib(HINSTANCE instance, int resourceId, HDC referenceDC)
{
    DibBlock block = LoadDibResource(instance, resourceId);
    if (!block)
        return;
    TakeBlock(block);
    mUseCount = 1;
    EstablishProcessPalette(block, referenceDC);
}

Dib::Dib(platform::MemoryBlock block, DibOwnership owns) : mOwns(owns == DibOwnership::Owned)
{
    TakeBlock(block);
}

Dib::Dib() = default;

Dib::~Dib()
{
    FreeBlock();
}

// Overwrites the handle without freeing what was there, so a block already held must go through
// FreeBlock first.
void Dib::TakeBlock(platform::MemoryBlock block)
{
    mBlock = block;
    const DibBounds bounds = GetDibInfo(block);
    mWidth = bounds.right;
    mHeight = bounds.bottom;
    BitmapInfoHeader header{};
    mBitCount = ReadDibHeader(block, header) ? header.biBitCount : 0;
}

void Dib::FreeBlock()
{
    // A borrowed block is merely forgotten; freeing it stays with its owner.
    if (mBlock && mOwns)
        platform::FreeBlock(mBlock);
    mBlock = nullptr;
    mWidth = 0;
    mHeight = 0;
    mBitCount = 0;
}

bool Dib::LoadFromFile(HWND owner, std::string* pathUsed, const char* givenPath, bool* rejected)
{
    std::string path = givenPath ? givenPath : "";
    if (!givenPath && !ChooseBitmapFile(owner, path, FileDialogMode::Open))
        return false;
    bool refused = false;
    DibBlock block = LoadBrushFile(path, refused);
    if (rejected)
        *rejected = refused;
    if (!block)
        return false;
    // The old picture is given up once the new one is loaded, so a failed load keeps it. FreeBlock
    // must run before mOwns is set, or a borrowed block would be freed as if it were owned.
    FreeBlock();
    mOwns = true;
    TakeBlock(block);
    ++mUseCount;
    if (pathUsed)
        *pathUsed = path;
    return true;
}

bool Dib::SaveToFile(HWND owner)
{
    if (!mBlock)
        return false;
    std::string path;
    if (!ChooseBitmapFile(owner, path, FileDialogMode::Save))
        return false;
    if (!NameHasFullStop(path))
        path += kBitmapExtension;
    return WriteBmpFile(path, mBlock);
}

void Dib::Release()
{
    --mUseCount;
    if (mUseCount <= 0 && mBlock && mOwns)
        FreeBlock();
}

void Dib::SetTransparentColor(COLORREF color)
{
    mTransparent = true;
    mTransparentColor = color;
    if (mBitCount != 8)
        return;
    // Transparency stays off unless an entry matches, because 8-bit pixels are compared by index
    // and the colour value itself would mean nothing there.
    mTransparent = false;
    LockedBlock locked(mBlock);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::NotNeeded, layout))
        return;
    const std::uint32_t count = DibColorCount(layout.header);
    const auto* table = reinterpret_cast<const RGBQUAD*>(locked.Data() + kInfoHeaderBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (table[i].rgbRed == GetRValue(color) && table[i].rgbGreen == GetGValue(color)
            && table[i].rgbBlue == GetBValue(color)) {
            // The first match wins: if entries 5 and 9 hold the same colour, pixels with index 9
            // are still painted.
            mTransparentColor = i;
            mTransparent = true;
            return;
        }
    }
}

void Dib::DrawAt(HDC dc, int x, int y)
{
    DrawIn(dc, RECT{x, y, x + mWidth, y + mHeight});
}

void Dib::DrawIn(HDC dc, const RECT& rect)
{
    if (!mBlock || !dc)
        return;
    if (mTransparent) {
        DrawTransparent(dc, rect);
        return;
    }
    if (RectWidth(rect) == mWidth && RectHeight(rect) == mHeight) {
        DrawDib(dc, rect.left, rect.top, 0, 0, mBlock, 0, 0, SRCCOPY);
        return;
    }
    StretchDib(dc, rect, RECT{0, 0, mWidth, mHeight}, mBlock, SRCCOPY);
}

void Dib::DrawInScaled(HDC dc, const RECT& rect)
{
    if (!mBlock || !dc)
        return;
    // The copy is drawn without regard to the transparent colour. Its sides stop at 128, so a 200
    // x 100 rectangle gets a 128 x 100 copy at its top-left corner.
    DibBlock copy = ScaledDibCopy(mBlock, RectWidth(rect), RectHeight(rect));
    if (!copy) {
        DrawIn(dc, rect);
        return;
    }
    DrawDib(dc, rect.left, rect.top, 0, 0, copy, 0, 0, SRCCOPY);
    platform::FreeBlock(copy);
}

// The picture over what the device context shows: the area under the
// picture is read back, the picture's opaque pixels are laid over it in
// 32-bit colour (so an 8-bit picture keeps its own colours), and the result
// is drawn back. Both row orders are composed.
void Dib::DrawTransparent(HDC dc, const RECT& rect)
{
    if (mWidth <= 0 || mHeight <= 0)
        return;
    Offscreen offscreen(mWidth, mHeight, 8, dc);
    const RECT whole{0, 0, mWidth, mHeight};
    offscreen.CopyFrom(dc, whole, rect);
    DibBlock background = NewDib(mWidth, mHeight, kCompositionBits);
    if (!background)
        return;
    if (DibFromBitmap(offscreen.GetDC(), offscreen.GetBitmap(), background)) {
        // Both locks end with this block, before the background is drawn and freed.
        LockedBlock picture(mBlock);
        LockedBlock target(background);
        DibLayout source{};
        DibLayout result{};
        if (DescribeDib(picture.Data(), picture.Size(), PixelRows::Uncompressed, source)
            && DescribeDib(target.Data(), target.Size(), PixelRows::Uncompressed, result)) {
            const std::uint8_t* table = picture.Data() + kInfoHeaderBytes;
            // The background is bottom-up, so in a top-down picture 10 rows high, row 0 goes to
            // target row 9.
            for (std::int32_t row = 0; row < source.height; ++row) {
                // Both are laid out bottom-up unless the picture is top-down.
                const std::int32_t targetRow = source.header.biHeight < 0 ? source.height - 1 - row : row;
                const std::uint8_t* from = picture.Data() + source.pixelOffset + row * source.stride;
                std::uint8_t* to = target.Data() + result.pixelOffset + targetRow * result.stride;
                for (std::int32_t column = 0; column < source.width; ++column) {
                    std::uint8_t bgr[3];
                    if (OpaquePixel(from, column, source, table, mTransparentColor, bgr))
                        std::memcpy(to + column * 4, bgr, 3);
                }
            }
        }
    }
    // The composition has the picture's own size; stretching comes last, after the transparent
    // pixels have been matched exactly.
    if (RectWidth(rect) == mWidth && RectHeight(rect) == mHeight)
        DrawDib(dc, rect.left, rect.top, 0, 0, background, 0, 0, SRCCOPY);
    else
        StretchDib(dc, rect, whole, background, SRCCOPY);
    platform::FreeBlock(background);
}
