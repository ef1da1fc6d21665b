/*
 * Sends panel creation through one shared function pointer, which starts as EditorPanel and is
 * never null.
 */
#include "editor/win32/PanelFactory.h"

#include "editor/win32/EditorPanels.h"

namespace {

// The panels of this build.
CVDialogWindowInterface* EditorPanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager)
{
    return MakeEditorPanel(kind, instance, owner, manager);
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
    // The default is reported as null, so handing the result back to SetPanelFactory restores the
    // earlier state.
    return previous == &EditorPanel ? nullptr : previous;
}
