#include "editor/win32/CenterPointWin.h"

#include "editor/win32/CVOASDialog.h"
#include "editor/win32/PointPicker.h"
#include "editor/win32/WindowManager.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/DrawContext.h"
#include "ui/win32/FrameworkMessages.h"

#include <cstdio>

namespace {

constexpr POINT kFirstPlacement{10, 10};
constexpr int kReadoutFontSize = 12;

constexpr ButtonPlace kButtons[] = {
    {1, 85, 314, 263, 264},   {2, 158, 314, 265, 266},  // Cancel, Apply
    {3, 86, 237, 246, 247},   {4, 101, 237, 248, 249},  {5, 123, 237, 250, 251},  // nudges up
    {6, 86, 253, 252, 253},   {7, 127, 253, 254, 255},                           // left, right
    {8, 86, 274, 256, 257},   {9, 101, 278, 259, 260},  {10, 123, 274, 261, 262},  // nudges down
    {11, 158, 237, 227, 228}, {12, 176, 237, 229, 230}, {13, 194, 237, 231, 232},  // snaps, top
    {14, 158, 255, 234, 235}, {15, 176, 255, 236, 237}, {16, 194, 255, 238, 239},  // middle
    {17, 158, 273, 240, 241}, {18, 176, 273, 242, 243}, {19, 194, 273, 244, 245},  // bottom
};

}  // namespace

CenterPointWin::CenterPointWin(HINSTANCE instance, HWND owner, WindowManager& manager, const CenterPointTarget& target)
    : CVDialogWindowInterface(instance, owner, &manager), mManager(manager), mTarget(target)
{
}

CenterPointWin::~CenterPointWin() = default;

bool CenterPointWin::CreateModeless()
{
    SetBackground(kBackground);
    if (!Create(CaptureMode::Captured))
        return false;
    CreateControls();
    MoveToPicture(kFirstPlacement.x, kFirstPlacement.y);
    CenterOnParent();
    mReadoutFont.Create("Arial", kReadoutFontSize, kFontBold);
    mPicker = std::make_unique<PointPicker>(GetInstance(), *this, kPickerRect);
    if (mPicker->Create())
        mPicker->ShowNow();
    mPicker->SetMarker(MarkerForValues(mPicker->Picture(), gParams.*mTarget.xField, gParams.*mTarget.yField));
    return true;
}

void CenterPointWin::CreateControls()
{
    AddPushButtons(kButtons);
}

void CenterPointWin::Paint(HDC dc, const RECT* updateRect)
{
    CVDialogWindowInterface::Paint(dc, updateRect);
    if (!mPicker)
        return;
    const MarkerPoint marker = mPicker->Marker();
    const std::int32_t values[2] = {marker.x, marker.y};
    DrawContext context(dc);
    for (int k = 0; k < 2; ++k) {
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
    for (const RECT& readout : kReadouts)
        InvalidateRect(window, &readout, TRUE);
    UpdateWindow(window);
}

int CenterPointWin::OnControlChanged(int controlId, LPARAM)
{
    if (!mPicker)
        return 1;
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
    const CenterValues values = ValuesForMarker(mPicker->Picture(), mPicker->Marker());
    gParams.*mTarget.xField = values.x;
    gParams.*mTarget.yField = values.y;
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

