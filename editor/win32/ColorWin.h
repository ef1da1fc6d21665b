// The Color panel: where the colour of the strokes and of the background
// they are painted on comes from. For each, a pair of radio-style buttons
// chooses From Image or Solid Color; the solid colour shows in a swatch,
// which opens the system colour dialog, and an eyedropper picks it from
// anywhere on the screen. Three sliders with their fields vary the stroke
// colour's hue, saturation and lightness at random. Every change goes into
// the current style (cSetStyleField) and gParams at once; a change of a
// colour source or a solid colour redraws every open panel's illustration.
#pragma once

#include "editor/win32/ColorChooser.h"
#include "editor/win32/PanelWindow.h"
#include "editor/win32/SliderFieldBinding.h"

#include <cstdint>
#include <memory>

class BitmapButton;
class ColorCartoon;
class LinkedNumericField;
class ValueSlider;

// Which of the two colours a swatch, an eyedropper or the dialog is for.
enum class ColorTarget { Brush, Background };

class ColorWin : public PanelWindow {
public:
    enum ControlId : int {
        kHueSlider = 2,
        kSaturationSlider = 3,
        kLightnessSlider = 4,
        kHueField = 5,
        kSaturationField = 6,
        kLightnessField = 7,
        kBrushFromImage = 8,
        kBrushSolidColor = 9,
        kBackgroundFromImage = 10,
        kBackgroundSolidColor = 11,
        kBrushEyedropper = 12,
        kBackgroundEyedropper = 13,
    };
    static constexpr int kBackground = picture::kColorBackground;
    static constexpr RECT kIllustrationFrame = ToRECT(places::color::kIllustrationFrame);
    static constexpr RECT kBrushSwatch = ToRECT(places::color::kBrushSwatch);
    static constexpr RECT kBackgroundSwatch = ToRECT(places::color::kBackgroundSwatch);
    // The cursor of a pick in progress.
    static constexpr int kEyedropperCursor = cursor::kEyedropper;
    // The selected button of a pair shows marked and ignores presses.
    static constexpr int kSelectedState = 4;

    ColorWin(HINSTANCE instance, HWND owner, WindowManager& manager);
    ~ColorWin() override;

    bool CreateModeless() override;
    void Refresh() override;
    // The base painting, then the two swatches.
    void Paint(HDC dc, const RECT* updateRect) override;
    int OnControlChanged(int controlId, LPARAM value) override;
    // A swatch opens the colour dialog; a press during a pick ends it; an
    // eyedropper starts one; anything else the base handling.
    int OnLButtonDown(POINT point, WPARAM keys) override;
    // During a pick the swatch shows the screen's colour under the mouse.
    int OnMouseMove(POINT point, WPARAM keys) override;
    void StyleModified(const StyleRecord& style) override;

    std::int32_t SwatchColor(ColorTarget target) const;
    bool IsPicking() const { return mPicking; }
    const ColorChooser& Chooser() const { return mChooser; }
    ColorCartoon* Illustration() const { return mIllustration.get(); }

protected:
    virtual void CreateControls();

private:
    // The brush's or the background's solid colour: the style and gParams.
    void StoreColor(ColorTarget target, std::int32_t color);
    void ChooseSource(ColorTarget target, int selected, int other, bool fromImage);
    void RunColorDialog(ColorTarget target);
    void StartPick(ColorTarget target);
    void EndPick();
    void ShowSwatch(ColorTarget target, std::int32_t color);
    void RefreshIllustration();
    const RECT& SwatchRect(ColorTarget target) const;
    std::int32_t& Swatch(ColorTarget target);

    // Hue, saturation and lightness.
    SliderFieldBinding mVariations;
    BitmapButton* mpSourceButtons[4] = {};  // controls 8 to 11
    BitmapButton* mpBrushEyedropper = nullptr;
    BitmapButton* mpBackgroundEyedropper = nullptr;
    // The swatches' colours, 0x00BBGGRR as in the style.
    std::int32_t mBrushColor = 0;
    std::int32_t mBackgroundColor = 0;
    ColorChooser mChooser;
    ColorTarget mPickTarget = ColorTarget::Brush;
    bool mPicking = false;
    std::unique_ptr<ColorCartoon> mIllustration;
};
