// Scripted answers to the modal dialogs a test opens: the plug-in's own
// dialogs and the system's open and save dialogs. A thread timer of the
// test's thread fires inside whatever modal loop runs; at each tick the
// script finds the dialog that takes input (the innermost one) and, when the
// next step recognises it, runs that step's action. When the script stalls
// past its deadline every dialog of the thread is cancelled, so that no
// test hangs; Stalled() then says so.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dialogscript {

struct Step {
    std::string name;                        // for failure messages
    std::function<bool(HWND)> recognises;    // is this the step's dialog?
    std::function<void(HWND)> act;           // what the user does in it
};

class DialogScript {
public:
    explicit DialogScript(std::vector<Step> steps, int deadlineMs = 10000);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The steps done so far, and whether the deadline ended the script.
    int StepsDone() const { return mDone; }
    bool Stalled() const { return mStalled; }
    // The name of the next step, or an empty text when all are done.
    std::string Pending() const;

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
    void OnTick();

    std::vector<Step> mSteps;
    int mDone = 0;
    bool mStalled = false;
    DWORD mDeadline;
    UINT_PTR mTimer = 0;
};

// The enabled, visible dialog of this thread (a message box too), or null.
HWND InnermostDialog();
// A system file dialog (it has the file-name field).
bool IsFileDialog(HWND dialog);
// The dialog has control `id` (whose text is `text`, when given).
bool HasControl(HWND dialog, int id, const char* text = nullptr);
std::string ControlText(HWND dialog, int id);

// The user's actions. Each posts what the system would, so that it happens
// when the dialog's loop runs next.
void SetControlText(HWND dialog, int id, const std::string& text);
void Click(HWND dialog, int id);
// Types `path` into a file dialog's name field and presses Open or Save.
void ChooseFileName(HWND fileDialog, const std::string& path);

}  // namespace dialogscript
