// A dialog template of the module run with DialogBoxParam: what the call
// needs (instance, owner, template id, procedure and parameter) and a plain
// procedure for dialogs that need nothing more than OK and Cancel.
#pragma once

#include <windows.h>

class DialogResource {
public:
    // A null procedure selects the plain one (OK ends with 1, Cancel with 0);
    // a null parameter passes the object itself.
    DialogResource(HINSTANCE instance, HWND owner, int resourceId, DLGPROC procedure, LPARAM parameter);
    virtual ~DialogResource();
    DialogResource(const DialogResource&) = delete;
    DialogResource& operator=(const DialogResource&) = delete;

    // Runs the dialog modally; DialogBoxParam's result.
    INT_PTR ShowModal();

    HINSTANCE GetInstance() const { return mInstance; }
    HWND GetOwnerWindow() const { return mOwner; }
    void SetOwnerWindow(HWND owner) { mOwner = owner; }
    HWND GetDialogWindow() const { return mDialog; }
    int GetResourceId() const { return mResourceId; }

protected:
    void SetDialogWindow(HWND dialog) { mDialog = dialog; }
    void SetProcedure(DLGPROC procedure, LPARAM parameter);
    DLGPROC GetProcedure() const { return mProcedure; }
    LPARAM GetParameter() const { return mParameter; }

private:
    static INT_PTR CALLBACK PlainProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE mInstance;
    HWND mOwner;
    HWND mDialog = nullptr;
    int mResourceId;
    DLGPROC mProcedure;
    LPARAM mParameter;
    int mReserved = 0;
};
