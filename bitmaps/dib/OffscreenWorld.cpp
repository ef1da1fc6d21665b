/*
 * Builds, wraps, locks and frees pictures that are reached through a port record and a pixel map
 * behind a handle. The port and its pixel map name the same DIB block, so both must change
 * together. A new world is filled while its block is briefly locked, then handed to MakePort,
 * which an existing DIB also passes through. The base address is set only by LockWorldPixels, so
 * pixel access belongs between that call and UnlockWorldPixels.
 */
#include "bitmaps/dib/OffscreenWorld.h"

#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/LockedBlock.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::int32_t kBitsPerByte = 8;
constexpr std::int32_t kMaxBytesPerPixel = 4;
constexpr std::size_t kGrayLevels = 256;
// The dark gray in 5-5-5 form: 64 >> 3 in each of the three fields.
constexpr std::uint16_t kGray555 = (kNewWorldGray >> 3) * (1 | 1 << 5 | 1 << 10);

// Fills every pixel of a new DIB with dark gray, whatever its depth.
void FillDarkGray(std::uint8_t* dib, const DibLayout& layout)
{
    std::uint8_t* table = dib + kInfoHeaderBytes;
    std::uint8_t* pixels = dib + layout.pixelOffset;
    std::uint8_t gray[kMaxBytesPerPixel] = {kNewWorldGray, kNewWorldGray, kNewWorldGray, 0};
    const std::int32_t pixelBytes = layout.header.biBitCount / kBitsPerByte;
    if (pixelBytes == 1) {
        // Each entry gets its own index as blue, green and red, so index 64 shows as 64, 64, 64,
        // the same gray as at other depths.
        for (std::size_t level = 0; level < kGrayLevels; ++level)
            std::memset(table + level * kColorEntryBytes, static_cast<int>(level), 3);
    } else if (pixelBytes == 2) {
        // kGray555 is 8 × (1 + 32 + 1024) = 8456 = 0x2108, stored low byte first as 08 21.
        gray[0] = static_cast<std::uint8_t>(kGray555 & 0xFF);
        gray[1] = static_cast<std::uint8_t>(kGray555 >> 8);
    }
    // Rows advance by the stride, not by the pixel bytes: three 24-bit pixels fill 9 bytes of a
    // 12-byte row, and the padding is left as it was.
    for (std::int32_t row = 0; row < layout.height; ++row) {
        std::uint8_t* pixel = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.stride);
        for (std::int32_t column = 0; column < layout.width; ++column, pixel += pixelBytes)
            std::memcpy(pixel, gray, static_cast<std::size_t>(pixelBytes));
    }
}

// The port record and its pixel map around `dib` (not yet owned).
GraphicsPort* MakePort(platform::MemoryBlock dib, const QDRect& bounds, std::int32_t bitCount, std::int32_t rowBytes)
{
    auto* port = reinterpret_cast<GraphicsPort*>(NewPtrClear(sizeof(GraphicsPort)));
    if (!port)
        return nullptr;
    Handle pixMap = NewHandleClear(sizeof(PixMapRecord));
    if (!pixMap) {
        DisposePtr(port);
        return nullptr;
    }
    port->pixMap = pixMap;
    port->bounds = bounds;
    port->dib = dib;
    PixMapRecord* record = PixMapOf(port);
    // A 12-byte row is stored as 0x800C; WorldRowBytes masks the flag off and gives 12 again.
    record->rowBytes = static_cast<std::uint16_t>(kRowBytesFlag | rowBytes);
    record->bounds = bounds;
    record->pixelSize = static_cast<std::int16_t>(bitCount);
    record->dib = dib;
    return port;
}

}  // namespace

PixMapRecord* PixMapOf(const GraphicsPort* port)
{
    if (!port || !port->pixMap)
        return nullptr;
    return reinterpret_cast<PixMapRecord*>(*port->pixMap);
}

std::int32_t WorldRowBytes(const GraphicsPort* world)
{
    const PixMapRecord* record = PixMapOf(world);
    return record ? record->rowBytes & kRowBytesMask : 0;
}

