/*
 * Runs the panel that sets the stroke and background colours and the random variation of the
 * stroke colour. Control changes go first to the slider binding and then to ChooseSource, while
 * swatch and eyedropper presses are caught in OnLButtonDown. The dialog and the screen pick both
 * end the same way: the swatch's colour is stored, then the matching Solid Color button's change
 * is run as if it had been pressed. A pick spans several events, held together by mPicking,
 * mPickTarget and the mouse capture from StartPick to EndPick. StyleModified works the other way,
 * from the style to the controls.
 */
#include "editor/win32/ColorWin.h"

#include "editor/win32/ColorCartoon.h"
#include "editor/win32/WindowManager.h"
#include "host/run/RunState.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/DrawContext.h"
#include "ui/win32/FourStateToggle.h"
#include "bitmaps/dib/win32/GdiOwners.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/ValueSlider.h"

namespace {

constexpr std::int32_t kMaxVariation = 100;
constexpr int kPressedState = 1;
constexpr COLORREF kSwatchFrame = RGB(0, 0, 0);
// Only the colour bytes of a packed colour are drawn (a failed screen read
// gives all bits set).
constexpr COLORREF kColorBytes = 0x00FFFFFF;

// The state pictures of a From Image or Solid Color button: unmarked up,
// pressed from unmarked and from marked, and the selected state's marked box.
ButtonImages ChoiceImages(const picture::Choice& looks)
{
    return ButtonImages{looks.off, looks.on, looks.offPressed, looks.onPressed, looks.on};
}

// The hue, saturation and lightness variations.
std::vector<SliderFieldRow> VariationRows()
{
    return {
        {ColorWin::kHueSlider, ColorWin::kHueField, {0, kMaxVariation}, kMemberHueVariation,
         &ParameterBlock::hueVariation},
        {ColorWin::kSaturationSlider, ColorWin::kSaturationField, {0, kMaxVariation}, kMemberSaturationVariation,
         &ParameterBlock::saturationVariation},
        {ColorWin::kLightnessSlider, ColorWin::kLightnessField, {0, kMaxVariation}, kMemberBrightnessVariation,
         &ParameterBlock::brightnessVariation},
    };
}

std::int32_t StyleNumber(const StyleRecord& style, int member)
{
    return static_cast<std::int32_t>(GetStyleMember(style, member));
}

}  // namespace

ColorWin::ColorWin(HINSTANCE instance, HWND owner, WindowManager& manager)
    : PanelWindow(instance, owner, manager, WindowKind::Color),
      mVariations(*this, VariationRows(), [this](int, std::int32_t) { RefreshIllustration(); })
{
}

ColorWin::~ColorWin()
{
    // A panel destroyed in the middle of a pick must give the mouse back, but only if it still
    // holds it, since the capture may have passed to another window.
    if (mPicking && GetCapture() == GetHandle())
        ReleaseCapture();
}

bool ColorWin::CreateModeless()
{
    if (!BeginContents(kBackground))
        return false;
    CreateControls();
    FinishPlacement();
    RECT frame = kIllustrationFrame;
    CartoonWinX::FitToImage(frame);
    // The fitted rectangle's right and bottom are its last pixels.
    const RECT rect{frame.left, frame.top, frame.right + 1, frame.bottom + 1};
    mIllustration = std::make_unique<ColorCartoon>(GetInstance(), GetHandle(), rect, &Manager(), this);
    if (mIllustration->Create())
        mIllustration->ShowNow();
    return true;
}

