// The editor's three pictures of the host's image and the regions that tie
// them together. All three are offscreen worlds of 4 bytes per pixel (blue,
// green, red, a fourth byte), made in the first UI stage, the two screens
// remade for every new preview region, and all disposed of at finish:
//   gThumbnail     the whole filter area, scaled to fit the image window;
//   gBeforeScreen  the preview region at full resolution, as delivered;
//   gAfterScreen   the same region painted with the current style.
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "host/memory/Geometry.h"

#include <cstdint>

extern GraphicsPort* gThumbnail;
extern GraphicsPort* gBeforeScreen;
extern GraphicsPort* gAfterScreen;

// The preview region in image coordinates (a square).
extern QDRect gPreviewRegion;
// gPreviewRegion as it was when the first preview was set up; every later
// region keeps its width and height.
extern QDRect gRememberedRegion;
// The preview region in the image window's coordinates.
extern QDRect gMarqueeRect;

// What the image window shows; flipped by the main window's magnifier
// toggle, WholeImage when the module is loaded, kept across runs.
enum class ImageDisplay { WholeImage, PreviewRegion };
extern ImageDisplay gImageDisplay;

constexpr std::int32_t kPreviewBytesPerPixel = 4;

// Makes the thumbnail with the filter rectangle's proportions fitted into
// `imageWindow` (FitRect), then both screens at the size of `previewSquare`.
// On a failure tells the user ("Problem allocating preview offscreens") and
// returns the error (-108); what was made stays until finish.
std::int16_t AllocateThumbnail(const QDRect& filter, const QDRect& imageWindow, const QDRect& previewSquare);

// Remakes the before- and after-screens at the size of `size`; 0 or -108.
std::int16_t AllocatePreviewScreens(const QDRect& size);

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
