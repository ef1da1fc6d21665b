// The engine objects a run builds and finish releases: the brush offscreen,
// the stroke list with the raster states of its active strokes, and the
// brush image.
#pragma once

void ReleaseFinalRendering();
