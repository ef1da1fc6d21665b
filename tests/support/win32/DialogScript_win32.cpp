/*
 * Plays a list of steps against the current thread's modal dialogs, driven by a timer whose ticks
 * the dialogs' own message loops dispatch. A tick runs at most one step, on a visible and enabled
 * dialog; once the deadline has passed, ticks cancel dialogs instead. The timer callback carries
 * no context, so it reaches the script through one global pointer, and the script constructed last
 * gets the ticks.
 */
#include "tests/support/win32/DialogScript.h"

namespace dialogscript {

namespace {

constexpr UINT kTickMs = 40;
// The file-name field of the system's file dialogs: the Explorer-style combo
// box, or the edit of the old style.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

DialogScript* gRunning = nullptr;

struct Search {
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match. A modal dialog disables its owner, so
// the enabled test passes over the outer dialogs.
BOOL CALLBACK Visit(HWND window, LPARAM context)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (std::string(className) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    reinterpret_cast<Search*>(context)->found = window;
    return FALSE;
}

BOOL CALLBACK CancelOne(HWND window, LPARAM)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (std::string(className) == "#32770")
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

}  // namespace

DialogScript::DialogScript(std::vector<Step> steps, int deadlineMs)
    : mSteps(std::move(steps)), mDeadline(GetTickCount() + static_cast<DWORD>(deadlineMs))
{
    gRunning = this;
    // Without a window the timer belongs to this thread and fires only while the thread dispatches
    // messages.
    mTimer = SetTimer(nullptr, 0, kTickMs, &DialogScript::Tick);
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, mTimer);
    if (gRunning == this)
        gRunning = nullptr;
}

std::string DialogScript::Pending() const
{
    return mDone < static_cast<int>(mSteps.size()) ? mSteps[static_cast<std::size_t>(mDone)].name : std::string();
}

VOID CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (gRunning)
        gRunning->OnTick();
}

void DialogScript::OnTick()
{
    // The signed difference survives the tick count's wrap: with the deadline at 5 and the count
    // at 0xFFFFFFF0 it is -21, so not yet due.
    if (static_cast<int>(GetTickCount() - mDeadline) > 0) {
        // A script with all steps done is not stalled, though dialogs still open are cancelled all
        // the same.
        mStalled = mDone < static_cast<int>(mSteps.size());
        EnumThreadWindows(GetCurrentThreadId(), &CancelOne, 0);
        return;
    }
    if (mDone >= static_cast<int>(mSteps.size()))
        return;
    HWND dialog = InnermostDialog();
    Step& step = mSteps[static_cast<std::size_t>(mDone)];
    if (!dialog || !step.recognises(dialog))
        return;
    // Counted before acting: an action that runs a modal loop lets ticks in again, and they must
    // see the next step.
    ++mDone;
    step.act(dialog);
}

HWND InnermostDialog()
{
    Search search;
    EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsFileDialog(HWND dialog)
{
    return GetDlgItem(dialog, kFileNameCombo) || GetDlgItem(dialog, kFileNameEdit);
}

std::string ControlText(HWND dialog, int id)
{
    char buffer[1024] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
    return buffer;
}

bool HasControl(HWND dialog, int id, const char* text)
{
    if (!GetDlgItem(dialog, id))
        return false;
    return !text || ControlText(dialog, id) == text;
}

void SetControlText(HWND dialog, int id, const std::string& text)
{
    SetDlgItemTextA(dialog, id, text.c_str());
}

void Click(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChooseFileName(HWND fileDialog, const std::string& path)
{
    const int field = GetDlgItem(fileDialog, kFileNameCombo) ? kFileNameCombo : kFileNameEdit;
    SetDlgItemTextA(fileDialog, field, path.c_str());
    PostMessageA(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)));
}

}  // namespace dialogscript
