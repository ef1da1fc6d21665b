#include "editor/win32/EditorPanels.h"

#include "editor/win32/AngleDialog.h"
#include "editor/win32/CenterPointWin.h"
#include "editor/win32/ColorWin.h"
#include "editor/win32/CoverageWin.h"
#include "editor/win32/OpacityDialog.h"
#include "editor/win32/SizeDialog.h"

CVDialogWindowInterface* MakeEditorPanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager)
{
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
    case WindowKind::CenterPoint:
        return MakeRequestedCenterPointWindow(instance, owner, manager);
    case WindowKind::Main:
        break;
    }
    return nullptr;
}