void ColorWin::CreateControls()
{
    AddCloseBox();
    namespace at = places::color;
    ValueSlider* sliders[3] = {};
    for (int row = 0; row < 3; ++row)
        sliders[row] = AddSlider(ToRECT(at::kVariationSliders[row]), mVariations.Row(row).slider,
                                 OrdinarySliderImages(picture::kColorSliderTrack), OrdinarySliderRange(kMaxVariation));
    // Attach needs both halves of a row, so the fields are added in a second pass, after all three
    // sliders. The controls are thus created in the order of their ids.
    for (int row = 0; row < 3; ++row)
        mVariations.Attach(row, sliders[row], AddNumericField(ToRECT(at::kVariationFields[row]), mVariations.Row(row)));
    const HWND window = GetHandle();
    // Even k is From Image and odd k is Solid Color, with the brush pair first. For k = 2 the id
    // is 8 + 2 = 10, kBackgroundFromImage. ChooseSource and StyleModified index mpSourceButtons by
    // the same order.
    for (int k = 0; k < 4; ++k) {
        const bool fromImage = k % 2 == 0;
        FourStateToggle* button = AddControl(std::make_unique<FourStateToggle>(
            window, ToRECT(at::kSourceButtons[k]), kBrushFromImage + k,
            ChoiceImages(fromImage ? picture::kFromImage : picture::kSolidColor)));
        mpSourceButtons[k] = button;
    }
    const ButtonImages eyedropper = ImagesOf(picture::kEyedropper);
    mpBrushEyedropper = AddPushButton(ToRECT(at::kBrushEyedropper), kBrushEyedropper, eyedropper);
    mpBackgroundEyedropper = AddPushButton(ToRECT(at::kBackgroundEyedropper), kBackgroundEyedropper, eyedropper);
}

void ColorWin::Refresh()
{
    RefreshIllustration();
}

void ColorWin::RefreshIllustration()
{
    // The illustration is made last in CreateModeless, so calls that arrive before then do
    // nothing.
    if (mIllustration)
        mIllustration->Redraw();
}

const RECT& ColorWin::SwatchRect(ColorTarget target) const
{
    return target == ColorTarget::Brush ? kBrushSwatch : kBackgroundSwatch;
}

std::int32_t& ColorWin::Swatch(ColorTarget target)
{
    return target == ColorTarget::Brush ? mBrushColor : mBackgroundColor;
}

std::int32_t ColorWin::SwatchColor(ColorTarget target) const
{
    return target == ColorTarget::Brush ? mBrushColor : mBackgroundColor;
}

void ColorWin::Paint(HDC dc, const RECT* updateRect)
{
    PanelWindow::Paint(dc, updateRect);
    DrawContext context(dc);
    for (ColorTarget target : {ColorTarget::Brush, ColorTarget::Background}) {
        const RECT& swatch = SwatchRect(target);
        RECT meeting;
        // Without an update rectangle both swatches are drawn; otherwise one that lies outside it
        // is skipped.
        if (updateRect && !IntersectRect(&meeting, updateRect, &swatch))
            continue;
        context.FillRect(swatch, static_cast<COLORREF>(SwatchColor(target)) & kColorBytes);
        context.FrameRect(swatch, kSwatchFrame);
    }
}

int ColorWin::OnControlChanged(int controlId, LPARAM value)
{
    if (mVariations.ControlChanged(controlId, value))
        return 1;
    switch (controlId) {
    case kCloseBoxId:
        CloseLater();
        break;
    case kBrushFromImage:
        ChooseSource(ColorTarget::Brush, 0, 1, true);
        break;
    case kBrushSolidColor:
        ChooseSource(ColorTarget::Brush, 1, 0, false);
        break;
    case kBackgroundFromImage:
        ChooseSource(ColorTarget::Background, 2, 3, true);
        break;
    case kBackgroundSolidColor:
        ChooseSource(ColorTarget::Background, 3, 2, false);
        break;
    default:
        break;
    }
    return 1;
}