Result NewWorld(GraphicsPort*& world, const QDRect& bounds, std::int32_t bytesPerPixel)
{
    world = nullptr;
    const std::int32_t width = bounds.right - bounds.left;
    const std::int32_t height = bounds.bottom - bounds.top;
    if (bytesPerPixel < 1 || bytesPerPixel > kMaxBytesPerPixel || width < 0 || height < 0)
        return Result::kOutOfMemory;
    const std::int32_t bitCount = bytesPerPixel * kBitsPerByte;
    BitmapInfoHeader header;
    // The negative height makes the DIB top-down, so the first stored row is the top one.
    InitDibHeader(header, width, -height, bitCount);
    const std::int64_t rowBytes = DibRowStride(header);
    // Tested before allocating, because a longer row would spill into the bits that readers mask
    // off. At 32 bits a width of 4095 gives 16380 and passes; 4096 gives 16384 and is refused.
    if (rowBytes > kMaxWorldRowBytes)
        return Result::kOutOfMemory;

    platform::MemoryBlock dib = NewDib(width, -height, bitCount);
    {
        LockedBlock locked(dib);
        DibLayout layout{};
        if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout)) {
            // Clears the lock holder too, so its destructor does not unlock a freed block.
            locked.UnlockAndFree();
            return Result::kOutOfMemory;
        }
        FillDarkGray(locked.Data(), layout);
    }
    world = MakePort(dib, bounds, bitCount, static_cast<std::int32_t>(rowBytes));
    if (!world) {
        platform::FreeBlock(dib);
        return Result::kOutOfMemory;
    }
    return Result::kNoError;
}

Result ReplaceWorld(GraphicsPort*& world, const QDRect& bounds, std::int32_t bytesPerPixel)
{
    // The old picture is gone even when the new one fails. The bounds must not lie in the old
    // world's record, which is freed before they are read.
    DisposeWorld(world);
    return NewWorld(world, bounds, bytesPerPixel);
}

void DisposeWorld(GraphicsPort*& world)
{
    if (!world)
        return;
    // The record goes last, since the block and the handle are read from it.
    platform::FreeBlock(world->dib);
    DisposeHandle(world->pixMap);
    DisposePtr(world);
    world = nullptr;
}

Result LockWorldPixels(GraphicsPort* world)
{
    PixMapRecord* record = PixMapOf(world);
    if (!record)
        return Result::kOutOfMemory;
    auto* data = static_cast<std::uint8_t*>(platform::LockBlock(world->dib));
    if (!data) {
        // Remake the pixels in place: the port record stays, its DIB and
        // pixel map are replaced by those of a new world of the same kind.
        GraphicsPort* fresh = nullptr;
        const Result result = NewWorld(fresh, world->bounds, record->pixelSize / kBitsPerByte);
        if (Failed(result))
            return result;
        // After the swap the fresh record holds the old block and pixel map, so disposing of it
        // frees those, while callers' pointers to the world remain valid.
        std::swap(world->pixMap, fresh->pixMap);
        std::swap(world->dib, fresh->dib);
        DisposeWorld(fresh);
        // The earlier record pointer led into the pixel map just freed.
        record = PixMapOf(world);
        data = static_cast<std::uint8_t*>(platform::LockBlock(world->dib));
        if (!data)
            return Result::kOutOfMemory;
    }
    DibLayout layout{};
    DescribeDib(data, platform::BlockSize(world->dib), PixelRows::NotNeeded, layout);
    // The block stays locked on success. For a wrapped bottom-up DIB this address is the bottom
    // row.
    record->baseAddress = data + layout.pixelOffset;
    return Result::kNoError;
}

void UnlockWorldPixels(GraphicsPort* world)
{
    if (world)
        platform::UnlockBlock(world->dib);
}

GraphicsPort* WorldFromDib(platform::MemoryBlock dib)
{
    DibLayout layout{};
    {
        LockedBlock locked(dib);
        if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout))
            return nullptr;
    }
    // The stride must fit the 14 bits of the row-bytes field.
    if (layout.stride > kMaxWorldRowBytes)
        return nullptr;
    const QDRect bounds{0, 0, static_cast<std::int16_t>(layout.height), static_cast<std::int16_t>(layout.width)};
    return MakePort(dib, bounds, layout.header.biBitCount, static_cast<std::int32_t>(layout.stride));
}
