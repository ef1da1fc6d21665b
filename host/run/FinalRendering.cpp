#include "host/run/FinalRendering.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/StrokeList.h"
#include "host/memory/Handles.h"

namespace {

// The raster states the band renderer left on its strokes (a cancelled or
// failed apply ends with strokes still being painted).
void FreeStrokeRasters()
{
    for (std::int32_t index = 0; gStrokes.entries && index < gStrokes.count; ++index) {
        StrokeEntry& stroke = gStrokes.entries[index];
        if (stroke.raster) {
            DisposePtr(stroke.raster);
            stroke.raster = nullptr;
        }
    }
}

}  // namespace

void ReleaseFinalRendering()
{
    DisposeWorld(gBrushScreen);
    if (gApply.engineInitialised) {
        FreeStrokeRasters();
        gApply.engineInitialised = false;
    }
    ReleaseStrokes();
    gApply.finalRendering = false;
    gApply.firstPassPending = true;
    DisposeBrushImage();
}
