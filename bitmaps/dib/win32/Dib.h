// The Dib object: one packed DIB (header, colour table, pixel rows) in a
// movable memory block, with a use count, an ownership flag and an optional
// transparent colour, drawn into device contexts by the system's DIB
// functions. The block is locked only around each access.
//
// The first DIB made from a bitmap resource also gives the process its one
// logical palette (see ProcessPalette in DibDrawing.h).
#pragma once

#include "platform/Platform.h"

#include <windows.h>

#include <cstdint>
#include <string>

enum class DibOwnership { Borrowed, Owned };

class Dib {
public:
    // Loads bitmap resource `resourceId` of `instance`; the use count becomes
    // 1. When the process has no palette yet, one is made from this picture
    // and selected into `referenceDC` as a foreground palette and realized.
    Dib(HINSTANCE instance, int resourceId, HDC referenceDC);
    // Takes `block`; the use count is 0. With DibOwnership::Owned releasing
    // (or destroying) the object frees the block.
    Dib(platform::MemoryBlock block, DibOwnership owns);
    // Without a picture; see LoadFromFile.
    Dib();
    // Frees an owned block still held.
    ~Dib();
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    // Loads a brush file: `givenPath` when it is given, else the file the user
    // picks in the open dialog owned by `owner`. On success the use count goes
    // up by 1 and the path used is copied to `pathUsed` (when given).
    // `rejected` (when given) is set when the file is a BMP file that the
    // brush-file rule refuses. False when nothing was loaded.
    bool LoadFromFile(HWND owner, std::string* pathUsed, const char* givenPath, bool* rejected);
    // Writes the picture as a BMP file that the user names in the save dialog
    // (".bmp" is added when the name has no full stop). False without a
    // picture, when the dialog is cancelled or the file cannot be created.
    bool SaveToFile(HWND owner);
    // Drops one use; at zero or below the block is freed when it is owned.
    void Release();

    bool HasPicture() const { return mBlock != nullptr; }
    int Width() const { return mWidth; }
    // |biHeight|.
    int Height() const { return mHeight; }
    int BitCount() const { return mBitCount; }
    platform::MemoryBlock GetBlock() const { return mBlock; }
    void SetOwns(DibOwnership owns) { mOwns = owns == DibOwnership::Owned; }
    std::int32_t UseCount() const { return mUseCount; }

    // Makes `color` (0x00BBGGRR) transparent. For an 8-bit picture the first
    // colour-table entry with the same red, green and blue becomes the
    // transparent index; without such an entry the picture draws opaque.
    void SetTransparentColor(COLORREF color);
    bool IsTransparent() const { return mTransparent; }
    // The palette index (8-bit pictures) or colour that is left unpainted.
    std::uint32_t TransparentColor() const { return mTransparentColor; }

    // The picture with its top-left corner at (x, y), unscaled.
    void DrawAt(HDC dc, int x, int y);
    // The picture into `rect`: unscaled when the sizes agree, else stretched;
    // a transparent picture leaves its transparent pixels unpainted.
    void DrawIn(HDC dc, const RECT& rect);
    // A copy scaled to the rectangle's size (at most 128 x 128) drawn
    // unscaled; DrawIn when no copy can be made.
    void DrawInScaled(HDC dc, const RECT& rect);

private:
    void TakeBlock(platform::MemoryBlock block);
    void FreeBlock();
    void DrawTransparent(HDC dc, const RECT& rect);

    platform::MemoryBlock mBlock = nullptr;
    std::int32_t mUseCount = 0;
    bool mOwns = true;
    std::uint32_t mTransparentColor = 0;
    bool mTransparent = false;
    // Read from the header when the block is taken.
    int mWidth = 0;
    int mHeight = 0;
    int mBitCount = 0;
};
