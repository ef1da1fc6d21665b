// The editor's three pictures of the host's image (gThumbnail,
// gBeforeScreen, gAfterScreen, declared with the rest of the run's state):
// making, remaking and disposing of them, and sampling the thumbnail.
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "host/memory/Geometry.h"
#include "host/memory/Result.h"
#include "host/run/RunState.h"

#include <cstdint>


constexpr std::int32_t kPreviewBytesPerPixel = 4;

// Makes the thumbnail with the filter rectangle's proportions fitted into
// `imageWindow` (FitRect), then both screens at the size of `previewSquare`.
// On a failure tells the user ("Problem allocating preview offscreens") and
// returns the error (kOutOfMemory); what was made stays until finish.
Result AllocateThumbnail(const QDRect& filter, const QDRect& imageWindow, const QDRect& previewSquare);

// Remakes the before- and after-screens at the size of `size`; kNoError or
// kOutOfMemory.
Result AllocatePreviewScreens(const QDRect& size);

// Disposes of the thumbnail and both screens (finish).
void DisposePreviewPictures();

// The width and height of a world (0 for none).
std::int32_t WorldWidth(const GraphicsPort* world);
std::int32_t WorldHeight(const GraphicsPort* world);

struct ThumbnailColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// One thumbnail pixel, x and y limited to the thumbnail; black without one.
// The illustrations of the panels sample the image through it.
ThumbnailColor SampleThumbnail(std::int32_t x, std::int32_t y);
