// Modal dialogs run with the real dialog manager: the close box, validation,
// nesting and the stack of open dialogs, the editor switched off meanwhile.
#include "host/run/RunState.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/TestWindows.h"
#include "ui/win32/DialogResource.h"
#include "ui/win32/ModalDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A template of the module without controls (the about box).
constexpr int kPlainDialog = 100;
// Neither IDOK (1) nor IDCANCEL (2), so the dialog hands it to OnCommand and not to OnOK or
// OnCancel.
constexpr int kOpenInnerCommand = 1001;
constexpr int kWatchdogMs = 5000;

// Writes each callback to a log that several dialogs can share, with the dialog's name in front,
// so one vector shows the order across nested dialogs. The hooks run inside the dialog's modal
// loop; a test acts through them because Run returns only once the dialog has ended.
class ScriptedDialog : public ModalDialog {
public:
    // The log is held by reference and has to outlive the dialog. The tests keep it in the fixture
    // and the dialogs on the stack.
    ScriptedDialog(const char* name, std::vector<std::string>& log)
        : ModalDialog(GetModuleHandleA(nullptr), kPlainDialog), mName(name), mLog(log)
    {
    }

    int OnInitDialog() override
    {
        Note("init");
        if (onInit)
            onInit(*this);
        return 1;
    }
    int OnOK() override
    {
        Note("ok");
        return okResult;
    }
    int OnCancel() override
    {
        // Noted before the hook runs, so whatever the hook sets off comes later in the log.
        Note("cancel");
        if (onCancel)
            onCancel(*this);
        return cancelResult;
    }
    int OnCommand(LPARAM, int, WPARAM wParam) override
    {
        // The high word of a WM_COMMAND wParam carries a notification code; only the low word is
        // the id.
        Note("command " + std::to_string(LOWORD(wParam)));
        if (onCommand)
            onCommand(*this);
        return 1;
    }

    // Posts and does not send: the handler that calls this returns first, and the dialog's loop
    // picks the message up afterwards. It needs the dialog window, so the earliest place to call
    // it is onInit.
    void Post(UINT message, WPARAM wParam = 0) { PostMessageA(GetDialogWindow(), message, wParam, 0); }

    std::function<void(ScriptedDialog&)> onInit;
    std::function<void(ScriptedDialog&)> onCancel;
    std::function<void(ScriptedDialog&)> onCommand;
    int okResult = 1;
    // 1 lets the dialog close, 0 refuses and keeps it open.
    int cancelResult = 1;

private:
    void Note(const std::string& what) { mLog.push_back(mName + " " + what); }

    std::string mName;
    std::vector<std::string>& mLog;
};

class RecordingEnabler : public WindowEnabler {
public:
    void SetEnabled(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

// Ends whatever dialog still runs, so that a failing test cannot hang.
VOID CALLBACK EndStuckDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer repeats until it is killed, so this makes it fire once.
    KillTimer(nullptr, timer);
    // Null when no dialog is open. The result -1 differs from IDOK and IDCANCEL, the answers the
    // tests expect of Run.
    if (ModalDialog* dialog = ModalDialog::Innermost())
        dialog->End(-1);
}

class ModalDialogTest : public ::testing::Test {
protected:
    // A timer without a window belongs to the thread, and the modal loop of a dialog dispatches it
    // too. Windows ignores the id 0 passed here and picks its own, which must be kept to kill the
    // timer later.
    void SetUp() override { mWatchdog = SetTimer(nullptr, 0, kWatchdogMs, &EndStuckDialog); }
    void TearDown() override { KillTimer(nullptr, mWatchdog); }

