/*
 * Gives panels their common window handling. A panel is built in order: BeginContents makes the
 * window, the controls are added, and FinishPlacement positions it. Keys and requests go to the
 * WindowManager, which is held by reference and must outlive the panel. Closing makes a round
 * trip: CloseLater posts a message to the panel itself, and OnUserMessage turns it into a close
 * request for the panel's kind.
 */
#include "editor/win32/PanelWindow.h"

#include "editor/win32/SliderFieldBinding.h"
#include "editor/win32/WindowManager.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/FrameworkMessages.h"
#include "ui/win32/LinkedNumericField.h"

namespace {

// Where a panel is first placed before it is centred over the owner.
constexpr POINT kFirstPlacement{10, 10};

constexpr int kOrdinaryEndGap = 11;
constexpr int kScaledEndGap = 8;

}  // namespace

PanelWindow::PanelWindow(HINSTANCE instance, HWND owner, WindowManager& manager, WindowKind kind)
    : CVDialogWindowInterface(instance, owner, &manager), mManager(manager), mKind(kind)
{
}

int PanelWindow::OnLButtonDown(POINT point, WPARAM keys)
{
    mManager.MoveToFront(this);
    return CVDialogWindowInterface::OnLButtonDown(point, keys);
}

int PanelWindow::OnChar(WPARAM character, LPARAM keyData)
{
    return mManager.Character(this, character, keyData) ? 1 : 0;
}

int PanelWindow::OnEnter(Control*)
{
    return mManager.EnterKey() ? 1 : 0;
}

int PanelWindow::OnUserMessage(WPARAM wParam, LPARAM)
{
    if (wParam != kDeferredClose)
        return 0;
    // The panel may be gone after this call, so no member is used past it.
    mManager.Request(mKind, kRequestClose);
    return 1;
}

bool PanelWindow::BeginContents(int background)
{
    SetBackground(background);
    return Create(CaptureMode::Free);
}

void PanelWindow::FinishPlacement()
{
    // This comes first because centring depends on the size the window takes from its background.
    MoveToPicture(kFirstPlacement.x, kFirstPlacement.y);
    CenterOnParent();
}

// PostMessageA queues the request and returns at once, so the calling control can finish; without
// a window nothing is posted.
void PanelWindow::CloseLater()
{
    // The close destroys the panel and its controls; the control whose
    // press asked for it is still on the stack.
    if (HWND window = GetHandle())
        PostMessageA(window, kMsgWindowOwn, kDeferredClose, 0);
}

BitmapButton* PanelWindow::AddCloseBox()
{
    return AddPushButton(ToRECT(places::kCloseBox), kCloseBoxId, ImagesOf(picture::kCloseBox));
}

// Returns null when the control could not be added, so callers must test the result before using
// it.
LinkedNumericField* PanelWindow::AddNumericField(const RECT& bounds, const SliderFieldRow& row)
{
    LinkedNumericField* field = AddControl(std::make_unique<LinkedNumericField>(this, bounds, row.field, "0"));
    if (!field)
        return nullptr;
    field->SetRange(row.range.minimum, row.range.maximum);
    field->Create();
    return field;
}

void PanelWindow::ReportMissingControls(const char* text)
{
    MessageBoxA(nullptr, text, "Abnormal Result", MB_OK);
}

SliderImages OrdinarySliderImages(int track)
{
    SliderImages images;
    images.thumb = picture::kSliderThumb;
    images.track = track;
    return images;
}

SliderImages ScaledSliderImages()
{
    SliderImages images;
    images.thumb = picture::kScaledSliderThumb;
    images.track = picture::kScaledSliderTrack;
    return images;
}

SliderOptions OrdinarySliderRange(std::int32_t maximum)
{
    SliderOptions options;
    options.maximum = maximum;
    options.endGap = kOrdinaryEndGap;
    return options;
}

// Differs from the ordinary range in its smaller end gap and two extra flags; the remaining
// options keep their defaults.
SliderOptions ScaledSliderRange(std::int32_t maximum)
{
    SliderOptions options;
    options.maximum = maximum;
    options.endGap = kScaledEndGap;
    options.thumbAtEdge = true;
    options.scaled = true;
    return options;
}
