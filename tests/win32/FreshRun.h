// Tests that start fresh: the entry point's run (Run() and Painting()
// outside any host call, and the run the editor tests' host calls) put back
// as a freshly loaded module has it, so that an editor or panel test that
// drives the plug-in, or reads and writes the run's values, depends on
// nothing an earlier test left there.
#pragma once

// The run's values and its painting back to their initial ones: the
// editor, its pictures of the image and the whole image released, the
// strokes, the brush image, the brush offscreen and the apply's workers
// released; the style, the engine values, the generator and the rest at the
// values they start with.
void ResetEntryPointRun();
