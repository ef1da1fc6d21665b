/*
 * Shows one of two stored pictures of the preview region, chosen afresh at every paint. A full
 * preview runs with the editor disabled, then switches the choice to the after-screen and
 * repaints.
 */
#include "editor/win32/PreviewWindow.h"

#include "bitmaps/dib/win32/DibDrawing.h"
#include "editor/win32/WindowManager.h"
#include "host/run/PreviewRendering.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"

void PreviewWindow::Paint(HDC dc)
{
    RunState& run = Run();
    GraphicsPort* picture = !mShowingAfter && !run.gAutoPreview ? run.gBeforeScreen : run.gAfterScreen;
    if (!picture || !picture->dib)
        return;
    const POINT corner = PlacePicture(ClientRect(), WorldWidth(picture), WorldHeight(picture));
    DrawDib(dc, corner.x, corner.y, 0, 0, picture->dib, 0, 0, SRCCOPY);
}

void PreviewWindow::RenderFullPreview()
{
    RunState& run = Run();
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
    Manager().SetEnabled(false);
    RenderPreview(run.gBeforeScreen, run.gAfterScreen, run.gPreviewRegion, PollRate::EveryStroke);
    Manager().SetEnabled(true);
    // Must precede Repaint, which paints before it returns and picks its picture by this flag.
    mShowingAfter = true;
    Repaint();
    SetCursor(previous);
}
