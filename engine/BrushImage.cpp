#include "engine/BrushImage.h"

#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushSource.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/RealToInteger.h"
#include "engine/Resampler.h"
#include "host/memory/Handles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>


namespace {

// The editor draws its previews from brushes made for this size value.
constexpr std::int32_t kEditingSizeValue = 999;
constexpr std::int32_t kLargestSizeValue = 99999;
constexpr std::int32_t kSmallPieceEnd = 9999;  // the two pieces of the area fraction
constexpr std::int32_t kMaxBrushSide = 32767;  // a brush world's sides
// The longest side an enlarged brush image may have, that of the largest
// brush picture: strokes wider than this (only on images of well over 100
// million pixels) are drawn from it scaled up, so that no size value, and
// no image size, makes the brush image larger than 64 MB.
constexpr double kMaxEnlargedSide = kMaxDibSide;
constexpr std::int32_t kBrushBitCount = 8;

// The wanted brush area as a fraction of the image: 4 % at 9999, then 5 % to
// 50 % from 10000 to 99999 (the two pieces do not meet).
double AreaFraction(std::int32_t sizeValue)
{
    sizeValue = std::max(sizeValue, 0);
    return sizeValue <= kSmallPieceEnd ? sizeValue * 0.04 / 9999 : sizeValue * 0.5 / 99999;
}

std::int32_t BrushSizeValue(const PaintingContext& painting)
{
    if (painting.gBrushImageRun.use == BrushImageUse::Editing)
        return kEditingSizeValue;
    const std::int32_t largest = std::max(painting.gParams.sizeValue1, painting.gParams.sizeValue2);
    return std::min(std::max(largest, 0), kLargestSizeValue);
}

// A resampler line: one row of a picture with its own stride.
struct Picture {
    std::uint8_t* base;
    std::int32_t rowBytes;
    std::int32_t rows;
};

std::uint8_t* PictureLine(std::int32_t row, void* data)
{
    const Picture* picture = static_cast<const Picture*>(data);
    if (row < 0 || row >= picture->rows)
        return nullptr;
    return picture->base + static_cast<std::size_t>(row) * static_cast<std::size_t>(picture->rowBytes);
}

void ReleasePixels(BrushImage& image)
{
    DisposePtr(image.pixels);
    image.pixels = nullptr;
    image.width = 0;
    image.height = 0;
}

// Copies the offscreen at its own size (it is larger than the target).
Result CopyAtOwnSize(BrushImage& image, GraphicsPort* offscreen, std::int32_t width, std::int32_t height)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!image.pixels || static_cast<std::size_t>(image.width) * image.height != bytes) {
        ReleasePixels(image);
        image.pixels = reinterpret_cast<std::uint8_t*>(NewPtrClear(static_cast<std::int32_t>(bytes)));
        if (!image.pixels)
            return Result::kOutOfMemory;
    }
    image.width = static_cast<std::int16_t>(width);
    image.height = static_cast<std::int16_t>(height);
    const Result locked = LockWorldPixels(offscreen);
    if (Failed(locked))
        return locked;
    const std::uint8_t* base = PixMapOf(offscreen)->baseAddress;
    const std::size_t rowBytes = static_cast<std::size_t>(WorldRowBytes(offscreen));
    for (std::int32_t row = 0; row < height; ++row)
        std::memcpy(image.pixels + static_cast<std::size_t>(row) * width, base + row * rowBytes,
                    static_cast<std::size_t>(width));
    UnlockWorldPixels(offscreen);
    return Result::kNoError;
}

// Resamples the offscreen to the target size (it is not larger than the
// target in at least one direction).
Result ResampleToTarget(BrushImage& image, GraphicsPort* offscreen, std::int32_t sourceWidth, std::int32_t sourceHeight,
                        double targetWidth, double targetHeight)
{
    ReleasePixels(image);
    const double longer = std::max(targetWidth, targetHeight);
    if (longer > kMaxEnlargedSide) {
        targetWidth = targetWidth * (kMaxEnlargedSide / longer);
        targetHeight = targetHeight * (kMaxEnlargedSide / longer);
    }
    // An empty brush image would leave StrokeScaleForSize dividing by zero.
    const std::int32_t width = std::min(std::max(TruncateToInt32(targetWidth), 1), kMaxBrushSide);
    const std::int32_t height = std::min(std::max(TruncateToInt32(targetHeight), 1), kMaxBrushSide);
    const std::int64_t bytes = static_cast<std::int64_t>(width) * height;
    image.pixels = reinterpret_cast<std::uint8_t*>(NewPtrClear(static_cast<std::int32_t>(bytes)));
    if (!image.pixels)
        return Result::kOutOfMemory;
    image.width = static_cast<std::int16_t>(width);
    image.height = static_cast<std::int16_t>(height);
    const Result locked = LockWorldPixels(offscreen);
    if (Failed(locked))
        return locked;
    Picture source{PixMapOf(offscreen)->baseAddress, WorldRowBytes(offscreen), sourceHeight};
    Picture destination{image.pixels, width, height};
    ResampleImage(0, 0, sourceWidth, sourceHeight, 0, 0, width, height, 1, PictureLine, PictureLine,
                  kResampleLinear, nullptr, &source, &destination, nullptr);
    UnlockWorldPixels(offscreen);
    return Result::kNoError;
}

