// The editor's preview painted by the engine: the current style over the
// before-screen into the after-screen, the way the final rendering paints
// that region: the strokes that can touch the region are laid out over the
// whole filter area, get their attributes from the before-screen, are
// culled, ordered, and painted whole one after another. (The final
// rendering layers overlapping strokes in its own order, so the two differ
// where a later stroke covers an earlier one.)
//
// A preview with much to paint has its rows shared out among the apply's
// workers: each paints every stroke, in list order, over its own rows only,
// so every pixel sees the strokes in the same order as in one pass.
#pragma once

#include "host/memory/Geometry.h"
#include "host/memory/HostAbi.h"
#include "host/memory/Result.h"

#include <cstdint>

struct PaintingContext;

// How often the host's abort procedure is called between strokes (only to
// let the host serve its windows; its answer is not used).
enum class PollRate { EveryStroke, Rarely };

// The longest time between two polls when polling rarely, in milliseconds.
constexpr std::uint32_t kRarePollMilliseconds = 5;

// A locked screen: its first row and the bytes from one row to the next;
// `width` x `height` pixels of 4 bytes.
struct PreviewPixels {
    std::uint8_t* pixels;
    std::int32_t rowBytes;
    std::int32_t width;
    std::int32_t height;
};

// What a preview paints from and how it treats the host.
struct PreviewTarget {
    QDRect region;           // image coordinates
    QDRect filter;           // the filter rectangle, image coordinates
    PollRate poll;
    host::AbortProc abort;   // may be null
    Result callResult;       // the host call's result so far: a failed call lays out no stroke
    std::int32_t threads;    // workers a preview worth sharing out may use
};

// Layout, attributes, culling, order, background and painting, into at most
// the screens' size. Returns kNoError, kStrokeListUnavailable (the layout's
// list could not be had; the caller tells the user) or kOutOfMemory when no
// raster state can be had or a worker failed.
Result PaintPreview(PaintingContext& painting, const PreviewPixels& before, const PreviewPixels& after,
                    const PreviewTarget& target);
