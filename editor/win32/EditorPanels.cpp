/*
 * Turns a window kind into a new panel object, after pointing the illustrations at the run's two
 * pictures.
 */
#include "editor/win32/EditorPanels.h"

#include "editor/win32/AngleDialog.h"
#include "editor/win32/ColorWin.h"
#include "editor/win32/CoverageWin.h"
#include "editor/win32/OpacityDialog.h"
#include "editor/win32/SizeDialog.h"
#include "host/run/PreviewScreens.h"
#include "ui/win32/CartoonWinX.h"

// The caller receives a plain pointer from new and has to see to its deletion. Center point, large
// preview and main window all give null here, so the result must be tested. The switch has no
// default, which lets a compiler warn when a new WindowKind is not handled.
CVDialogWindowInterface* MakeEditorPanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager)
{
    RunState& run = Run();
    // The illustrations draw over the run's pictures of the image.
    CartoonWinX::SetImageSources(&run.gThumbnail, &run.gBeforeScreen);
    switch (kind) {
    case WindowKind::Coverage:
        return new CoverageWin(instance, owner, manager);
    case WindowKind::Color:
        return new ColorWin(instance, owner, manager);
    case WindowKind::Angle:
        return new AngleDialog(instance, owner, manager);
    case WindowKind::Size:
        return new SizeDialog(instance, owner, manager);
    case WindowKind::Opacity:
        return new OpacityDialog(instance, owner, manager);
    case WindowKind::CenterPoint:  // opened for its target (OpenCenterPoint)
    case WindowKind::LargePreview:  // the manager's own (OpenLargePreview)
    case WindowKind::Main:
        break;
    }
    return nullptr;
}
