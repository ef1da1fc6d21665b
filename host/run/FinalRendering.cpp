#include "host/run/FinalRendering.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/StrokeList.h"
#include "host/memory/Handles.h"

void ReleaseStrokeRasters()
{
    for (std::int32_t index = 0; gStrokes.entries && index < gStrokes.count; ++index) {
        StrokeEntry& stroke = gStrokes.entries[index];
        if (stroke.raster) {
            DisposePtr(stroke.raster);
            stroke.raster = nullptr;
        }
    }
}

void ReleaseFinalRendering()
{
    DisposeWorld(gBrushScreen);
    if (gApply.engineInitialised) {
        ReleaseStrokeRasters();
        gApply.engineInitialised = false;
    }
    ReleaseStrokes();
    gApply.finalRendering = false;
    gApply.firstPassPending = true;
    DisposeBrushImage();
}
