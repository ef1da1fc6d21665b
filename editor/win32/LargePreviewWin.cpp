/*
 * Paints the whole image, or the part that fits the window, in a background job and shows the
 * result in a child view. Changes of style, image, scale or size post one deferred message, which
 * leads to RepaintNow. That makes sure the whole image is there, prepares a plan of the strokes if
 * none is kept, and starts the job on the visible region. The job posts kPaintingDone, and
 * ShowFinished passes the picture to the view. The plan covers the whole image, so it survives
 * changes of scale and region but not of style or image.
 */
#include "editor/win32/LargePreviewWin.h"

#include "editor/win32/WindowManager.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "ui/win32/FrameworkMessages.h"

#include <algorithm>

namespace {

constexpr DWORD kFramedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr int kMinimumWidth = 240;
constexpr int kMinimumHeight = 180;
constexpr const char* kFetchingText = "Fetching the image from the host...";
constexpr const char* kNoMemoryText = "There is not enough memory for the Large Preview.";
constexpr const char* kPaintingFailedText = "The Large Preview could not be painted.";

// A span of `wanted` pixels of `length` whose middle is as near `middle` as
// the span allows: its start.
std::int32_t SpanStart(std::int32_t middle, std::int32_t wanted, std::int32_t length)
{
    // A middle of 500 with 400 wanted out of 600 would start at 300, and is held at 200 so that
    // the span ends at 600. The inner max keeps the upper bound from falling below 0, which
    // std::clamp requires.
    return std::clamp(middle - wanted / 2, 0, std::max(0, length - wanted));
}

}  // namespace

LargePreviewWin::LargePreviewWin(HINSTANCE instance, HWND owner, WindowManager& manager)
    : PanelWindow(instance, owner, manager, WindowKind::LargePreview)
{
}

// The job goes first: its thread is ended before anything it was given.
LargePreviewWin::~LargePreviewWin()
{
    mJob.reset();
}

bool LargePreviewWin::CreateModeless()
{
    if (!BeginContents(0))
        return false;
    HWND window = GetHandle();
    // This replaces the whole window style. Windows works out the new frame when SetWindowPos is
    // called with SWP_FRAMECHANGED, so the two calls belong together.
    SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(kFramedStyle));
    SetPlacement(0, 0, kDefaultWidth, kDefaultHeight);
    SetWindowPos(window, nullptr, 0, 0, kDefaultWidth, kDefaultHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CenterOnParent();
    // The callback holds the window handle, not this object, and does no more than post a message,
    // so the picture is taken and shown on the window's own thread.
    mJob = std::make_unique<LargePreviewJob>([window] { PostMessageA(window, kMsgWindowOwn, kPaintingDone, 0); });
    // The size of 1 by 1 is a placeholder until LayOutView fits the view to the client area.
    mView = std::make_unique<LargePreviewView>(window, GetInstance(), RECT{0, 0, 1, 1}, Manager());
    if (!mView->Create())
        return false;
    mView->OnPress([this] {
        Manager().MoveToFront(this);
        SetScale(mScale == LargePreviewScale::ActualSize ? LargePreviewScale::Fitted : LargePreviewScale::ActualSize);
    });
    LayOutView();
    // The base class has to be named, because LargePreviewView declares a Show of its own that
    // hides the inherited one.
    mView->PictureWindow::Show();
    UpdateTitle();
    ScheduleRepaint();
    return true;
}

void LargePreviewWin::LayOutView()
{
    RECT client{};
    // WM_SIZE can arrive while CreateModeless is still sizing the window, before there is a view.
    if (!mView || !GetClientRect(GetHandle(), &client))
        return;
    mView->MoveTo(client);
}

void LargePreviewWin::UpdateTitle()
{
    const std::string title = std::string(kTitle)
        + (mScale == LargePreviewScale::ActualSize ? " - Actual Size (click or F: fit to window)"
                                                   : " - Fitted (click or F: actual size)");
    SetWindowTextA(GetHandle(), title.c_str());
}

