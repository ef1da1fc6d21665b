// The Large Preview: a resizable window beside the main window that shows the
// marquee's part of the image at full size (or the whole filter area fitted
// into the window, by choice: a click in the picture or the F key switches)
// painted exactly as Apply will paint it there, with Jitter Frames off.
//
// It is an editor window of the window manager like the panels: in the
// z-order list, enabled and disabled with them, its keys going to the
// manager's shortcuts. It hears every change of the style (it listens to the
// main window's group, which hears each field) and repaints after the
// message that made the change, so that any number of changes made at once
// give one painting, of the newest style. The first time it opens it asks
// the filter run for the whole image (kActionGetWholeImage).
//
// A change of style prepares the painting once on this thread (the strokes'
// attributes and order over the whole image); the visible region is then
// painted in the background (LargePreviewJob) while the editor goes on, and
// its picture arrives by a posted message. A newer change cancels the
// painting still running, so only the newest picture is ever shown.
#pragma once

#include "editor/win32/LargePreviewView.h"
#include "editor/win32/PanelWindow.h"
#include "host/run/LargePreviewJob.h"
#include "host/run/LargePreviewPainting.h"

#include <memory>
#include <string>

class LargePreviewWin : public PanelWindow {
public:
    static constexpr const char* kTitle = "Large Preview";
    // The window's size when it has no stored place.
    static constexpr int kDefaultWidth = 760;
    static constexpr int kDefaultHeight = 560;
    // The repaint after the current message (kMsgWindowOwn).
    static constexpr WPARAM kDeferredRepaint = 2;
    // A background painting is done (kMsgWindowOwn, posted by its thread).
    static constexpr WPARAM kPaintingDone = 3;

    LargePreviewWin(HINSTANCE instance, HWND owner, WindowManager& manager);
    ~LargePreviewWin() override;

    // The window with its caption and sizing frame, centred over the owner,
    // and its picture.
    bool CreateModeless() override;
    // Repaints when the style, the region or the image changed since the
    // last painting.
    void Refresh() override;
    void StyleModified(const StyleRecord& style) override;
    int OnChar(WPARAM character, LPARAM keyData) override;
    int OnUserMessage(WPARAM wParam, LPARAM lParam) override;
    // The caption's close box closes the window through the manager.
    int OnClose(WPARAM wParam, LPARAM lParam) override;
    int EraseBackground(HDC dc) override;
    int DefaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The whole image has arrived, or could not be had.
    void WholeImageArrived();
    void SetScale(LargePreviewScale scale);
    LargePreviewScale Scale() const { return mScale; }
    // What is shown, for tests: the last picture painted (empty before one).
    const LargePreviewPicture& Picture() const { return mPicture; }
    LargePreviewView* View() const { return mView.get(); }
    // The part of the filter area the window shows now.
    QDRect VisibleRegion() const;
    // How many paintings were made, and whether one is still to come.
    int Paintings() const { return mPaintings; }
    // Whether a background painting is under way.
    bool Painting() const { return mJob && mJob->Running(); }
    bool RepaintPending() const { return mRepaintPosted || mStale || mAwaitingPicture; }

private:
    void ScheduleRepaint();
    void RepaintNow();
    void ShowFinished();
    bool AskForImage();
    void LayOutView();
    void ShowStatus(const std::string& status);
    void UpdateTitle();

    std::unique_ptr<LargePreviewView> mView;
    LargePreviewPicture mPicture;
    std::shared_ptr<const LargePreviewPlan> mPlan;  // of the newest style; null: to be prepared
    std::unique_ptr<LargePreviewJob> mJob;           // made with the window
    bool mAwaitingPicture = false;                   // a painting was started and not shown yet
    QDRect mStartedRegion{0, 0, 0, 0};               // of the newest painting started
    LargePreviewScale mScale = LargePreviewScale::ActualSize;
    bool mStale = true;           // the style or the image changed since the last painting
    bool mRepaintPosted = false;  // a deferred repaint is on its way
    bool mImageAsked = false;
    int mPaintings = 0;
};
