// A filter run's editor as the panel tests drive it, on the entry point's
// run put back as a freshly loaded module has it: a stand-in for the
// host's window and filter record (an image of 1000 x 667 pixels whose
// overview is the sample photograph), the window manager with its main
// window open and shown (which loads the style library and makes the
// start-up style's brush current), and the panels the editor builds. A
// watcher records and dismisses every message box.
#pragma once

#include "editor/win32/WindowKind.h"
#include "engine/StyleRecord.h"
#include "tests/support/MessageWatcher.h"
#include "tests/win32/TestWindows.h"
#include "ui/dispatch/StyleListener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVDialogWindowInterface;
class MainWin;
class WindowManager;

namespace paneltest {

constexpr std::int16_t kImageWidth = 1000;
constexpr std::int16_t kImageHeight = 667;

class EditorSession {
public:
    EditorSession();
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    WindowManager& Manager() { return *mManager; }
    MainWin& Main();
    HWND Host() const { return mHost.Get(); }
    MessageWatcher& Messages() { return mMessages; }

    // Opens (or raises) the panel of `kind` and answers it.
    template <class Panel>
    Panel& Open(WindowKind kind)
    {
        return *dynamic_cast<Panel*>(OpenWindow(kind));
    }
    CVDialogWindowInterface* OpenWindow(WindowKind kind);

    // Picks a style of the library from the main window's style menu.
    void ChooseStyle(const char* folder, const char* name);
    // Makes `style`'s values (members 3 to 34) the current style's, loads
    // them into gParams and tells every window, as a style chosen in the
    // main window's menu is told.
    void ShowStyle(const StyleRecord& style);
    // The current style of the library, and one of its fields.
    StyleRecord CurrentStyle() const;
    std::intptr_t StyleField(int member) const;

private:
    // The configuration file as it was: each session starts without stored
    // window positions and leaves none of its own behind.
    std::vector<char> mSavedConfig;
    bool mHadConfig = false;
    MessageWatcher mMessages;
    testwin::HostWindow mHost;
    WindowManager* mManager = nullptr;  // owned by gWindowManager
};

// Counts the changes the main window hears of (the listener group of
// kMainWindowGroup): one for every cSetStyleField.
class StyleChangeCounter : public StyleListener {
public:
    StyleChangeCounter();
    ~StyleChangeCounter() override;
    void StyleModified(const StyleRecord& style) override;
    // The changes since the last call.
    int Take();

private:
    int mCount = 0;
};

// Sends the control-changed message a control sends when its value changes
// (the way sliders, fields and menus report to their window).
void ReportControl(CVDialogWindowInterface& window, int controlId, std::intptr_t value);
// The id of the control, found by id: its value as the control holds it.
std::intptr_t ControlValue(CVDialogWindowInterface& window, int controlId);
// Saves a photograph of `window` as `name`.png in the artifacts folder.
bool Photograph(HWND window, const std::string& name);

// The fixture of the panel suites: a session of its own for every test.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { mSession = std::make_unique<EditorSession>(); }
    void TearDown() override { mSession.reset(); }

    std::unique_ptr<EditorSession> mSession;
};

}  // namespace paneltest
