// The editor's preview: the current style (gParams) painted over the
// before-screen into the after-screen with the engine, the way the final
// rendering paints that region: the strokes that can touch the region are
// laid out over the whole filter area, get their attributes from the
// before-screen, are culled, ordered, and painted whole one after another.
// (The final rendering layers overlapping strokes in its own order, so the
// two differ where a later stroke covers an earlier one.)
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "host/memory/Geometry.h"

#include <cstdint>

// How often the host's abort procedure is called between strokes (only to
// let the host serve its windows; its answer is not used).
enum class PollRate { EveryStroke, Rarely };

// The longest time between two polls when polling rarely, in milliseconds.
constexpr std::uint32_t kRarePollMilliseconds = 5;

// The automatic preview (after new preview pixels arrived, and a click in the
// image window while it shows the before-screen): a style of more than 199
// strokes is drawn with 200 strokes over the whole image (its count and
// density are restored afterwards), polling rarely.
void QuickPreview();

// Renders `region` (image coordinates) from `before` into `after` and
// releases the stroke list. A stroke list that cannot be had is told ("Could
// not allocate brush list"); any other failure is told as "Unknown Preview
// Error" and gResult is reset, so that the editor goes on.
void RenderPreview(GraphicsPort* before, GraphicsPort* after, const QDRect& region, PollRate poll);

// A locked screen: its first row and the bytes from one row to the next;
// `width` x `height` pixels of 4 bytes.
struct PreviewPixels {
    std::uint8_t* pixels;
    std::int32_t rowBytes;
    std::int32_t width;
    std::int32_t height;
};

// The rendering itself: layout, attributes, culling, order, background and
// painting, into at most the screens' size. Returns 0, the layout's failure
// (1, the user told) or -108 when no raster state can be had.
std::int16_t PreviewCore(const PreviewPixels& before, const PreviewPixels& after, const QDRect& region,
                         PollRate poll);
