// How the host interface reaches the editor, a level above it: through a
// factory the program hands it at start-up. The Windows build's editor is the
// real one (the window manager and its windows); the native build's is the
// headless part that start needs: the style library, the selection of the
// start-up style and the filling of the brush slots, without windows. A run
// without the dialog therefore behaves the same in both builds.
#pragma once

#include "host/memory/Geometry.h"

// The client rectangles of the main window's image and preview windows
// (148 x 148 pixels each, from 0, 0).
constexpr QDRect kImageWindowClient{0, 0, 148, 148};
constexpr QDRect kPreviewWindowClient{0, 0, 148, 148};

class EditorApplication {
public:
    virtual ~EditorApplication() = default;

    // Opens the main window, hidden: loads the style library and selects the
    // style gParams names (or the default style), making its current brush the
    // engine's current brush.
    virtual void OpenMainWindow() = 0;
    // Shows the editor's windows and repaints them; the editor loop runs
    // after this.
    virtual void ShowMainWindow() = 0;
    // True when `window` is one of the editor's windows, a child of one, or a
    // pop-up window (menus), so that the editor loop lets its input through.
    virtual bool OwnsWindow(void* window) const = 0;
    // The image and preview windows' client rectangles (empty when there are
    // no such windows).
    virtual QDRect ImageWindowRect() const = 0;
    virtual QDRect PreviewWindowRect() const = 0;
    // False once the main window has gone (closed by the system, not by Apply
    // or Cancel): the editor loop then ends the run as a cancel rather than
    // wait for a window that no longer exists.
    virtual bool MainWindowExists() const { return true; }
    // The editor loop has returned its action. Apply and Cancel close the
    // main window here, once no code of the window or of its controls is
    // still running.
    virtual void LoopEnded() {}
    // The whole image asked for with kActionGetWholeImage has arrived (or
    // could not be had: gWholeImage says which); the editor loop runs next.
    virtual void WholeImageArrived() {}
};

// Makes the editor of one filter run; null when it cannot make one.
using EditorFactory = EditorApplication* (*)();

// Installs the factory the runs that follow make their editor with, and
// returns the one it replaces (null when none was installed), so that a test
// that puts in an editor of its own can put the previous one back. Each
// program installs the editor of its build (CreateEditorApplication,
// editor/EditorFactory.h) once at start-up, before any run: the plug-in
// module when it is loaded, the tool and the test programs at their start.
EditorFactory SetEditorFactory(EditorFactory factory);
// The editor the filter run creates, from the installed factory; null when
// none is installed or it cannot make one (the run then goes on without an
// editor).
EditorApplication* MakeEditorApplication();
