// The one brush image every stroke is drawn from: the current brush's 8-bit
// mask, enlarged once when it is smaller than the largest stroke of the run,
// so that the rasterizer samples it at about one-to-one or less.
//
// A pixel is a brush value 0..255 (0 paints nothing): the DIB's pixel index
// taken directly, its palette never consulted. Rows are stored top row first
// whatever the row order of the brush's DIB.
#pragma once

#include "host/memory/Result.h"

#include <cstdint>

class BrushSource;
struct PaintingContext;
struct GraphicsPort;

struct BrushImage {
    std::int16_t width = 0;   // pixels, at least 1 while pixels is set
    std::int16_t height = 0;  // pixels, at least 1 while pixels is set
    std::uint8_t* pixels = nullptr;  // width × height bytes, top row first, stride = width
};


// What the brush images made now are for: the editor's previews, which draw
// brushes at their own resolution, or a rendering of the style.
enum class BrushImageUse { Editing, Rendering };

// What the run tells the brush image about itself: the area of the host's
// image (A of the size rule) and the use. The run keeps it current (at
// start, on every continue call and when the final rendering begins);
// everything that makes or sizes a brush image reads it.
struct BrushImageRun {
    std::uint32_t imageArea = 0;
    BrushImageUse use = BrushImageUse::Rendering;
};

// How making a brush image went: kNoError, kOutOfMemory when memory runs out
// or the error of LockWorldPixels (MakeBrushCurrent also gives kStopped: no
// usable picture). A failure while copying the brush at its own size is also
// told to the user as its number (ShowErrorNumber), which the caller does
// when tellNumber is set.
struct BrushImageResult {
    Result code = Result::kNoError;
    bool tellNumber = false;
};

// Builds or rebuilds the painting's gBrushImage from `offscreen` (normally gBrushScreen).
// For editing the image is made for size value 999, so the preview draws
// brushes at their own resolution; for a rendering for the larger of the
// style's two size values (limited to 0..99999). A source larger than the
// target in both directions is copied at its own size; otherwise it is
// resampled (filtered, linear) to the target size, at least 1 × 1; a target
// longer than 8192 pixels on a side (the largest brush picture) is scaled
// down to that, keeping its proportions, and its strokes are drawn scaled
// up, so the image never exceeds 64 MB. After kOutOfMemory the image has no
// pixels and is not drawn from. Without a source offscreen the image stays
// as it is.
BrushImageResult CreateBrushImage(PaintingContext& painting, GraphicsPort* offscreen);

// Frees the pixels and the record and clears gBrushImage.
void DisposeBrushImage(PaintingContext& painting);

// The size (in pixels, with the rounding terms of the rule) at which the
// brush image covers the area fraction that size value `sizeValue` asks for
// of the host image (gBrushImageRun.imageArea): width = sqrt(A × t(s) / q) + 0.5, height = width × q +
// 0.5, with q the height-to-width ratio of gBrushScreen. Also records A for
// StrokeScaleForSize. Both are 0 without a brush offscreen.
void BrushImageTargetSize(PaintingContext& painting, double& width, double& height, std::int32_t sizeValue);

// The factor by which the rasterizer scales the brush image for a stroke of
// size value `sizeValue` (0..99999): (sqrt(A × t(s)) + 0.5) / image width,
// with A as last recorded by BrushImageTargetSize. 0 without a brush image.
double StrokeScaleForSize(const PaintingContext& painting, std::int32_t sizeValue);

// Installs a brush: disposes of the previous brush offscreen, loads the
// brush's full DIB when absent (returns kStopped when it cannot), turns a
// bottom-up DIB top-down, wraps it as gBrushScreen (which takes it over) and
// builds the brush image (CreateBrushImage). A DIB that is not an
// uncompressed 8-bit picture is refused with kStopped and stays with the
// brush; a wrap that fails for memory gives kOutOfMemory and leaves the DIB
// with the brush as well.
BrushImageResult MakeBrushCurrent(PaintingContext& painting, BrushSource& brush);
