// The editor's run loop: the continue call of the filter run runs it inside
// itself until the editor posts a user action (cancel, apply, or fetch a new
// preview region), then hands that action back to the filter run.
//
// The Windows build pumps the thread's messages, letting only the editor's
// windows (and pop-ups: menus, tooltips, message boxes) take input; the
// host's own windows keep painting. The native build has no windows: its
// loop asks the headless user for the action.
#pragma once

#include <cstdint>
#include <functional>

enum class RenderFirst { No, Yes };

struct EditorLoopResult {
    std::int16_t action;  // a UserAction: 1 cancel, 2 apply, 3 fetch a preview
    std::int16_t result;  // gResult when the loop ended
};

// With RenderFirst::Yes and automatic preview on, renders the preview first
// (QuickPreview); then enables the editor (gEditorEnabled 1), clears
// gUserAction, shows the main window and runs until gUserAction is set.
EditorLoopResult RunEditorLoop(RenderFirst renderFirst);

// The start both builds' loops share: the preview rendered first when asked
// and automatic, the editor enabled, gUserAction cleared, the main window
// shown.
void BeginEditorLoop(RenderFirst renderFirst);

// Native only (the Windows loop never calls it): what the user does in the
// editor, called once per loop; it may change gParams, gAutoPreview or the
// preview region as a user would, and answers the action to post. Without
// one the headless editor applies the current style at once. An empty
// function removes it.
using HeadlessUser = std::function<std::int16_t()>;
void SetHeadlessUser(HeadlessUser user);