    std::vector<std::string> log;

private:
    UINT_PTR mWatchdog = 0;
};

TEST_F(ModalDialogTest, CloseBoxGoesThroughOnCancel)
{
    RecordingEnabler enabler;
    ScriptedDialog dialog("dialog", log);
    int editorEnabledInside = -1;
    dialog.onInit = [&](ScriptedDialog& self) {
        editorEnabledInside = ::Run().gEditorEnabled;
        EXPECT_EQ(ModalDialog::Innermost(), &self);
        self.Post(WM_CLOSE);
    };
    EXPECT_EQ(dialog.GetItem(1), nullptr) << "no items before the dialog runs";
    EXPECT_EQ(dialog.Run(&enabler), IDCANCEL);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog init", "dialog cancel"}));
    EXPECT_EQ(editorEnabledInside, 0);
    EXPECT_EQ(::Run().gEditorEnabled, 1);
    EXPECT_EQ(enabler.calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(ModalDialog::OpenCount(), 0);
}

TEST_F(ModalDialogTest, RefusedCancelKeepsTheDialogOpen)
{
    ScriptedDialog dialog("dialog", log);
    dialog.cancelResult = 0;
    // The two hooks form a chain: init posts Cancel, the refused Cancel posts OK, and OK ends the
    // dialog. If the refusal were ignored, "dialog ok" would be absent from the log.
    dialog.onInit = [](ScriptedDialog& self) { self.Post(WM_COMMAND, IDCANCEL); };
    dialog.onCancel = [](ScriptedDialog& self) { self.Post(WM_COMMAND, IDOK); };
    EXPECT_EQ(dialog.Run(nullptr), IDOK);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog init", "dialog cancel", "dialog ok"}));
}

TEST_F(ModalDialogTest, NestedDialogsTalkToTheInnermostOne)
{
    ScriptedDialog outer("outer", log);
    ScriptedDialog inner("inner", log);
    outer.onInit = [](ScriptedDialog& self) { self.Post(WM_COMMAND, kOpenInnerCommand); };
    outer.onCommand = [&](ScriptedDialog& self) {
        // Runs a second modal loop from within the outer dialog's command handler, which stays on
        // the call stack until the inner dialog has ended.
        EXPECT_EQ(inner.Run(nullptr), IDOK);
        EXPECT_EQ(ModalDialog::Innermost(), &self) << "the outer dialog is at the front again";
        EXPECT_EQ(ModalDialog::OpenCount(), 1);
        self.Post(WM_COMMAND, IDOK);
    };
    inner.onInit = [](ScriptedDialog& self) {
        EXPECT_EQ(ModalDialog::Innermost(), &self);
        EXPECT_EQ(ModalDialog::OpenCount(), 2);
        self.Post(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(outer.Run(nullptr), IDOK);
    EXPECT_EQ(log, (std::vector<std::string>{"outer init", "outer command 1001", "inner init", "inner ok",
                                             "outer ok"}));
    EXPECT_EQ(ModalDialog::OpenCount(), 0);
}

TEST_F(ModalDialogTest, CentresOverItsOwner)
{
    testwin::HostWindow host(RECT{200, 150, 800, 650});
    ScriptedDialog dialog("dialog", log);
    dialog.SetOwnerWindow(host.Get());
    RECT placed{};
    dialog.onInit = [&](ScriptedDialog& self) {
        // Measured during init, so the dialog must already have been moved to its final place by
        // then.
        GetWindowRect(self.GetDialogWindow(), &placed);
        self.Post(WM_COMMAND, IDOK);
    };
    dialog.Run(nullptr);
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    // The owner is 600 wide and 500 high. A dialog 400 wide, for example, starts at 200 + (600 -
    // 400) / 2 = 300.
    EXPECT_EQ(placed.left, 200 + (600 - width) / 2);
    EXPECT_EQ(placed.top, 150 + (500 - height) / 2);
}

TEST_F(ModalDialogTest, PlainResourceDialogEndsWithOneForOk)
{
    DialogResource dialog(GetModuleHandleA(nullptr), nullptr, kPlainDialog, nullptr, 0);
    // The plain procedure answers OK with 1; post it before the dialog runs
    // through a thread timer that finds the dialog.
    static HWND sDialog = nullptr;
    struct Finder {
        static BOOL CALLBACK Visit(HWND window, LPARAM)
        {
            char className[16] = {};
            GetClassNameA(window, className, sizeof(className));
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // EnumWindows goes through the top-level windows of other processes as well, hence the
            // process check. "#32770" is the window class of standard dialogs.
            if (process == GetCurrentProcessId() && std::string(className) == "#32770")
                sDialog = window;
            return TRUE;
        }
        static VOID CALLBACK Press(HWND, UINT, UINT_PTR timer, DWORD)
        {
            KillTimer(nullptr, timer);
            EnumWindows(&Visit, 0);
            // With a null window, PostMessage would put the message in the thread's own queue,
            // where no dialog would get it.
            if (sDialog)
                PostMessageA(sDialog, WM_COMMAND, IDOK, 0);
        }
    };
    // The callback can run only when this thread dispatches messages, which next happens in the
    // loop inside ShowModal.
    SetTimer(nullptr, 0, 100, &Finder::Press);
    EXPECT_EQ(dialog.ShowModal(), IDOK);
}

}  // namespace
