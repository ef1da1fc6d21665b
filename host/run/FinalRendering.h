// The final rendering's host protocol: the run's side of the band renderer.
// It reads the filter record, asks the host for bands (inRect, outRect),
// hands the engine each call's buffers and the host's callbacks, keeps the
// call's result (gResult) and tells the user what the engine's codes mean.
#pragma once

// Apply chosen (or a run without the dialog reaching its first step): the
// flags of a new apply, the brush image rebuilt for the style's largest
// stroke. A brush image that cannot be made is told and ends the run with
// kOutOfMemory.
void BeginFinalRendering();

// One step of the apply, on each continue call of the applying stage: sets
// inRect, outRect and gResult for the host.
void ApplyStep();

// Tells the brush image the run's facts (the host image's area, and whether
// the editor's previews or a rendering will draw from it); the run calls it
// at start and on every continue call, before any brush can be made.
void ShareRunWithBrushImage();

// Finish: releases the engine objects a run built (the brush offscreen, the
// stroke list, the painting order and the workers, the brush image) and
// puts the final rendering's flags back for the next run.
void ReleaseFinalRendering();
