/*
 * Paints one of two shared screens, centred in the window, and renders the after-screen on
 * request.
 */
#include "editor/win32/PreviewWindow.h"

#include "bitmaps/dib/win32/DibDrawing.h"
#include "editor/win32/WindowManager.h"
#include "host/run/PreviewRendering.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"

void PreviewWindow::Paint(HDC dc)
{
    // The before-screen needs both flags off; either one alone selects the after-screen.
    GraphicsPort* picture = !mShowingAfter && !gAutoPreview ? gBeforeScreen : gAfterScreen;
    if (!picture || !picture->dib)
        return;
    const POINT corner = PlacePicture(ClientRect(), WorldWidth(picture), WorldHeight(picture));
    DrawDib(dc, corner.x, corner.y, 0, 0, picture->dib, 0, 0, SRCCOPY);
}

void PreviewWindow::RenderFullPreview()
{
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
    Manager().SetEnabled(false);
    RenderPreview(gBeforeScreen, gAfterScreen, gPreviewRegion, PollRate::EveryStroke);
    Manager().SetEnabled(true);
    // Set before Repaint, which paints at once and chooses its screen by this flag.
    mShowingAfter = true;
    Repaint();
    SetCursor(previous);
}
