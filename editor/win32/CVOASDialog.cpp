/*
 * Runs a variation panel: the mode menu, three values with slider and field, their labels, the
 * center button and an illustration made by MakeIllustration. mSettings says which parameters and
 * style members it works on. The user's changes arrive in OnControlChanged, which offers them to
 * mValues first; changes of the style arrive in StyleModified. A new mode from either side goes
 * through BuildVariationLabels, EnableSecondValue and RecreateCenterButton, which keep labels and
 * controls in step with it. CreateModeless has to come first, as it makes the controls these
 * methods use.
 */
#include "editor/win32/CVOASDialog.h"

#include "editor/win32/CenterPointWin.h"
#include "editor/win32/WindowManager.h"
#include "host/run/RunState.h"
#include "engine/StyleRecord.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/CartoonWinX.h"
#include "ui/win32/DrawContext.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/SwitchableSlider.h"

#include <cstdint>

namespace {

namespace at = places::variation;
constexpr int kLabelFontSize = 10;
// The center point's selectors follow the variation's.
constexpr int kCenterXOffset = 4;
// For a mode member M, the two values and the variation are M + 1 to M + 3, and the center's
// coordinates M + 4 and M + 5.
constexpr int kCenterYOffset = 5;

// The modes count from 1 in gParams, from 0 in the style and the menu.
constexpr std::int16_t kBlockModeBase = 1;

std::int32_t StyleNumber(const StyleRecord& style, int member)
{
    return static_cast<std::int32_t>(GetStyleMember(style, member));
}

// The first and second value and the variation: their style members follow
// the mode's.
std::vector<SliderFieldRow> ValueRows(const VariationSettings& settings)
{
    // The control ids are computed by adding the index, so the three slider ids must be
    // consecutive, and the three field ids likewise.
    std::vector<SliderFieldRow> rows;
    for (int index = 0; index < 3; ++index)
        rows.push_back({CVOASDialog::kValue1Slider + index, CVOASDialog::kValue1Field + index, settings.ranges[index],
                        settings.modeMember + 1 + index, settings.values[index]});
    return rows;
}

}  // namespace

CVOASDialog::CVOASDialog(HINSTANCE instance, HWND owner, WindowManager& manager, const VariationSettings& settings)
    : PanelWindow(instance, owner, manager, settings.kind),
      mSettings(settings),
      mValues(*this, ValueRows(settings), [this](int, std::int32_t) { RefreshIllustration(); })
{
}

CVOASDialog::~CVOASDialog()
{
    // A panel whose window still exists is being deleted by the window list
    // itself as the manager goes, which deletes the center point window too;
    // the manager is asked only while it closes panels one by one.
    if (GetHandle())
        return;
    auto* centerPoint = dynamic_cast<CenterPointWin*>(Manager().Window(WindowKind::CenterPoint));
    // The center point window keeps a pointer to its panel, so it is closed along with that panel.
    // One that belongs to another panel stays open.
    if (centerPoint && centerPoint->Target().panel == this)
        Manager().Request(WindowKind::CenterPoint, kRequestClose);
}

bool CVOASDialog::CreateModeless()
{
    if (!BeginContents(mSettings.background))
        return false;
    CreateControls();
    FinishPlacement();
    // The block's mode is one higher than the style's: 1 here becomes 0, the constant mode.
    const std::int32_t mode = Painting().gParams.*mSettings.mode - kBlockModeBase;
    EnableSecondValue(mode);
    // CreateControls has already made the inactive button, so only the radial mode needs another.
    if (mode == kRadialMode)
        RecreateCenterButton(mode);
    RECT frame = kIllustrationFrame;
    CartoonWinX::FitToImage(frame);
    // The fitted rectangle's right and bottom are its last pixels.
    mIllustration = MakeIllustration(RECT{frame.left, frame.top, frame.right + 1, frame.bottom + 1});
    if (mIllustration && mIllustration->Create())
        mIllustration->ShowNow();
    return true;
}

void CVOASDialog::CreateControls()
{
    AddCloseBox();
    CreateSliders();
    // Read after CreateSliders, which sets these three pointers.
    ValueSlider* sliders[3] = {mpValue1, mpValue2, mpValue3};
    for (int index = 0; index < 3; ++index)
        mValues.Attach(index, sliders[index], AddNumericField(ToRECT(at::kValueFields[index]), mValues.Row(index)));
    auto mode = std::make_unique<BitmapPopup>(GetHandle(), ToRECT(at::kModeMenu), kModeMenu);
    // The menu's value is used as the mode without translation, so the items must stand in the
    // order of the modes.
    for (int item : picture::kModeItems)
        mode->AddItem(item, nullptr);
    mpMode = AddControl(std::move(mode));
    mLabelFont.Create("Arial", kLabelFontSize, kFontRegular);
    RecreateCenterButton(kConstantMode);
}

void CVOASDialog::CreateSliders()
{
    const ValueRange* ranges = mSettings.ranges;
    const SliderImages images = OrdinarySliderImages(picture::kSliderTrack);
    // The sliders are given the span of a range, not its ends: -180 to 180 would give 360.
    mpValue1 = AddSlider(ToRECT(at::kValueSliders[0]), kValue1Slider, images,
                         OrdinarySliderRange(ranges[0].maximum - ranges[0].minimum));
    // Only the second value can be switched off, so only its slider gets disabled pictures.
    mpValue2 = AddSwitchableSlider(ToRECT(at::kValueSliders[1]), kValue2Slider, images, picture::kSliderThumbDisabled,
                                   picture::kSliderTrackDisabled,
                                   OrdinarySliderRange(ranges[1].maximum - ranges[1].minimum), SliderLook::Enabled);
    mpValue3 = AddSlider(ToRECT(at::kValueSliders[2]), kVariationSlider, images,
                         OrdinarySliderRange(ranges[2].maximum - ranges[2].minimum));
}

