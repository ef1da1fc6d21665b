// The module-wide state of the painting engine, all of it in one place: the
// style the engine paints, what it derived from it, the strokes, the brush
// pictures, the angle tables and the apply under way. The module serves one
// filter run at a time; this state lives as long as the library stays
// loaded. (The random generator's state, the rasterizer's row limit and the
// brush image's reference area are private to their files, behind their
// functions.)
#pragma once

#include "engine/AngleTables.h"
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/StrokeList.h"

struct GraphicsPort;

// The engine's working copy of the style, in the parameter block's form.
extern ParameterBlock gParams;
// Derived from gParams before every layout; mixing and layering keep their
// previous values when the block holds a value outside their range.
extern EngineValues gEngineValues;
// The strokes of the current layout.
extern StrokeList gStrokes;
// Null until the first brush image is made; freed when the run ends.
extern BrushImage* gBrushImage;
// The brush offscreen: the world around the current brush's DIB (it owns the
// DIB). Null until a brush is made current; disposed of at finish.
extern GraphicsPort* gBrushScreen;
// What the brush image knows of the run (the image's area, editing or
// rendering), refreshed by the run.
extern BrushImageRun gBrushImageRun;
// The cosine and sine of each of the 256 stroke angles.
extern double gCosineTable[kAngleCount];
extern double gSineTable[kAngleCount];
// The one apply state of the loaded module (it lives until the process ends).
extern ApplyState& gApply;