// Switches one colour between the image and a solid colour. `selected` and `other` are indices
// into mpSourceButtons. RunColorDialog and EndPick also come here, by way of OnControlChanged.
void ColorWin::ChooseSource(ColorTarget target, int selected, int other, bool fromImage)
{
    PaintingContext& painting = Painting();
    // gParams says "solid" (1) where the style says "from the image" (0).
    std::int16_t& solid =
        target == ColorTarget::Brush ? painting.gParams.useStrokeColor : painting.gParams.paintOnBackground;
    // Goes on only if the choice changes something. With solid at 1, From Image passes and leaves
    // 1 in the style and 0 in gParams; Solid Color would need solid to be 0 and returns without a
    // redraw.
    if (solid != (fromImage ? 1 : 0))
        return;
    mpSourceButtons[other]->SetValue(0, Redraw::Yes, Notify::No);
    mpSourceButtons[selected]->SetValue(kSelectedState, Redraw::Yes, Notify::No);
    SetStyleField(target == ColorTarget::Brush ? kMemberUseImageColor : kMemberPaintOnImage, fromImage ? 1 : 0);
    solid = fromImage ? 0 : 1;
    Manager().RequestAllPanels(kRequestRefreshIllustration);
}

// Writes the colour in both its forms, packed for the style and converted for gParams. It neither
// repaints the swatch nor redraws illustrations; callers see to that.
void ColorWin::StoreColor(ColorTarget target, std::int32_t color)
{
    PaintingContext& painting = Painting();
    if (target == ColorTarget::Brush) {
        SetStyleField(kMemberStrokeColor, color);
        PackedToBlockColor(color, painting.gParams.strokeColor);
    } else {
        SetStyleField(kMemberBackgroundColor, color);
        PackedToBlockColor(color, painting.gParams.backgroundColor);
    }
}

int ColorWin::OnLButtonDown(POINT point, WPARAM keys)
{
    Manager().MoveToFront(this);
    for (ColorTarget target : {ColorTarget::Brush, ColorTarget::Background}) {
        if (PtInRect(&SwatchRect(target), point)) {
            RunColorDialog(target);
            return 1;
        }
    }
    if (mPicking) {
        EndPick();
        return 1;
    }
    // The eyedroppers are hit-tested here, ahead of the base handling, because a pick starts on
    // the press itself; OnControlChanged has no case for their ids.
    if (mpBrushEyedropper->HitTest(point.x, point.y)) {
        StartPick(ColorTarget::Brush);
        return 1;
    }
    if (mpBackgroundEyedropper->HitTest(point.x, point.y)) {
        StartPick(ColorTarget::Background);
        return 1;
    }
    return CVDialogWindowInterface::OnLButtonDown(point, keys);
}

void ColorWin::RunColorDialog(ColorTarget target)
{
    COLORREF chosen = 0;
    // The editor's windows are disabled only while the dialog runs, and enabled again whether it
    // was accepted or cancelled.
    Manager().SetEnabled(false);
    const bool accepted = mChooser.Choose(GetOwner(), static_cast<COLORREF>(Swatch(target)) & kColorBytes, chosen);
    Manager().SetEnabled(true);
    if (accepted) {
        Swatch(target) = static_cast<std::int32_t>(chosen);
        StoreColor(target, Swatch(target));
        // Choosing a colour also selects Solid Color. The colour is stored first, so the redraw
        // this may cause already uses it.
        OnControlChanged(target == ColorTarget::Brush ? kBrushSolidColor : kBackgroundSolidColor, 0);
    }
    SetFocus(GetHandle());
    if (!accepted)
        return;
    InvalidateRect(GetHandle(), &SwatchRect(target), FALSE);
    UpdateWindow(GetHandle());
    // Needed when Solid Color was already selected: ChooseSource then returned early and requested
    // no redraw, though the colour is new.
    Manager().RequestAllPanels(kRequestRefreshIllustration);
}

void ColorWin::StartPick(ColorTarget target)
{
    // With the capture, mouse moves outside the panel still reach OnMouseMove, which reads the
    // screen there.
    SetCapture(GetHandle());
    BitmapButton* eyedropper = target == ColorTarget::Brush ? mpBrushEyedropper : mpBackgroundEyedropper;
    eyedropper->SetValue(kPressedState, Redraw::Yes, Notify::No);
    const auto instance = reinterpret_cast<HINSTANCE>(SendCommand(kAppGroup, cGetInstance));
    SetCursor(LoadCursorA(instance, MAKEINTRESOURCEA(kEyedropperCursor)));
    mPickTarget = target;
    mPicking = true;
}

