/*
 * Readies the editor for its loop, clearing the last action before the window shows so that none
 * is taken twice.
 */
#include "host/run/EditorLoop.h"

#include "host/run/EditorApplication.h"
#include "host/run/PreviewRendering.h"
#include "host/run/RunState.h"

void BeginEditorLoop(RenderFirst renderFirst)
{
    if (renderFirst == RenderFirst::Yes && gAutoPreview)
        QuickPreview();
    gEditorEnabled = 1;
    gUserAction = kActionNone;
    if (gWindowManager)
        gWindowManager->ShowMainWindow();
}
