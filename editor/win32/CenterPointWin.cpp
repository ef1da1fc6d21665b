/*
 * Lets the user set a center point with a marker and writes it out only when Apply is pressed.
 * Until then the position lives in the picker alone: the nudge and snap buttons pass through
 * OnControlChanged to SetMarker, and mouse events go to the picker before the base class. Apply
 * converts the marker to stored values, writes gParams and the style, and has the panel redraw.
 * Apply and Cancel both end in a posted message, which OnUserMessage turns into a close request to
 * the window manager.
 */
#include "editor/win32/CenterPointWin.h"

#include "editor/win32/CVOASDialog.h"
#include "editor/win32/PointPicker.h"
#include "editor/win32/WindowManager.h"
#include "host/run/RunState.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/DrawContext.h"
#include "ui/win32/FrameworkMessages.h"
#include "ui/win32/RectangleHelpers.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr POINT kFirstPlacement{10, 10};
constexpr int kReadoutFontSize = 12;

namespace at = places::centerPoint;
constexpr ButtonPlace kActionButtons[] = {
    {CenterPointWin::kCancelButton, at::kCancel, picture::kCenterCancel},
    {CenterPointWin::kApplyButton, at::kApply, picture::kCenterApply},
};

}  // namespace

CenterPointWin::CenterPointWin(HINSTANCE instance, HWND owner, WindowManager& manager, const CenterPointTarget& target)
    : CVDialogWindowInterface(instance, owner, &manager), mManager(manager), mTarget(target)
{
}

CenterPointWin::~CenterPointWin() = default;

bool CenterPointWin::CreateModeless()
{
    PaintingContext& painting = Painting();
    SetBackground(kBackground);
    // The window has to exist before the steps below, which add child controls and place it; on
    // failure nothing more is built.
    if (!Create(CaptureMode::Captured))
        return false;
    CreateControls();
    MoveToPicture(kFirstPlacement.x, kFirstPlacement.y);
    CenterOnParent();
    mReadoutFont.Create("Arial", kReadoutFontSize, kFontBold);
    mPicker = std::make_unique<PointPicker>(GetInstance(), *this, kPickerRect);
    if (mPicker->Create())
        mPicker->ShowNow();
    // The marker starts from the point now in gParams, read through the target's member pointers,
    // so the same code serves each panel's own pair of fields.
    mPicker->SetMarker(
        MarkerForValues(mPicker->Picture(), painting.gParams.*mTarget.xField, painting.gParams.*mTarget.yField));
    return true;
}

void CenterPointWin::CreateControls()
{
    AddPushButtons(kActionButtons);
    // Ids run on from kFirstNudge in table order, and OnControlChanged subtracts the base to get
    // the index back. The tables and the id ranges must therefore keep the same order and length.
    for (int k = 0; k < static_cast<int>(std::size(at::kNudges)); ++k)
        AddPushButton(ToRECT(at::kNudges[k]), kFirstNudge + k, ImagesOf(picture::kNudges[k]));
    for (int k = 0; k < static_cast<int>(std::size(at::kSnaps)); ++k)
        AddPushButton(ToRECT(at::kSnaps[k]), kFirstSnap + k, ImagesOf(picture::kSnaps[k]));
}

void CenterPointWin::Paint(HDC dc, const RECT* updateRect)
{
    CVDialogWindowInterface::Paint(dc, updateRect);
    // The picker is made late in CreateModeless, so a paint that comes earlier has no marker to
    // show.
    if (!mPicker)
        return;
    const MarkerPoint marker = mPicker->Marker();
    const std::int32_t values[2] = {marker.x, marker.y};
    DrawContext context(dc);
    for (int k = 0; k < 2; ++k) {
        // Sixteen characters hold any 32-bit value: the longest, -2147483648, takes eleven and the
        // terminator.
        char text[16];
        std::snprintf(text, sizeof(text), "%ld", static_cast<long>(values[k]));
        context.DrawText(text, POINT{kReadouts[k].left, kReadouts[k].top}, &mReadoutFont, kReadoutColor);
    }
}

void CenterPointWin::UpdateReadouts()
{
    HWND window = GetHandle();
    if (!window)
        return;
    // Erasing matters because the new number may be shorter than the old one and would leave
    // digits behind.
    for (const RECT& readout : kReadouts)
        InvalidateRect(window, &readout, TRUE);
    UpdateWindow(window);
}

int CenterPointWin::OnControlChanged(int controlId, LPARAM)
{
    if (!mPicker)
        return 1;
    // Id 5 is nudge 2 and id 12 is snap place 1. Nudges start from the current marker, while snaps
    // depend only on the picture.
    if (controlId >= kFirstNudge && controlId < kFirstNudge + kNudges)
        mPicker->SetMarker(Nudged(mPicker->Marker(), controlId - kFirstNudge));
    else if (controlId >= kFirstSnap && controlId < kFirstSnap + kSnapPlaces)
        mPicker->SetMarker(SnapPlace(mPicker->Picture(), controlId - kFirstSnap));
    else if (controlId == kApplyButton)
        Apply();
    else if (controlId == kCancelButton)
        CloseLater();
    return 1;
}

void CenterPointWin::Apply()
{
    PaintingContext& painting = Painting();
    const CenterValues values = ValuesForMarker(mPicker->Picture(), mPicker->Marker());
    // gParams and the style are both updated before Refresh, so the panel redraws with the new
    // center.
    painting.gParams.*mTarget.xField = values.x;
    painting.gParams.*mTarget.yField = values.y;
    SetStyleField(mTarget.xMember, values.x);
    SetStyleField(mTarget.yMember, values.y);
    if (mTarget.panel)
        mTarget.panel->Refresh();
    CloseLater();
}

void CenterPointWin::CloseLater()
{
    // The close destroys the window and the button whose press asked for it.
    if (HWND window = GetHandle())
        PostMessageA(window, kMsgWindowOwn, kDeferredClose, 0);
}

int CenterPointWin::OnUserMessage(WPARAM wParam, LPARAM)
{
    if (wParam != kDeferredClose)
        return 0;
    mManager.Request(WindowKind::CenterPoint, kRequestClose);
    return 1;
}

int CenterPointWin::OnLButtonDown(POINT point, WPARAM keys)
{
    // Capturing before the picker sees the press keeps the moves and the release of a drag coming
    // here when the mouse leaves the window.
    if (HWND window = GetHandle())
        SetCapture(window);
    if (mPicker && mPicker->Press(point, PointSpace::Window))
        return 1;
    return CVDialogWindowInterface::OnLButtonDown(point, keys);
}

int CenterPointWin::OnMouseMove(POINT point, WPARAM keys)
{
    if (mPicker && mPicker->Move(point, PointSpace::Window))
        return 0;
    return CVDialogWindowInterface::OnMouseMove(point, keys);
}

int CenterPointWin::OnLButtonUp(POINT point, WPARAM keys)
{
    if (mPicker && mPicker->Release(point, PointSpace::Window))
        return 1;
    return CVDialogWindowInterface::OnLButtonUp(point, keys);
}

void CenterPointWin::StyleModified(const StyleRecord&)
{
}

