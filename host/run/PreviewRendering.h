// The editor's preview, the run's side: the current style (gParams) painted
// over the before-screen into the after-screen by the engine
// (PreviewPainter), the screens locked around it, the host's record and the
// painting threads handed over, and the engine's codes told to the user.
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/PreviewPainter.h"
#include "host/memory/Geometry.h"
#include "host/memory/Result.h"

#include <cstdint>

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

// The rendering itself (the engine's PaintPreview) for the filter rectangle
// and the abort procedure of the host's record, with the painting threads
// of the run. Returns kNoError, the layout's failure
// (kStrokeListUnavailable, the user told and gResult set) or kOutOfMemory
// when no raster state can be had.
Result PreviewCore(const PreviewPixels& before, const PreviewPixels& after, const QDRect& region, PollRate poll);
