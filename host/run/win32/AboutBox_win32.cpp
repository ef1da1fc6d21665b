// The about box: dialog 100 showing the about picture; a left click, Esc,
// Enter or Space closes it, a right click with Shift, Ctrl and Alt held shows
// the version.
#include "host/messages/Messages.h"
#include "host/run/Phases.h"
#include "host/run/RunState.h"
#include "host/run/win32/AboutBox.h"
#include "host/run/win32/WindowPlacement.h"
#include "platform/Platform.h"
#include "resources/DialogIds.h"
#include "resources/PictureIds.h"

#include <windows.h>

namespace {

constexpr int kAboutDialog = IDD_ABOUT;
constexpr int kAboutPicture = picture::kAboutPicture;
constexpr int kVersionString = 13;

HINSTANCE Instance()
{
    return static_cast<HINSTANCE>(platform::ModuleInstance());
}

bool AllModifiersDown()
{
    return (GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_CONTROL) & 0x8000) && (GetKeyState(VK_MENU) & 0x8000);
}

void FitDialogToPicture(HWND dialog, HBITMAP picture)
{
    BITMAP info{};
    if (!picture || !GetObject(picture, sizeof(info), &info))
        return;
    SetWindowPos(dialog, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintPicture(HWND dialog, HBITMAP picture)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    if (picture) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, picture);
        BITMAP info{};
        GetObject(picture, sizeof(info), &info);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(dialog, &paint);
}

// The keys a user tries to dismiss the picture with. Esc and Enter reach the
// box as its Cancel and OK commands (the dialog manager turns them into
// those), Space as the key itself.
bool ClosesTheBox(WPARAM virtualKey)
{
    return virtualKey == VK_ESCAPE || virtualKey == VK_RETURN || virtualKey == VK_SPACE;
}

void ShowVersion(HWND dialog)
{
    std::string text = platform::LoadResourceString(kVersionString, 511);
    std::string caption = platform::LoadResourceString(kProductNameString, 79);
    MessageBoxA(dialog, text.c_str(), caption.c_str(), MB_OK);
}

INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    HBITMAP picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        picture = LoadBitmapA(Instance(), MAKEINTRESOURCEA(kAboutPicture));
        SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(picture));
        FitDialogToPicture(dialog, picture);
        CenterWindow(dialog, GetWindow(dialog, GW_OWNER),
                     {CentreFrom::ReferenceClient, ScreenEdges::Ignored, Activation::Unchanged});
        // The box has no control to take the focus: it takes it itself, so
        // that its keys reach it.
        SetFocus(dialog);
        (void)lParam;
        return TRUE;
    case WM_PAINT:
        PaintPicture(dialog, picture);
        return TRUE;
    case WM_LBUTTONDOWN:
        EndDialog(dialog, IDOK);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    case WM_KEYDOWN:
        if (!ClosesTheBox(wParam))
            return FALSE;
        EndDialog(dialog, IDOK);
        return TRUE;
    case WM_RBUTTONDOWN:
        if (AllModifiersDown())
            ShowVersion(dialog);
        return TRUE;
    case WM_DESTROY:
        if (picture)
            DeleteObject(picture);
        SetWindowLongPtrA(dialog, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void ShowAboutDialog(void* owner)
{
    DialogBoxParamA(Instance(), MAKEINTRESOURCEA(kAboutDialog), static_cast<HWND>(owner), AboutProcedure, 0);
}

void ShowAboutBox()
{
    auto* about = reinterpret_cast<host::AboutRecord*>(Run().gFilterRecord);
    HWND owner = about && about->platformData ? static_cast<HWND>(about->platformData->hwnd) : nullptr;
    ShowAboutDialog(owner);
}
