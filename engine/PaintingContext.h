// Everything one painting reads and writes: the style in the engine's form,
// what the engine derived from it, the strokes, the brush pictures, the
// random generator, the rasterizer's row limit and the apply under way with
// its painting order, its workers and their memory. Every function of the
// engine that paints, lays out, shapes or orders strokes takes the context
// it works in, so two paintings in one process (an apply and a Large
// Preview, several pictures of the tool's batch, frames of a clip) run side
// by side and each gives the bytes it gives alone.
//
// The members that the plug-in's design names keep those names (gParams,
// gEngineValues, gStrokes, gBrushImage, gBrushScreen, gBrushImageRun,
// gApply), so that the code reads as the design does.
#pragma once

#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StrokeList.h"

#include <cstdint>
#include <limits>

struct GraphicsPort;

struct PaintingContext {
    PaintingContext() = default;
    // Frees the strokes, the brush image and the brush offscreen, and ends
    // the workers.
    ~PaintingContext();
    PaintingContext(const PaintingContext&) = delete;
    PaintingContext& operator=(const PaintingContext&) = delete;

    // The engine's working copy of the style, in the parameter block's form.
    ParameterBlock gParams{};
    // Derived from gParams before every layout; mixing and layering keep
    // their previous values when the block holds a value outside their range.
    EngineValues gEngineValues;
    // The strokes of the current layout.
    StrokeList gStrokes;
    // Null until the first brush image is made.
    BrushImage* gBrushImage = nullptr;
    // The brush offscreen: the world around the current brush's DIB (it owns
    // the DIB). Null until a brush is made current.
    GraphicsPort* gBrushScreen = nullptr;
    // What the brush image knows of the run (the image's area, editing or
    // rendering), kept current by the run.
    BrushImageRun gBrushImageRun;
    // The image area the last brush target size was computed for, which
    // the stroke scales are measured against.
    double brushReferenceArea = 0.0;
    // The generator every random draw of this painting comes from.
    RandomSequence random;
    // The last row any stroke may reach.
    std::int32_t rowLimit = std::numeric_limits<std::int16_t>::max();
    // The final rendering under way, or the preview's workers.
    ApplyState gApply;
};