// The result counts from the whole image's corner, not the host's, so the filter's corner is
// subtracted. For a filter at left 100 and a preview region from 300 to 500, the middle is 300; a
// view 800 wide on an image 2000 wide would start at -100 and is held at 0, giving 0 to 800. While
// the image, the filter record or the view is missing, the region is empty.
QDRect LargePreviewWin::VisibleRegion() const
{
    RunState& run = Run();
    if (!run.gWholeImage || !run.gFilterRecord || !mView)
        return QDRect{0, 0, 0, 0};
    const std::int32_t width = run.gWholeImage->width;
    const std::int32_t height = run.gWholeImage->height;
    if (mScale == LargePreviewScale::Fitted)
        return QDRect{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
    const RECT client = mView->ClientRect();
    const std::int32_t shownWidth = std::min<std::int32_t>(client.right, width);
    const std::int32_t shownHeight = std::min<std::int32_t>(client.bottom, height);
    // Centred on the marquee's region.
    const host::HostRect& filter = run.gFilterRecord->filterRect;
    const std::int32_t middleX = (run.gPreviewRegion.left + run.gPreviewRegion.right) / 2 - filter.left;
    const std::int32_t middleY = (run.gPreviewRegion.top + run.gPreviewRegion.bottom) / 2 - filter.top;
    const std::int32_t left = SpanStart(middleX, shownWidth, width);
    const std::int32_t top = SpanStart(middleY, shownHeight, height);
    return QDRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                  static_cast<std::int16_t>(top + shownHeight), static_cast<std::int16_t>(left + shownWidth)};
}

void LargePreviewWin::SetScale(LargePreviewScale scale)
{
    if (scale == mScale)
        return;
    mScale = scale;
    UpdateTitle();
    // Marked stale but with the plan kept: the strokes are the same, and just the region and the
    // way it is shown change.
    mStale = true;
    ScheduleRepaint();
}

// Compares with the region last given to the job, not the one on screen, so a painting already
// under way for the same region is not started again.
void LargePreviewWin::Refresh()
{
    const QDRect region = VisibleRegion();
    const QDRect& shown = mStartedRegion;
    const bool moved = region.top != shown.top || region.left != shown.left || region.bottom != shown.bottom
        || region.right != shown.right;
    if (mStale || moved)
        ScheduleRepaint();
}

// A painting of the style before is obsolete: it is dropped at once, so
// that its picture is never shown.
void LargePreviewWin::StyleModified(const StyleRecord&)
{
    if (mJob)
        mJob->Cancel();
    mPlan.reset();
    mStale = true;
    ScheduleRepaint();
}

void LargePreviewWin::WholeImageArrived()
{
    // The plan was prepared from the image before, so it can't serve the new one.
    mPlan.reset();
    mStale = true;
    ScheduleRepaint();
}

void LargePreviewWin::ScheduleRepaint()
{
    // While a message is waiting, further changes add none: three changes in a row lead to one
    // repaint, which reads the state as it is by then.
    if (mRepaintPosted || !GetHandle())
        return;
    mRepaintPosted = true;
    PostMessageA(GetHandle(), kMsgWindowOwn, kDeferredRepaint, 0);
}

int LargePreviewWin::OnUserMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kPaintingDone) {
        ShowFinished();
        return 1;
    }
    if (wParam != kDeferredRepaint)
        return PanelWindow::OnUserMessage(wParam, lParam);
    // Cleared before the repaint, so that a change made during it can post a new message.
    mRepaintPosted = false;
    RepaintNow();
    return 1;
}

// The request goes out once, and only if no other action is pending in gUserAction; otherwise a
// later repaint tries again. Until the image is there, the view shows the fetching text and
// RepaintNow stops.
bool LargePreviewWin::AskForImage()
{
    RunState& run = Run();
    if (run.gWholeImage)
        return true;
    // Once; the run fetches it when the editor loop has returned.
    if (!mImageAsked && run.gUserAction == kActionNone) {
        mImageAsked = true;
        run.gUserAction = kActionGetWholeImage;
    }
    ShowStatus(kFetchingText);
    return false;
}

