/*
 * Stores the arguments of a modal dialog and hands them to the system only in ShowModal, so a
 * changed owner or procedure counts when it is set before that call.
 */
#include "ui/win32/DialogResource.h"

DialogResource::DialogResource(HINSTANCE instance, HWND owner, int resourceId, DLGPROC procedure, LPARAM parameter)
    : mInstance(instance),
      mOwner(owner),
      mResourceId(resourceId),
      mProcedure(procedure ? procedure : &DialogResource::PlainProcedure),
      mParameter(parameter ? parameter : reinterpret_cast<LPARAM>(this))
{
    (void)mReserved;
}

DialogResource::~DialogResource() = default;

// Stores both values as given; the constructor's replacements for null are not applied here.
void DialogResource::SetProcedure(DLGPROC procedure, LPARAM parameter)
{
    mProcedure = procedure;
    mParameter = parameter;
}

INT_PTR DialogResource::ShowModal()
{
    return DialogBoxParamA(mInstance, MAKEINTRESOURCEA(mResourceId), mOwner, mProcedure, mParameter);
}

INT_PTR CALLBACK DialogResource::PlainProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The parameter given to ShowModal arrives as lParam and is kept in the window's user data
        // for later messages.
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
