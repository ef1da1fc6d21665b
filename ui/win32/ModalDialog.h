// The editor's small dialogs: a dialog template run modally over the host's
// window with overridable operations for initialisation, painting, OK, Cancel
// and other commands. While a dialog runs the editor windows take no input.
//
// One procedure serves every modal dialog; it talks to the innermost running
// dialog, the front of a process-wide stack of open dialogs, so that a dialog
// opened from a dialog pushes itself on top and hands the procedure back to
// the outer one when it ends.
#pragma once

#include "ui/win32/DialogResource.h"

// What a running dialog switches off and on: the editor's window manager.
class WindowEnabler {
public:
    virtual ~WindowEnabler() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

class ModalDialog : public DialogResource {
public:
    // Owned by the host's main window (none without a filter run).
    ModalDialog(HINSTANCE instance, int resourceId);
    ~ModalDialog() override;

    // 1 lets the system set the focus.
    virtual int OnInitDialog();
    virtual int OnPaint();
    // Non-zero lets the dialog close with IDOK; 0 keeps it open.
    virtual int OnOK();
    // Non-zero lets the dialog close with IDCANCEL (also the close box).
    virtual int OnCancel();
    // Any other command.
    virtual int OnCommand(LPARAM lParam, int notifyCode, WPARAM wParam);

    // Runs the dialog with the editor (when `windows` is given) and
    // gEditorEnabled switched off; the dialog's result.
    INT_PTR Run(WindowEnabler* windows);
    // Ends the running dialog with `result`.
    void End(INT_PTR result);
    // A control of the running dialog, null while it does not run.
    HWND GetItem(int id) const;
    // Centres the dialog over its owner (not kept on the screen).
    void Center();

    // The innermost running dialog, or null.
    static ModalDialog* Innermost();
    static int OpenCount();

private:
    static INT_PTR CALLBACK ModalProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void LeaveStack();
};
