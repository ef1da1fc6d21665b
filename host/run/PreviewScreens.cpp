/*
 * Creates, replaces, frees and samples the run's three 4-byte-per-pixel pictures. The first setup
 * makes the thumbnail and then both screens; later regions need only the screens remade. Sampling
 * takes the lock for a single pixel and gives it back before returning.
 */
#include "host/run/PreviewScreens.h"

#include "host/messages/Messages.h"
#include "engine/RectGeometry.h"

namespace {

// Pictures start at (0, 0) wherever their area lies in the image: top 300, left 200, bottom 500,
// right 400 becomes a 200 by 200 rectangle at the origin.
QDRect ZeroBased(const QDRect& rect)
{
    return rects::SizedRect(rects::Width(rect), rects::Height(rect));
}

}  // namespace

std::int32_t WorldWidth(const GraphicsPort* world)
{
    return world ? world->bounds.right - world->bounds.left : 0;
}

std::int32_t WorldHeight(const GraphicsPort* world)
{
    return world ? world->bounds.bottom - world->bounds.top : 0;
}

Result AllocatePreviewScreens(const QDRect& size)
{
    RunState& run = Run();
    const QDRect bounds = ZeroBased(size);
    Result result = ReplaceWorld(run.gBeforeScreen, bounds, kPreviewBytesPerPixel);
    // The after-screen is left untouched if the before-screen could not be replaced.
    if (!Failed(result))
        result = ReplaceWorld(run.gAfterScreen, bounds, kPreviewBytesPerPixel);
    return result;
}

Result AllocateThumbnail(const QDRect& filter, const QDRect& imageWindow, const QDRect& previewSquare)
{
    QDRect fitted = filter;
    rects::FitRect(fitted, imageWindow);
    Result result = ReplaceWorld(Run().gThumbnail, ZeroBased(fitted), kPreviewBytesPerPixel);
    if (!Failed(result))
        result = AllocatePreviewScreens(previewSquare);
    // One message covers a failure of the thumbnail or of either screen.
    if (Failed(result))
        ShowMarkedMessage("pProblem allocating preview offscreens.\r\rTry increasing memory partition.");
    return result;
}

void DisposePreviewPictures()
{
    RunState& run = Run();
    DisposeWorld(run.gThumbnail);
    DisposeWorld(run.gBeforeScreen);
    DisposeWorld(run.gAfterScreen);
}

ThumbnailColor SampleThumbnail(std::int32_t x, std::int32_t y)
{
    RunState& run = Run();
    ThumbnailColor color{0, 0, 0};
    const std::int32_t width = WorldWidth(run.gThumbnail);
    const std::int32_t height = WorldHeight(run.gThumbnail);
    // A missing thumbnail has width 0 and leaves here, which also keeps the upper limits below
    // from going negative.
    if (width <= 0 || height <= 0 || Failed(LockWorldPixels(run.gThumbnail)))
        return color;
    // With a width of 100, x = -5 reads column 0 and x = 130 reads column 99.
    x = x < 0 ? 0 : (x > width - 1 ? width - 1 : x);
    y = y < 0 ? 0 : (y > height - 1 ? height - 1 : y);
    const std::uint8_t* pixel = PixMapOf(run.gThumbnail)->baseAddress
        + static_cast<std::ptrdiff_t>(y) * WorldRowBytes(run.gThumbnail) + static_cast<std::ptrdiff_t>(x) * kPreviewBytesPerPixel;
    color = ThumbnailColor{pixel[2], pixel[1], pixel[0]};
    UnlockWorldPixels(run.gThumbnail);
    return color;
}
