// Finish: release what the run built. The host calls it after every run,
// also after an error or a cancel.
#include "host/EditorApplication.h"
#include "host/FinalRendering.h"
#include "host/Phases.h"
#include "host/PreviewScreens.h"
#include "host/RunState.h"

void FinishFilter()
{
    ReleaseFinalRendering();
    gShowDialog = false;
    delete gWindowManager;
    gWindowManager = nullptr;
    // After the editor, whose windows draw them.
    DisposePreviewPictures();
}