// Does nothing here. EnableSecondValue calls it last, once slider and field have both been
// switched.
void CVOASDialog::AfterSliderSwitch()
{
}

void CVOASDialog::Refresh()
{
    RefreshIllustration();
}

void CVOASDialog::RefreshIllustration()
{
    // The illustration is made at the end of CreateModeless, so a value can change before there is
    // one.
    if (mIllustration)
        mIllustration->Redraw();
}

void CVOASDialog::Paint(HDC dc, const RECT* updateRect)
{
    PanelWindow::Paint(dc, updateRect);
    DrawContext context(dc);
    const std::string* texts[3] = {&mLabels.first, &mLabels.second, &mLabels.third};
    // The second label is empty in the constant mode, and all three are until the first
    // BuildVariationLabels.
    for (int index = 0; index < 3; ++index)
        if (!texts[index]->empty())
            context.DrawText(texts[index]->c_str(), POINT{at::kLabels[index].x, at::kLabels[index].y}, &mLabelFont,
                             kLabelColor);
}

int CVOASDialog::OnControlChanged(int controlId, LPARAM value)
{
    if (mValues.ControlChanged(controlId, value))
        return 1;
    switch (controlId) {
    case kCloseBoxId:
        CloseLater();
        break;
    case kModeMenu:
        ModeChosen(static_cast<std::int32_t>(value));
        break;
    case kCenterButton:
        // The button is present in every mode with different pictures, so the mode has to be
        // checked here.
        if (Painting().gParams.*mSettings.mode == kRadialMode + kBlockModeBase)
            OpenCenterPoint();
        break;
    default:
        break;
    }
    return 1;
}

void CVOASDialog::ModeChosen(std::int32_t mode)
{
    PaintingContext& painting = Painting();
    // Depending on the settings, choosing the current mode again is either dropped here or carried
    // out in full.
    if (mSettings.repeatedMode == RepeatedMode::Ignored && mode == painting.gParams.*mSettings.mode - kBlockModeBase)
        return;
    // The same mode is stored in two countings: Image Edges is 9 in the block and 8 in the style.
    painting.gParams.*mSettings.mode = static_cast<std::int16_t>(mode + kBlockModeBase);
    SetStyleField(mSettings.modeMember, mode);
    BuildVariationLabels(mode, mSettings.quantity, mLabels);
    // Only the strip at the left that holds the labels is erased and repainted, over the full
    // height of the window.
    RECT strip{0, 0, at::kLabelStripWidth, 0};
    if (HWND window = GetHandle()) {
        RECT client;
        GetClientRect(window, &client);
        strip.bottom = client.bottom;
        InvalidateRect(window, &strip, TRUE);
    }
    EnableSecondValue(mode);
    RecreateCenterButton(mode);
    RefreshIllustration();
}

void CVOASDialog::EnableSecondValue(std::int32_t mode)
{
    // The constant mode has a single value, so the second slider and its field are switched off
    // together.
    const bool enabled = mode != kConstantMode;
    mpValue2->SetEnabled(enabled ? SliderLook::Enabled : SliderLook::Disabled);
    if (LinkedNumericField* second = mValues.Field(1))
        second->Enable(enabled);
    AfterSliderSwitch();
}

void CVOASDialog::RecreateCenterButton(std::int32_t mode)
{
    HWND window = GetHandle();
    if (mpCenterButton) {
        // `button` now owns the control and keeps it alive to the end of this block, which is why
        // its bounds can still be read through mpCenterButton.
        std::unique_ptr<Control> button = TakeControl(mpCenterButton);
        if (window)
            InvalidateRect(window, &mpCenterButton->Bounds(), TRUE);
        mpCenterButton = nullptr;
    }
    const picture::Pair inactive{picture::kCenterButtonInactive, picture::kCenterButtonInactive};
    const ButtonImages images = ImagesOf(mode == kRadialMode ? picture::kCenterButton : inactive);
    mpCenterButton = AddPushButton(ToRECT(at::kCenterButton), kCenterButton, images);
    if (mpCenterButton)
        mpCenterButton->Invalidate();
}

void CVOASDialog::OpenCenterPoint()
{
    // The target names this panel, which the destructor compares to find the center point window
    // it must close.
    const CenterPointTarget target{this, mSettings.centerX, mSettings.centerY, mSettings.modeMember + kCenterXOffset,
                                   mSettings.modeMember + kCenterYOffset};
    Manager().OpenCenterPoint(target);
}

void CVOASDialog::StyleModified(const StyleRecord& style)
{
    // The style may change before the controls exist; the first slider stands for all of them.
    if (!mpValue1) {
        ReportMissingControls("CVOASDialog::StyleModified - !mpValue1");
        return;
    }
    mValues.ShowStyle(style);
    const std::int32_t mode = StyleNumber(style, mSettings.modeMember);
    // Set without notification, since a report from the menu would lead to ModeChosen and write
    // the mode back to the style.
    mpMode->SetValue(mode, Redraw::Yes, Notify::No);
    BuildVariationLabels(mode, mSettings.quantity, mLabels);
    EnableSecondValue(mode);
    RecreateCenterButton(mode);
    if (HWND window = GetHandle())
        InvalidateRect(window, nullptr, TRUE);
}
