// Finish: release what the run built. The host calls it after every run,
// also after an error or a cancel.
#include "host/run/EditorApplication.h"
#include "host/run/FinalRendering.h"
#include "host/run/Phases.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"

void FinishFilter()
{
    RunState& run = Run();
    ReleaseFinalRendering();
    run.gShowDialog = false;
    run.gWindowManager.reset();
    // After the editor, whose windows draw them.
    DisposePreviewPictures();
    ReleaseWholeImage();
}