// Ends the pick with the colour the swatch shows now, which is the last one OnMouseMove read, or
// the old colour if the mouse never moved.
void ColorWin::EndPick()
{
    PaintingContext& painting = Painting();
    mPicking = false;
    mpBrushEyedropper->SetValue(0, Redraw::Yes, Notify::No);
    mpBackgroundEyedropper->SetValue(0, Redraw::Yes, Notify::No);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
    ReleaseCapture();
    const ColorTarget target = mPickTarget;
    StoreColor(target, Swatch(target));
    OnControlChanged(target == ColorTarget::Brush ? kBrushSolidColor : kBackgroundSolidColor, 0);
    // Read after the source switch, which turns 0 into 1. The request below covers the case where
    // it was 1 already and ChooseSource returned early.
    const std::int16_t solid =
        target == ColorTarget::Brush ? painting.gParams.useStrokeColor : painting.gParams.paintOnBackground;
    if (solid == 1)
        Manager().RequestAllPanels(kRequestRefreshIllustration);
}

int ColorWin::OnMouseMove(POINT point, WPARAM keys)
{
    if (!mPicking)
        return PanelWindow::OnMouseMove(point, keys);
    // The point is relative to this window, and negative to its left or above it, while the
    // desktop's device context is read in screen coordinates.
    POINT screen = point;
    ClientToScreen(GetHandle(), &screen);
    COLORREF pixel = CLR_INVALID;
    {
        // The inner block releases the desktop's device context before the swatch is repainted.
        ui::WindowDC desktop(GetDesktopWindow());
        if (desktop)
            pixel = GetPixel(desktop.Get(), screen.x, screen.y);
    }
    if (pixel == CLR_INVALID)
        OutputDebugStringA("CLR_INVALID\n");
    // Only the swatch changes while the mouse moves; the style and gParams get the colour in
    // EndPick.
    ShowSwatch(mPickTarget, static_cast<std::int32_t>(pixel));
    return 0;
}

void ColorWin::ShowSwatch(ColorTarget target, std::int32_t color)
{
    Swatch(target) = color;
    if (HWND window = GetHandle()) {
        // No erase is needed, since Paint fills the whole swatch; UpdateWindow paints at once, so
        // the colour keeps up with the mouse.
        InvalidateRect(window, &SwatchRect(target), FALSE);
        UpdateWindow(window);
    }
}

void ColorWin::StyleModified(const StyleRecord& style)
{
    // The first slider stands for all the controls: it is attached in CreateControls, and without
    // it the button pointers used below would be null.
    if (!mVariations.Slider(0)) {
        ReportMissingControls("ColorWin::StyleModified - !mpHueVariation");
        return;
    }
    mVariations.ShowStyle(style);
    // The style's flags are nonzero for From Image, the reverse of gParams. A flag of 1 marks the
    // first button of the pair and clears the second.
    const bool brushFromImage = StyleNumber(style, kMemberUseImageColor) != 0;
    const bool backgroundFromImage = StyleNumber(style, kMemberPaintOnImage) != 0;
    mpSourceButtons[0]->SetValue(brushFromImage ? kSelectedState : 0, Redraw::Yes, Notify::No);
    mpSourceButtons[1]->SetValue(brushFromImage ? 0 : kSelectedState, Redraw::Yes, Notify::No);
    mpSourceButtons[2]->SetValue(backgroundFromImage ? kSelectedState : 0, Redraw::Yes, Notify::No);
    mpSourceButtons[3]->SetValue(backgroundFromImage ? 0 : kSelectedState, Redraw::Yes, Notify::No);
    // This also sets the stored swatch colour, so the next dialog opens with the style's colour.
    ShowSwatch(ColorTarget::Brush, StyleNumber(style, kMemberStrokeColor));
    ShowSwatch(ColorTarget::Background, StyleNumber(style, kMemberBackgroundColor));
    RefreshIllustration();
}