void LargePreviewWin::RepaintNow()
{
    RunState& run = Run();
    // A modal dialog is up (its own loop delivered this message): the
    // painting waits until the editor takes input again.
    if (run.gEditorEnabled == 0 || !AskForImage())
        return;
    // An image that is present but not complete is reported as lack of memory. Clearing mStale
    // keeps Refresh from trying again as long as the region stays the same.
    if (run.gWholeImage->state != WholeImage::State::Complete) {
        ShowStatus(kNoMemoryText);
        mStale = false;
        return;
    }
    mStale = false;
    // Recorded before the job starts, as this is what Refresh compares with.
    mStartedRegion = VisibleRegion();
    if (!mPlan) {
        // The style's strokes over the whole image, once per change.
        HCURSOR previous = SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
        auto plan = std::make_shared<LargePreviewPlan>();
        const Result prepared = PrepareLargePreview(*run.gWholeImage, *plan);
        SetCursor(previous);
        if (Failed(prepared)) {
            // An earlier painting may still be running; it is cancelled so that its picture does
            // not replace the error text. mPlan stays null, so the next repaint prepares again.
            mJob->Cancel();
            mAwaitingPicture = false;
            ++mPaintings;
            mPicture.pixels.clear();
            ShowStatus(kPaintingFailedText);
            return;
        }
        mPlan = std::move(plan);
    }
    mAwaitingPicture = true;
    mJob->Start(mPlan, *run.gWholeImage, mStartedRegion);
}

// The newest painting's picture, posted by its thread; an older one's
// message finds nothing to take.
void LargePreviewWin::ShowFinished()
{
    // A failed painting counts in mPaintings as a finished one does, and ends the waiting too.
    Result result = Result::kNoError;
    if (!mJob || !mJob->TakeFinished(result, mPicture))
        return;
    mAwaitingPicture = false;
    ++mPaintings;
    if (Failed(result)) {
        mPicture.pixels.clear();
        ShowStatus(kPaintingFailedText);
        return;
    }
    // The view borrows mPicture, so the picture has to stay in place while it is shown; the
    // failure paths clear its pixels and then give the view null through ShowStatus.
    mView->Show(&mPicture, mScale, std::string());
}

void LargePreviewWin::ShowStatus(const std::string& status)
{
    if (mView)
        mView->Show(nullptr, mScale, status);
}

int LargePreviewWin::OnChar(WPARAM character, LPARAM keyData)
{
    // The key is ignored while a modal dialog has the editor disabled, and goes on to the base
    // class like other characters.
    if ((character == 'F' || character == 'f') && Run().gEditorEnabled != 0) {
        SetScale(mScale == LargePreviewScale::ActualSize ? LargePreviewScale::Fitted : LargePreviewScale::ActualSize);
        return 1;
    }
    return PanelWindow::OnChar(character, keyData);
}

int LargePreviewWin::OnClose(WPARAM wParam, LPARAM lParam)
{
    // Still the manager's window: the close box was pressed, and the manager
    // closes it (recording its place). Otherwise the manager is closing it.
    if (Manager().Window(WindowKind::LargePreview) == this) {
        CloseLater();
        return 1;
    }
    return PanelWindow::OnClose(wParam, lParam);
}

int LargePreviewWin::EraseBackground(HDC)
{
    // A nonzero result tells Windows that the background is done, which avoids a flash before the
    // view paints.
    return 1;  // the picture covers the whole client area
}

int LargePreviewWin::DefaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        LayOutView();
        // At actual size, a resized window may show another part of the image, which needs
        // painting. Fitted, the region is the whole image whatever the window's size, so the
        // picture at hand is just drawn again at the new size.
        if (mScale == LargePreviewScale::ActualSize)
            Refresh();
        else if (mView)
            mView->Repaint(Background::Kept);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // These limits apply to the whole window with its frame and caption, so the view inside
        // can be smaller.
        limits->ptMinTrackSize.x = kMinimumWidth;
        limits->ptMinTrackSize.y = kMinimumHeight;
        return 1;
    }
    default:
        return PanelWindow::DefaultMessage(window, message, wParam, lParam);
    }
}
