// A small panel the editor tests open in place of the editor's own: a framed
// window that behaves as the panels do towards the window manager (forwards
// its characters and Enter, comes forward on a press) and counts the styles
// it is told.
#pragma once

#include "editor/win32/PanelFactory.h"
#include "editor/win32/WindowManager.h"
#include "ui/win32/CVDialogWindowInterface.h"

namespace editortest {

class TestPanel : public CVDialogWindowInterface {
public:
    TestPanel(HINSTANCE instance, HWND owner, WindowManager& manager, WindowKind kind);

    bool CreateModeless() override;
    void StyleModified(const StyleRecord& style) override;
    int OnChar(WPARAM character, LPARAM keyData) override;
    int OnEnter(Control* ignored) override;
    int OnLButtonDown(POINT point, WPARAM keys) override;
    int EraseBackground(HDC dc) override;

    WindowKind Kind() const { return mKind; }
    int StylesTold() const { return mStylesTold; }
    // Panels made by the factory since it was installed.
    static int gMade;

private:
    WindowManager& mManager;
    WindowKind mKind;
    int mStylesTold = 0;
};

// Installs the test panels for its lifetime.
class ScopedTestPanels {
public:
    ScopedTestPanels();
    ~ScopedTestPanels();

private:
    PanelFactory mPrevious;
};

}  // namespace editortest
