// Drives the system colour dialog from a second thread while the test's
// thread runs it modally: waits for the dialog, notes what it sees (whether
// the editor's windows were disabled, a photograph), then enters a colour
// and presses OK (optionally adding the colour to the custom colours first),
// or presses Cancel. It always ends the dialog, and gives up after a few
// seconds, so no test can hang on it.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace paneltest {

enum class DialogAnswer { Cancel, ChooseColor, AddCustomAndChoose };

class ColorDialogDriver {
public:
    // `watched` is a window that the dialog should find disabled.
    ColorDialogDriver(DialogAnswer answer, COLORREF color, HWND watched, std::string photographName = {});
    ~ColorDialogDriver();
    ColorDialogDriver(const ColorDialogDriver&) = delete;
    ColorDialogDriver& operator=(const ColorDialogDriver&) = delete;

    // Waits for the thread; true when it found the dialog and answered it.
    bool Finish();
    bool SawWatchedDisabled() const { return mWatchedDisabled; }

private:
    void Drive();

    DialogAnswer mAnswer;
    COLORREF mColor;
    HWND mWatched;
    std::string mPhotographName;
    DWORD mProcess;
    std::atomic<bool> mAnswered{false};
    std::atomic<bool> mWatchedDisabled{false};
    std::thread mThread;
};

}  // namespace paneltest
