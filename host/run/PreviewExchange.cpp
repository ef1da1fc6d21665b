/*
 * Carries the host's red, green, blue pixels into the blue-first pictures of the run and works out
 * the rectangles for both sides. Storing a thumbnail row also writes the next request into the
 * record's inRect, so the thumbnail fills by alternating host deliveries with calls here. For a
 * square preview region, the request is shifted inside the image, and the delivered pixels are
 * then read by the size in inRect, which must still describe that buffer. Rectangle arithmetic
 * runs in 32 bits and is narrowed to 16-bit edges at the end.
 */
#include "host/run/PreviewExchange.h"

#include "host/messages/Messages.h"
#include "engine/RectGeometry.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"

#include <algorithm>

namespace {

constexpr std::int32_t kHostBytesPerPixel = 3;
constexpr std::int16_t kNoError = 0;

// Narrows without a range check, so callers must pass values that fit in 16 bits.
std::int16_t Edge(std::int32_t value)
{
    return static_cast<std::int16_t>(value);
}

// The world must be locked while the returned pointer is in use; both callers here lock it first.
// The row is widened before the multiplication so that the byte offset is computed at pointer
// size.
std::uint8_t* WorldRow(GraphicsPort* world, std::int32_t row)
{
    return PixMapOf(world)->baseAddress + static_cast<std::ptrdiff_t>(row) * WorldRowBytes(world);
}

// Moves [low, high) so that it starts at or after `minimum` and then ends at
// or before `maximum`.
void ShiftInside(std::int16_t& low, std::int16_t& high, std::int32_t minimum, std::int32_t maximum)
{
    std::int32_t start = low;
    std::int32_t end = high;
    if (start < minimum) {
        end += minimum - start;
        start = minimum;
    }
    // The maximum is applied last, so it decides for a span longer than the range: -10..50 within
    // 0..40 becomes 0..60 and then -20..40.
    if (end > maximum) {
        start -= end - maximum;
        end = maximum;
    }
    low = Edge(start);
    high = Edge(end);
}

}  // namespace

QDRect FromHostRect(const host::HostRect& rect)
{
    return QDRect{rect.top, rect.left, rect.bottom, rect.right};
}

host::HostRect ToHostRect(const QDRect& rect)
{
    return host::HostRect{rect.top, rect.left, rect.bottom, rect.right};
}

std::int16_t StoreThumbnailRow(const void* hostRow, std::int32_t row)
{
    RunState& run = Run();
    host::FilterRecord& record = *run.gFilterRecord;
    const QDRect filter = FromHostRect(record.filterRect);
    const std::int32_t filterWidth = rects::Width(filter);
    const std::int32_t filterHeight = rects::Height(filter);
    const std::int32_t width = WorldWidth(run.gThumbnail);
    const std::int32_t height = WorldHeight(run.gThumbnail);
    // A row that cannot be stored is skipped, but the code below still requests the next one, so
    // the loading goes on.
    if (row >= 0 && row < height && hostRow && LockWorldPixels(run.gThumbnail) == kNoError) {
        const auto* source = static_cast<const std::uint8_t*>(hostRow);
        std::uint8_t* target = WorldRow(run.gThumbnail, row);
        for (std::int32_t column = 0; column < width; ++column, target += kPreviewBytesPerPixel) {
            // Multiplying before dividing keeps the fraction until the end, and the factor 3 comes
            // last so that the address falls on a pixel's first byte. With a filter width of 1000
            // and a thumbnail width of 250, column 10 reads host pixel 40, at byte 120.
            const std::uint8_t* pixel = source + static_cast<std::ptrdiff_t>(column) * filterWidth / width * kHostBytesPerPixel;
            target[0] = pixel[2];
            target[1] = pixel[1];
            target[2] = pixel[0];
        }
        UnlockWorldPixels(run.gThumbnail);
    }
    // This also returns for a thumbnail of height 0, before the division by height below.
    if (row >= height - 1)
        return kActionThumbnailDone;
    record.inRect = record.filterRect;
    // Only one host row is requested, across the full filter width. With filter.top 20, a filter
    // height of 600 and a thumbnail height of 150, row 9 leads to 20 + 10 * 600 / 150 = 60, so the
    // request covers 60 to 61.
    record.inRect.top = Edge(filter.top + (row + 1) * filterHeight / height);
    record.inRect.bottom = Edge(record.inRect.top + 1);
    return kActionNone;
}

