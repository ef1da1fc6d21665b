// How the host's pixels reach the editor's pictures during the UI stages of
// the filter run: the thumbnail row by row, then square preview regions,
// each delivered through the continue exchange (inRect, inData, inRowBytes).
// Everything here reads the host's record (gFilterRecord) and writes the
// module-wide pictures of PreviewScreens.h.
#pragma once

#include "host/memory/Geometry.h"
#include "host/memory/HostAbi.h"
#include "host/memory/Result.h"

#include <cstdint>

// Stores the delivered host row (3 bytes a pixel, red, green, blue) as
// thumbnail row `row`: thumbnail pixel i takes host pixel i * W / tw of the
// filter rectangle's width W. On the last row reports kActionThumbnailDone;
// otherwise asks the host for the row of the next thumbnail row (inRect) and
// reports kActionNone. Missing pixels leave the row as it was.
std::int16_t StoreThumbnailRow(const void* hostRow, std::int32_t row);

// The first preview region: the square of side 2s centred on the filter
// rectangle, s = min(width, height, size) / 2.
QDRect InitialPreviewRegion(const QDRect& filter, std::int32_t size);

// Moves a request for preview pixels inside the image without changing its
// size: a negative left or top becomes 0; a right or bottom beyond the far
// limit (the filter rectangle's for a floating selection, else the image's
// size) moves it back by the excess.
void ClampPreviewRequest(QDRect& request);

// Copies the delivered preview pixels (3 bytes a pixel, red, green, blue,
// rows `rowBytes` apart) into the before-screen as blue, green, red, 0.
// Only the delivered rectangle (inRect) is read, and no more of it than the
// screen holds; missing pixels or rows too short are not read at all.
// Returns kNoError, or the error of locking the before-screen (told to the
// user).
Result PreviewStoreImage(const void* hostPixels, std::int32_t rowBytes);

// The preview region as the image window's marquee: the filter rectangle
// fitted into the image window, the region mapped from the filter rectangle
// into that, then made square by cutting its longer side to the shorter.
QDRect MarqueeRectFor(const QDRect& filter, const QDRect& imageWindow, const QDRect& region);

// Conversions between the host's rectangles and the engine's (the same four
// 16-bit edges in the same order).
QDRect FromHostRect(const host::HostRect& rect);
host::HostRect ToHostRect(const QDRect& rect);
