#include "ui/win32/ModalDialog.h"

#include "host/run/RunState.h"
#include "host/run/win32/WindowPlacement.h"
#include "ui/containers/LinkedList.h"
#include "ui/win32/FrameworkState.h"
#include "ui/win32/WindowObject.h"

namespace {

HWND HostMainWindow()
{
    RunState& run = Run();
    if (!run.gFilterRecord || !run.gFilterRecord->platformData)
        return nullptr;
    return static_cast<HWND>(run.gFilterRecord->platformData->hwnd);
}

}  // namespace

ModalDialog::ModalDialog(HINSTANCE instance, int resourceId)
    : DialogResource(instance, HostMainWindow(), resourceId, &ModalDialog::ModalProcedure, 0)
{
    SetProcedure(&ModalDialog::ModalProcedure, 0);
}

ModalDialog::~ModalDialog()
{
    // A destroyed dialog must not stay listed, or Innermost would hand out a dangling pointer.
    LeaveStack();
}

int ModalDialog::OnInitDialog()
{
    return 1;
}

int ModalDialog::OnPaint()
{
    return 0;
}

int ModalDialog::OnOK()
{
    return 1;
}

int ModalDialog::OnCancel()
{
    return 1;
}

int ModalDialog::OnCommand(LPARAM, int, WPARAM)
{
    return 1;
}

ModalDialog* ModalDialog::Innermost()
{
    return static_cast<ModalDialog*>(gOpenDialogs.IsEmpty() ? nullptr : gOpenDialogs.First());
}

int ModalDialog::OpenCount()
{
    return gOpenDialogs.Count();
}

void ModalDialog::LeaveStack()
{
    // Find also places the list's cursor on the entry that TakeAtCursor removes. A dialog that has
    // already left is not found, so End, Run and the destructor can all call this.
    if (gOpenDialogs.Find(this))
        gOpenDialogs.TakeAtCursor();
}

INT_PTR ModalDialog::Run(WindowEnabler* windows)
{
    RunState& run = ::Run();
    gOpenDialogs.PushFront(this);
    if (windows)
        windows->SetEnabled(false);
    run.gEditorEnabled = 0;
    const INT_PTR result = DialogBoxParamA(GetInstance(), MAKEINTRESOURCEA(GetResourceId()), GetOwnerWindow(),
                                           GetProcedure(), GetParameter());
    // A dialog that ended without End (or failed to run) leaves the stack too.
    LeaveStack();
    SetDialogWindow(nullptr);
    if (windows)
        windows->SetEnabled(true);
    run.gEditorEnabled = 1;
    return result;
}

void ModalDialog::End(INT_PTR result)
{
    LeaveStack();
    if (GetDialogWindow())
        EndDialog(GetDialogWindow(), result);
}

HWND ModalDialog::GetItem(int id) const
{
    return GetDialogWindow() ? GetDlgItem(GetDialogWindow(), id) : nullptr;
}

void ModalDialog::Center()
{
    if (GetOwnerWindow())
        CenterWindow(GetDialogWindow(), GetOwnerWindow(),
                     {CentreFrom::ReferenceCorner, ScreenEdges::Ignored, Activation::Unchanged});
}

INT_PTR CALLBACK ModalDialog::ModalProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ui::GuardedCall(
        [&]() -> LRESULT {
            ModalDialog* object = Innermost();
            switch (message) {
            case WM_PAINT:
                if (object)
                    object->OnPaint();
                // Returning 0 leaves the message to the system's default handling, so the dialog
                // is still painted normally.
                return 0;
            case WM_INITDIALOG:
                if (!object)
                    return TRUE;
                // Center and OnInitDialog both rely on the window handle, so it is stored first.
                object->SetDialogWindow(dialog);
                object->Center();
                return object->OnInitDialog();
            case WM_COMMAND:
                if (!object)
                    return FALSE;
                if (LOWORD(wParam) == IDOK) {
                    if (object->OnOK())
                        object->End(IDOK);
                    return TRUE;
                }
                if (LOWORD(wParam) == IDCANCEL) {
                    if (object->OnCancel())
                        object->End(IDCANCEL);
                    return TRUE;
                }
                return object->OnCommand(lParam, HIWORD(wParam), wParam);
            default:
                return FALSE;
            }
        },
        FALSE);
}
