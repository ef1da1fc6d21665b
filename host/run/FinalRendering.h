// The engine objects a run builds and finish releases: the brush offscreen,
// the stroke list with the raster states of its active strokes, and the
// brush image; the final rendering's flags are put back for the next run.
#pragma once

void ReleaseFinalRendering();

// Frees the raster states the band renderer left on the strokes of the list
// (a stopped apply ends with strokes still being painted).
void ReleaseStrokeRasters();
