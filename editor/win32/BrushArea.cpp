/*
 * Paints the brush slots' thumbnails and the current brush, and finds the slot under a point, all
 * from one array of rectangles. Paint goes through the slots and then calls PaintCurrentBrush,
 * which turns the engine's 8-bit brush image into a temporary gray DIB of the box's size. When
 * that fails, a DIB of the image's own size is stretched into the box instead. Both DIBs last for
 * one paint only, so nothing is cached between calls.
 */
#include "editor/win32/BrushArea.h"

#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/LockedBlock.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "editor/BitmapSlotBrush.h"
#include "editor/BrushSlots.h"
#include "engine/BrushImage.h"
#include "host/run/RunState.h"
#include "engine/Resampler.h"
#include "ui/win32/RectangleHelpers.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kGrayDepth = 8;
constexpr int kGrayLevels = 256;

// A top-down 8-bit gray DIB, locked for its lifetime and freed with it.
class GrayDib {
public:
    GrayDib(std::int32_t width, std::int32_t height) : mBlock(NewDib(width, -height, kGrayDepth))
    {
        // A failure here or in DescribeDib leaves mPixels null. Valid reports that and has to be
        // asked before Row is used.
        if (!mBlock)
            return;
        mLock = std::make_unique<LockedBlock>(mBlock);
        DibLayout layout{};
        if (!DescribeDib(mLock->Data(), mLock->Size(), PixelRows::Uncompressed, layout))
            return;
        std::uint8_t* table = mLock->Data() + kInfoHeaderBytes;
        // The color table follows the info header. Setting the first three bytes of an entry to
        // its own index makes pixel value 128 show as gray (128, 128, 128).
        for (int level = 0; level < kGrayLevels; ++level)
            std::memset(table + level * kColorEntryBytes, level, 3);
        mPixels = mLock->Data() + layout.pixelOffset;
        mStride = static_cast<std::int32_t>(layout.stride);
    }
    ~GrayDib()
    {
        // The lock refers to the block, so it must go first. Left to member destruction it would
        // outlive the block.
        mLock.reset();
        platform::FreeBlock(mBlock);
    }
    GrayDib(const GrayDib&) = delete;
    GrayDib& operator=(const GrayDib&) = delete;

    bool Valid() const { return mPixels != nullptr; }
    DibBlock Block() const { return mBlock; }
    std::uint8_t* Row(std::int32_t row) { return mPixels + static_cast<std::ptrdiff_t>(row) * mStride; }

    // The rows for the resampler: the brush image's and this picture's.
    static std::uint8_t* SourceLine(std::int32_t row, void* data)
    {
        const BrushImage* image = static_cast<const BrushImage*>(data);
        // Rows outside the image give null rather than an address outside the pixels. The image's
        // rows are unpadded: at width 30, row 2 starts at byte 60, while a DIB row takes 32 bytes
        // and starts at 64.
        if (row < 0 || row >= image->height)
            return nullptr;
        return image->pixels + static_cast<std::ptrdiff_t>(row) * image->width;
    }
    static std::uint8_t* DestinationLine(std::int32_t row, void* data)
    {
        return static_cast<GrayDib*>(data)->Row(row);
    }

private:
    DibBlock mBlock;
    std::unique_ptr<LockedBlock> mLock;
    std::uint8_t* mPixels = nullptr;
    std::int32_t mStride = 0;
};

}  // namespace

BrushArea::BrushArea()
{
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        mRects[static_cast<std::size_t>(slot)] = ToRECT(places::mainWindow::BrushSlot(slot));
    mRects[kCurrentBrushBox] = kCurrentBrushRect;
}

int BrushArea::SlotAt(POINT point) const
{
    // The current-brush box lies after the slots in mRects and is not searched. PtInRect leaves
    // out a rectangle's right and bottom edges.
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        if (PtInRect(&mRects[static_cast<std::size_t>(slot)], point))
            return slot;
    return -1;
}

void BrushArea::Invalidate(HWND window) const
{
    if (!window)
        return;
    for (const RECT& rect : mRects)
        InvalidateRect(window, &rect, FALSE);
}

void BrushArea::Paint(HDC dc, const BrushSlots& slots) const
{
    for (int slot = 0; slot < kBrushSlotCount; ++slot) {
        auto* brush = dynamic_cast<BitmapSlotBrush*>(slots.At(slot));
        if (!brush || !brush->Object().Thumbnail())
            continue;
        const RECT& rect = mRects[static_cast<std::size_t>(slot)];
        DrawDib(dc, rect.left, rect.top, 0, 0, brush->Object().Thumbnail(), 0, 0, SRCCOPY);
    }
    if (slots.At(slots.CurrentSlot()))
        PaintCurrentBrush(dc);
}

void BrushArea::PaintCurrentBrush(HDC dc) const
{
    BrushImage* image = Painting().gBrushImage;
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return;
    const RECT& box = mRects[kCurrentBrushBox];
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    {
        // The inner scope frees this picture before the fallback below allocates its own.
        GrayDib resampled(width, height);
        if (resampled.Valid()
            && ResampleImage(0, 0, image->width, image->height, 0, 0, width, height, 1, &GrayDib::SourceLine,
                             &GrayDib::DestinationLine, kResampleLinear, nullptr, image, &resampled, nullptr)
                   == kResampleDone) {
            DrawDib(dc, box.left, box.top, 0, 0, resampled.Block(), 0, 0, SRCCOPY);
            return;
        }
    }
    // Without a resampled picture: the brush image stretched into the box.
    GrayDib full(image->width, image->height);
    if (!full.Valid())
        return;
    // Copied row by row because the DIB's stride can be larger than the image's width.
    for (int row = 0; row < image->height; ++row)
        std::memcpy(full.Row(row), image->pixels + static_cast<std::ptrdiff_t>(row) * image->width,
                    static_cast<std::size_t>(image->width));
    StretchDib(dc, box, RECT{0, 0, image->width, image->height}, full.Block(), SRCCOPY);
}
