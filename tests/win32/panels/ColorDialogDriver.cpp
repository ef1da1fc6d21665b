/*
 * A worker thread polls for this process's visible colour dialog, answers it through window
 * messages and waits until it has gone, which leaves the constructing thread free to sit in the
 * dialog's modal loop. The thread starts in the constructor, so a driver must exist before the
 * call that opens the dialog. Finish or the destructor joins it. Two atomic flags carry what the
 * thread saw back to the test, and they are final only after the join.
 */
#include "tests/win32/panels/ColorDialogDriver.h"

#include "tests/support/win32/Screenshot.h"

namespace paneltest {
namespace {

// Controls of the system colour dialog.
constexpr int kRedEdit = 706;
constexpr int kGreenEdit = 707;
constexpr int kBlueEdit = 708;
constexpr int kAddCustomButton = 712;
constexpr DWORD kGiveUpMilliseconds = 8000;
constexpr DWORD kPollMilliseconds = 20;

struct Search {
    DWORD process;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match. Class #32770 is shared by all standard
// dialogs, so the red edit box is what tells the colour dialog from, say, a message box.
BOOL CALLBACK FindDialog(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (owner == search->process && IsWindowVisible(window) && std::string(className) == "#32770"
        && GetDlgItem(window, kRedEdit)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ColorDialog(DWORD process)
{
    Search search{process, nullptr};
    EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

ColorDialogDriver::ColorDialogDriver(DialogAnswer answer, COLORREF color, HWND watched, std::string photographName)
    : mAnswer(answer), mColor(color), mWatched(watched), mPhotographName(std::move(photographName)),
      mProcess(GetCurrentProcessId())
{
    mThread = std::thread([this] { Drive(); });
}

ColorDialogDriver::~ColorDialogDriver()
{
    if (mThread.joinable())
        mThread.join();
}

bool ColorDialogDriver::Finish()
{
    if (mThread.joinable())
        mThread.join();
    return mAnswered;
}

void ColorDialogDriver::Drive()
{
    const DWORD start = GetTickCount();
    HWND dialog = nullptr;
    // The unsigned difference stays right even when the tick count wraps to 0.
    while (!dialog && GetTickCount() - start < kGiveUpMilliseconds) {
        Sleep(kPollMilliseconds);
        dialog = ColorDialog(mProcess);
    }
    if (!dialog)
        return;
    Sleep(200);  // let it paint
    mWatchedDisabled = mWatched && !IsWindowEnabled(mWatched);
    if (!mPhotographName.empty())
        screenshot::SavePng(screenshot::CaptureWindow(dialog), mPhotographName);
    if (mAnswer == DialogAnswer::Cancel) {
        Press(dialog, IDCANCEL);
    } else {
        SetDlgItemInt(dialog, kRedEdit, GetRValue(mColor), FALSE);
        SetDlgItemInt(dialog, kGreenEdit, GetGValue(mColor), FALSE);
        SetDlgItemInt(dialog, kBlueEdit, GetBValue(mColor), FALSE);
        if (mAnswer == DialogAnswer::AddCustomAndChoose)
            Press(dialog, kAddCustomButton);
        Press(dialog, IDOK);
    }
    mAnswered = true;
    // Whatever the dialog made of the answer, it ends.
    const DWORD answered = GetTickCount();
    while (IsWindow(dialog) && IsWindowVisible(dialog)) {
        // After 8000 / 4 = 2000 ms the answer counts as refused: the result turns false, and
        // Cancel and WM_CLOSE are repeated at each poll until the dialog goes.
        if (GetTickCount() - answered > kGiveUpMilliseconds / 4) {
            mAnswered = false;
            Press(dialog, IDCANCEL);
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        }
        Sleep(kPollMilliseconds);
    }
}

}  // namespace paneltest
