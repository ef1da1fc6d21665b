// What the editor tests stand on: the factory styles installed where the
// plug-in looks for them, the configuration file kept as it was, a visible
// host window, the sample photographs, and a script that plays a user's
// input into the editor while its loop runs inside the host's continue call.
//
// Script input is posted to the windows, so that it passes the editor loop's
// filter as a real user's would. Every script ends the editor itself: after
// its last step, or with Cancel once it runs past its deadline.
#pragma once

#include "editor/win32/MainWin.h"
#include "editor/win32/WindowManager.h"
#include "filterhost/FilterHost.h"
#include "tests/support/MessageWatcher.h"
#include "tests/support/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace editortest {

// A file below the source tree, as the programs under test see it.
std::string SourcePath(const std::string& relative);
// A sample photograph ("astronaut.png", ...), or an empty image.
filterhost::RgbImage LoadSample(const std::string& name);
// An image of `width` x `height` whose every byte is `value` (a flat gray).
filterhost::RgbImage FlatImage(int width, int height, std::uint8_t value);

// A file of the artifacts folder (CORVELLE_ARTIFACTS, else "artifacts").
std::string ArtifactPath(const std::string& name);
void SaveArtifact(const std::string& name, const std::vector<std::uint8_t>& bytes);

// The messages the host window received since the last call.
std::vector<UINT> TakeHostMessages();

// The running editor, or null.
WindowManager* Manager();
MainWin* Main();
// The centre of a control of the main window, in its client pixels.
POINT ControlCentre(int controlId);
POINT RectCentre(const RECT& rect);

// Input as the system would queue it.
void PostMouse(HWND window, UINT message, POINT point, WPARAM keys);
void PostClick(HWND window, POINT point);
void PostKey(HWND window, UINT virtualKey);
void PostCharacter(HWND window, WPARAM character, LPARAM keyData = 1);

// A user's input, one step at a time on a timer of the editor's thread. A
// step answers true when it is done, false to be asked again at the next
// tick (waiting for something).
class Script {
public:
    using Step = std::function<bool()>;
    static constexpr UINT kTickMilliseconds = 30;
    static constexpr DWORD kDeadlineMilliseconds = 30000;

    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& Then(Step step);
    Script& Do(std::function<void()> action);
    // Waits until the editor shows and takes input.
    Script& WaitForEditor();
    // Waits about `milliseconds` (the windows keep painting meanwhile).
    Script& Pause(DWORD milliseconds);

    bool Finished() const { return mNext >= mSteps.size(); }
    bool TimedOut() const { return mTimedOut; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunDue();

    std::vector<Step> mSteps;
    std::size_t mNext = 0;
    UINT_PTR mTimer = 0;
    DWORD mStart;
    bool mRunning = false;
    bool mTimedOut = false;
};

// The fixture of every editor test: styles installed, the configuration file
// saved and put back, a visible host window, the entry point's run as a
// freshly loaded module has it, message boxes recorded and dismissed.
class EditorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A host for `image` with the host window as its window and `selection`
    // (the whole image when empty).
    std::unique_ptr<filterhost::FilterHost> MakeHost(const filterhost::RgbImage& image,
                                                     host::HostRect selection = host::HostRect{0, 0, 0, 0});
    HWND HostWindow() const { return mHostWindow; }
    MessageWatcher& Messages() { return *mWatcher; }
    // For a test that answers a dialog itself: no more message boxes and
    // dialogs are closed for it.
    void StopWatchingMessages() { mWatcher.reset(); }
    // The configuration file's bytes now (empty without one).
    static std::vector<std::uint8_t> ConfigBytes();
    // Saves a picture of the main window under the artifacts folder.
    static void SaveMainWindow(const std::string& name);
    // Saves a picture of the host window (showing the photograph) with the
    // editor over it.
    static void SaveHostWithEditor(const std::string& name);

private:
    HWND mHostWindow = nullptr;
    std::vector<std::uint8_t> mSavedConfig;
    bool mHadConfig = false;
    std::unique_ptr<MessageWatcher> mWatcher;
};

}  // namespace editortest
