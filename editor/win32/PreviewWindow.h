// The preview window (class "PreviewWinCV", control id 21098): the preview
// region before painting, or after it once a full preview has been rendered
// (and always the after-screen while automatic preview is on).
#pragma once

#include "editor/win32/PictureWindow.h"

class PreviewWindow : public PictureWindow {
public:
    static constexpr const char* kClassName = "PreviewWinCV";
    static constexpr int kControlId = 21098;

    using PictureWindow::PictureWindow;

    bool Create() { return PictureWindow::Create(kClassName, kControlId); }

    // The main window's Preview button: renders the current style over the
    // whole preview region with the wait cursor up and the editor disabled,
    // then shows the after-screen.
    void RenderFullPreview();

    bool ShowingAfter() const { return mShowingAfter; }
    void SetShowingAfter(bool showing) { mShowingAfter = showing; }

protected:
    void Paint(HDC dc) override;

private:
    bool mShowingAfter = false;
};