QDRect InitialPreviewRegion(const QDRect& filter, std::int32_t size)
{
    const std::int32_t width = rects::Width(filter);
    const std::int32_t height = rects::Height(filter);
    // Halving first makes the side even: a smallest side of 101 gives half 50 and a square of 100.
    const std::int32_t half = std::min({width, height, size}) / 2;
    const std::int32_t centreX = filter.left + width / 2;
    const std::int32_t centreY = filter.top + height / 2;
    return QDRect{Edge(centreY - half), Edge(centreX - half), Edge(centreY + half), Edge(centreX + half)};
}

void ClampPreviewRequest(QDRect& request)
{
    const host::FilterRecord& record = *Run().gFilterRecord;
    std::int32_t right = record.imageSize.h;
    std::int32_t bottom = record.imageSize.v;
    if (record.isFloating) {
        right = record.filterRect.right;
        bottom = record.filterRect.bottom;
    }
    ShiftInside(request.left, request.right, 0, right);
    ShiftInside(request.top, request.bottom, 0, bottom);
}

std::int16_t PreviewStoreImage(const void* hostPixels, std::int32_t rowBytes)
{
    RunState& run = Run();
    const std::int16_t locked = LockWorldPixels(run.gBeforeScreen);
    if (locked != kNoError) {
        ShowMarkedMessage("pProblem locking gBeforeScreen in PreviewStoreImage.");
        return locked;
    }
    // The host delivered inRect; a screen larger than that (an odd side
    // halved for the region) keeps its other pixels.
    const QDRect delivered = FromHostRect(run.gFilterRecord->inRect);
    // An inverted rectangle counts as empty, and the screen's own size caps the copy so that no
    // write passes its edge.
    const std::int32_t width = std::min(WorldWidth(run.gBeforeScreen), std::max(0, rects::Width(delivered)));
    const std::int32_t height = std::min(WorldHeight(run.gBeforeScreen), std::max(0, rects::Height(delivered)));
    // As width is at least 0, this test also turns away a negative row distance.
    if (hostPixels && rowBytes >= width * kHostBytesPerPixel) {
        const auto* source = static_cast<const std::uint8_t*>(hostPixels);
        for (std::int32_t row = 0; row < height; ++row, source += rowBytes) {
            std::uint8_t* target = WorldRow(run.gBeforeScreen, row);
            const std::uint8_t* pixel = source;
            for (std::int32_t column = 0; column < width; ++column) {
                target[0] = pixel[2];
                target[1] = pixel[1];
                target[2] = pixel[0];
                target[3] = 0;
                target += kPreviewBytesPerPixel;
                pixel += kHostBytesPerPixel;
            }
        }
    }
    UnlockWorldPixels(run.gBeforeScreen);
    return kNoError;
}

QDRect MarqueeRectFor(const QDRect& filter, const QDRect& imageWindow, const QDRect& region)
{
    QDRect fitted = filter;
    rects::FitRect(fitted, imageWindow);
    // The region is mapped from the filter rectangle taken at (0, 0), so that
    // a selection away from the image's corner maps onto the fitted picture
    // as it does from the corner.
    QDRect marquee = rects::RelativeTo(region, filter);
    // Both axes are scaled separately, so the mapped square may come out with unequal sides. The
    // cut below keeps the left and top edges: 41 by 40 becomes 40 by 40.
    rects::MapRect(marquee, rects::SizedRect(rects::Width(filter), rects::Height(filter)), fitted);
    const std::int32_t side = std::min(rects::Width(marquee), rects::Height(marquee));
    marquee.right = Edge(marquee.left + side);
    marquee.bottom = Edge(marquee.top + side);
    return marquee;
}