// An offscreen the brush image can be read from: 8 bits per pixel, rows at
// least as long as the width.
bool IsReadableBrushWorld(const GraphicsPort* offscreen, std::int32_t width, std::int32_t height)
{
    const PixMapRecord* record = PixMapOf(offscreen);
    return record && record->pixelSize == kBrushBitCount && width >= 1 && height >= 1 && width <= kMaxBrushSide &&
           height <= kMaxBrushSide && WorldRowBytes(offscreen) >= width;
}

bool IsBrushDib(platform::MemoryBlock dib)
{
    BitmapInfoHeader header{};
    return ReadDibHeader(dib, header) && header.biBitCount == kBrushBitCount &&
           header.biCompression == kCompressionNone;
}

}  // namespace

BrushImageResult CreateBrushImage(PaintingContext& painting, GraphicsPort* offscreen)
{
    if (!offscreen)
        return {Result::kNoError, false};
    const std::int32_t sourceWidth = offscreen->bounds.right - offscreen->bounds.left;
    const std::int32_t sourceHeight = offscreen->bounds.bottom - offscreen->bounds.top;
    if (!IsReadableBrushWorld(offscreen, sourceWidth, sourceHeight))
        return {Result::kOutOfMemory, false};
    if (!painting.gBrushImage) {
        void* record = NewPtrClear(sizeof(BrushImage));
        if (!record)
            return {Result::kOutOfMemory, false};
        painting.gBrushImage = new (record) BrushImage();
    }

    double targetWidth = 0.0;
    double targetHeight = 0.0;
    BrushImageTargetSize(painting, targetWidth, targetHeight, BrushSizeValue(painting));
    if (sourceWidth > targetWidth && sourceHeight > targetHeight) {
        const Result result = CopyAtOwnSize(*painting.gBrushImage, offscreen, sourceWidth, sourceHeight);
        if (result == Result::kOutOfMemory)
            ReleasePixels(*painting.gBrushImage);
        return {result, Failed(result)};
    }
    return {ResampleToTarget(*painting.gBrushImage, offscreen, sourceWidth, sourceHeight, targetWidth, targetHeight), false};
}

void DisposeBrushImage(PaintingContext& painting)
{
    if (!painting.gBrushImage)
        return;
    ReleasePixels(*painting.gBrushImage);
    painting.gBrushImage->~BrushImage();
    DisposePtr(painting.gBrushImage);
    painting.gBrushImage = nullptr;
}

void BrushImageTargetSize(PaintingContext& painting, double& width, double& height, std::int32_t sizeValue)
{
    painting.brushReferenceArea = static_cast<double>(painting.gBrushImageRun.imageArea);
    width = 0.0;
    height = 0.0;
    if (!painting.gBrushScreen)
        return;
    const std::int32_t sourceWidth = painting.gBrushScreen->bounds.right - painting.gBrushScreen->bounds.left;
    const std::int32_t sourceHeight = painting.gBrushScreen->bounds.bottom - painting.gBrushScreen->bounds.top;
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const double aspect = static_cast<double>(sourceHeight) / sourceWidth;
    width = std::sqrt(painting.brushReferenceArea * AreaFraction(sizeValue) / aspect) + 0.5;
    height = width * aspect + 0.5;
}

double StrokeScaleForSize(const PaintingContext& painting, std::int32_t sizeValue)
{
    if (!painting.gBrushImage || painting.gBrushImage->width <= 0)
        return 0.0;
    return (std::sqrt(painting.brushReferenceArea * AreaFraction(sizeValue)) + 0.5) / painting.gBrushImage->width;
}

BrushImageResult MakeBrushCurrent(PaintingContext& painting, BrushSource& brush)
{
    DisposeWorld(painting.gBrushScreen);
    if (!brush.HasFullBitmap())
        brush.LoadFullBitmap();
    platform::MemoryBlock dib = brush.HasFullBitmap() ? brush.FullBitmap() : nullptr;
    if (!dib || !IsBrushDib(dib))
        return {Result::kStopped, false};  // no usable picture
    painting.gBrushScreen = WorldFromDib(dib);
    if (!painting.gBrushScreen)
        return {Result::kOutOfMemory, false};
    brush.ReleaseFullBitmapOwnership();
    BitmapInfoHeader header{};
    if (ReadDibHeader(dib, header) && header.biHeight > 0)
        FlipDibRows(dib);
    return CreateBrushImage(painting, painting.gBrushScreen);
}
