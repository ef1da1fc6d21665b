// The editor loop on the host's thread: the thread's messages are pumped
// until the editor posts a user action. While it runs, input addressed to the
// host's own windows is dropped (a command sent to one also beeps), so that
// the host keeps painting but only the editor, its menus and message boxes
// take the mouse and the keyboard.
#include "host/run/EditorLoop.h"

#include "host/run/EditorApplication.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"

#include <windows.h>

namespace {

constexpr UINT kFirstKeyMessage = 0x100;
constexpr UINT kLastKeyMessage = 0x108;
constexpr UINT kFirstMouseMessage = 0x200;
constexpr UINT kLastMouseMessage = 0x209;
constexpr UINT kDropFilesMessage = 0x233;
constexpr UINT kFirstNonClientButton = 0xA1;
constexpr UINT kLastNonClientButton = 0xA9;

bool IsInput(UINT message)
{
    return (message >= kFirstKeyMessage && message <= kLastKeyMessage)
        || (message >= kFirstMouseMessage && message <= kLastMouseMessage) || message == WM_COMMAND
        || message == kDropFilesMessage || (message >= kFirstNonClientButton && message <= kLastNonClientButton);
}

// True when the message is input for a window that is not the editor's.
bool DropForHost(const MSG& message)
{
    RunState& run = Run();
    if (!run.gWindowManager || run.gWindowManager->OwnsWindow(message.hwnd) || !IsInput(message.message))
        return false;
    if (message.message == WM_COMMAND)
        platform::Beep();
    return true;
}

}  // namespace

void SetHeadlessUser(HeadlessUser)
{
}

EditorLoopResult RunEditorLoop(RenderFirst renderFirst)
{
    RunState& run = Run();
    BeginEditorLoop(renderFirst);
    while (run.gUserAction == kActionNone) {
        // A main window that went away (closed by the system) would leave
        // nothing to post an action: the run ends as a cancel.
        if (!run.gWindowManager || !run.gWindowManager->MainWindowExists()) {
            run.gUserAction = kActionCancel;
            break;
        }
        MSG message;
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) {
            run.gUserAction = kActionCancel;
            break;
        }
        if (got == 0)
            continue;  // a quit message is not the editor's to act on
        TranslateMessage(&message);
        if (!DropForHost(message))
            DispatchMessageA(&message);
    }
    if (run.gWindowManager)
        run.gWindowManager->LoopEnded();
    return EditorLoopResult{run.gUserAction, run.gResult};
}
