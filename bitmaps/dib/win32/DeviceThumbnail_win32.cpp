/*
 * Makes a square 32-bit thumbnail by letting the graphics system scale and convert the colours.
 * DeviceThumbnail stretches the picture onto a bitmap in the screen's format, then reads that
 * bitmap back into a new DIB, which belongs to the caller.
 */
#include "bitmaps/dib/DeviceThumbnail.h"

#include "bitmaps/dib/LockedBlock.h"

#include <windows.h>

namespace {

// A memory device context holding a bitmap compatible with the screen.
class ScreenCompatibleBitmap {
public:
    explicit ScreenCompatibleBitmap(std::int32_t side)
    {
        HDC screen = GetDC(nullptr);
        mDc = CreateCompatibleDC(screen);
        // Made from the screen's context, not the memory one: a fresh memory context holds a
        // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
        mBitmap = CreateCompatibleBitmap(screen, side, side);
        ReleaseDC(nullptr, screen);
        if (mDc && mBitmap)
            mOld = SelectObject(mDc, mBitmap);
    }
    ~ScreenCompatibleBitmap()
    {
        // A bitmap should not be deleted while it is selected, so the old one goes back first.
        if (mOld)
            SelectObject(mDc, mOld);
        if (mBitmap)
            DeleteObject(mBitmap);
        if (mDc)
            DeleteDC(mDc);
    }
    ScreenCompatibleBitmap(const ScreenCompatibleBitmap&) = delete;
    ScreenCompatibleBitmap& operator=(const ScreenCompatibleBitmap&) = delete;

    bool IsReady() const { return mOld != nullptr; }
    HDC Dc() const { return mDc; }
    HBITMAP Bitmap() const { return mBitmap; }

private:
    HDC mDc = nullptr;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mOld = nullptr;
};

bool StretchInto(HDC dc, DibBlock picture, std::int32_t side)
{
    LockedBlock locked(picture);
    DibLayout layout{};
    // Compressed rows are admitted here, so the room for the pixels is checked separately: 1064
    // bytes of header and colours plus 10000 of image need a block of at least 11064.
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::NotNeeded, layout) ||
        layout.pixelOffset + static_cast<std::uint64_t>(layout.imageBytes) > locked.Size())
        return false;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(locked.Data());
    SetStretchBltMode(dc, COLORONCOLOR);
    return StretchDIBits(dc, 0, 0, side, side, 0, 0, layout.width, layout.height, locked.Data() + layout.pixelOffset,
                         info, DIB_RGB_COLORS, SRCCOPY) > 0;
}

bool ReadBack(const ScreenCompatibleBitmap& device, DibBlock thumbnail, std::int32_t side)
{
    LockedBlock locked(thumbnail);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout))
        return false;
    auto* info = reinterpret_cast<BITMAPINFO*>(locked.Data());
    return GetDIBits(device.Dc(), device.Bitmap(), 0, static_cast<UINT>(side), locked.Data() + layout.pixelOffset,
                     info, DIB_RGB_COLORS) == static_cast<int>(side);
}

}  // namespace

DibBlock DeviceThumbnail(DibBlock picture, std::int32_t side)
{
    if (!picture || side < 1)
        return nullptr;
    ScreenCompatibleBitmap device(side);
    if (!device.IsReady() || !StretchInto(device.Dc(), picture, side))
        return nullptr;
    DibBlock thumbnail = NewDib(side, side, 32);
    // The new block has not been handed out yet, so a failed read must free it here.
    if (thumbnail && !ReadBack(device, thumbnail, side)) {
        platform::FreeBlock(thumbnail);
        thumbnail = nullptr;
    }
    return thumbnail;
}
