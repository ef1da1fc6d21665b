#include "tests/win32/FreshRun.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BandRenderer.h"
#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "engine/StrokeList.h"
#include "host/run/EditorApplication.h"
#include "host/run/PluginRun.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"

#include <limits>

namespace {

void ResetPainting(PaintingContext& painting)
{
    ReleaseApply(painting);
    ReleaseStrokes(painting.gStrokes);
    DisposeBrushImage(painting);
    DisposeWorld(painting.gBrushScreen);
    painting.gApply = ApplyState{};
    painting.gParams = ParameterBlock{};
    painting.gEngineValues = EngineValues{};
    painting.gBrushImageRun = BrushImageRun{};
    painting.brushReferenceArea = 0.0;
    painting.random = RandomSequence{};
    painting.rowLimit = std::numeric_limits<std::int16_t>::max();
}

}  // namespace

void ResetEntryPointRun()
{
    RunState& run = EntryPointRun().State();
    run.gWindowManager.reset();
    run.gWholeImage.reset();
    DisposeWorld(run.gThumbnail);
    DisposeWorld(run.gBeforeScreen);
    DisposeWorld(run.gAfterScreen);
    run.gFilterRecord = nullptr;
    run.gResult = 0;
    run.gShowDialog = false;
    run.gUIStage = 0;
    run.gUserAction = 0;
    run.gHostMemory = 0;
    run.gEditorEnabled = 0;
    run.gAutoPreview = false;
    run.gMarqueeLocked = false;
    run.gThumbnailRow = 0;
    run.gPreviewRegion = QDRect{0, 0, 0, 0};
    run.gRememberedRegion = QDRect{0, 0, 0, 0};
    run.gMarqueeRect = QDRect{0, 0, 0, 0};
    run.gImageDisplay = ImageDisplay::WholeImage;
    run.chosenThreads = 0;
    ResetPainting(run.painting);
}
