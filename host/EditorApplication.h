// How the host interface reaches the editor. The Windows build provides the
// real editor (the window manager and its windows); the native build provides
// the headless part that start needs: the style library, the selection of the
// start-up style and the filling of the brush slots, without windows. A run
// without the dialog therefore behaves the same in both builds.
#pragma once

#include "engine/Geometry.h"

class EditorApplication {
public:
    virtual ~EditorApplication() = default;

    // Opens the main window, hidden: loads the style library and selects the
    // style gParams names (or the default style), making its current brush the
    // engine's current brush.
    virtual void OpenMainWindow() = 0;
    // Shows the editor's windows; the editor loop runs after this.
    virtual void ShowMainWindow() = 0;
    // True when `window` is one of the editor's windows, a child of one, or a
    // pop-up window (menus), so that the editor loop lets its input through.
    virtual bool OwnsWindow(void* window) const = 0;
    // The image and preview windows' content rectangles (empty when headless).
    virtual QDRect ImageWindowRect() const = 0;
    virtual QDRect PreviewWindowRect() const = 0;
};

// Creates the editor for this build; null when it cannot be made.
EditorApplication* CreateEditorApplication();
