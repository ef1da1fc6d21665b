/*
 * Readies the editor for a new loop: any first preview is rendered before the windows show, and an
 * old action is cleared.
 */
#include "host/run/EditorLoop.h"

#include "host/run/EditorApplication.h"
#include "host/run/PreviewRendering.h"
#include "host/run/RunState.h"

void BeginEditorLoop(RenderFirst renderFirst)
{
    RunState& run = Run();
    if (renderFirst == RenderFirst::Yes && run.gAutoPreview)
        QuickPreview();
    run.gEditorEnabled = 1;
    run.gUserAction = kActionNone;
    if (run.gWindowManager)
        run.gWindowManager->ShowMainWindow();
}
