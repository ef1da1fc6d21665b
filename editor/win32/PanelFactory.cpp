#include "editor/win32/PanelFactory.h"

namespace {

// The panels of this build. Each panel class adds its construction here as
// it is built; until then its kind opens nothing.
CVDialogWindowInterface* EditorPanel(WindowKind, HINSTANCE, HWND, WindowManager&)
{
    return nullptr;
}

PanelFactory gPanelFactory = &EditorPanel;

}  // namespace

CVDialogWindowInterface* CreatePanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager)
{
    return gPanelFactory(kind, instance, owner, manager);
}

PanelFactory SetPanelFactory(PanelFactory factory)
{
    PanelFactory previous = gPanelFactory;
    gPanelFactory = factory ? factory : &EditorPanel;
    return previous == &EditorPanel ? nullptr : previous;
}
