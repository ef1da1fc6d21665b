// The variation panels: how the angle, the opacity or the size of the
// strokes varies over the image. One class serves all three (AngleDialog,
// OpacityDialog, SizeDialog set the quantity's name, value ranges, style
// selectors, gParams fields, artwork and illustration). The mode menu chooses
// one of eight ways of giving each stroke its value; two sliders with their
// fields give the values the mode runs between (the second is switched off
// for Constant Value); a third gives the random variation; in the radial mode
// the center button opens the center point window. The labels above the
// sliders say what each value means in the chosen mode. Every change goes
// into the current style (cSetStyleField) and gParams at once, and the
// illustration of sample strokes follows.
#pragma once

#include "editor/VariationLabels.h"
#include "editor/win32/PanelWindow.h"
#include "editor/win32/SliderFieldBinding.h"
#include "engine/ParameterBlock.h"
#include "ui/win32/FontHandle.h"

#include <cstdint>
#include <memory>

class BitmapButton;
class BitmapPopup;
class CartoonWinX;
class LinkedNumericField;
class SwitchableSlider;
class ValueSlider;

// Whether choosing the mode already in force sends it again.
enum class RepeatedMode { Ignored, Sent };

// What one variation panel edits and how it looks.
struct VariationSettings {
    WindowKind kind;
    const char* quantity;  // "Angle", "Opacity" or "Size"
    int background;        // 382 x 200
    int modeMember;        // the style selector of the mode; value 1, value 2,
                           // the variation and the center follow it
    ValueRange ranges[3];
    std::int16_t ParameterBlock::*mode;
    std::int32_t ParameterBlock::*values[3];
    std::int16_t ParameterBlock::*centerX;
    std::int16_t ParameterBlock::*centerY;
    RepeatedMode repeatedMode;
};

class CVOASDialog : public PanelWindow {
public:
    enum ControlId : int {
        kValue1Slider = 2,
        kValue2Slider = 3,
        kVariationSlider = 4,
        kValue1Field = 5,
        kValue2Field = 6,
        kVariationField = 7,
        kModeMenu = 8,
        kCenterButton = 9,
    };
    // The style's radial mode, where the center point counts.
    static constexpr int kRadialMode = 2;
    static constexpr int kConstantMode = 0;
    static constexpr RECT kIllustrationFrame = ToRECT(places::variation::kIllustrationFrame);
    static constexpr int kLabelColor = 0xDDDDDD;

    CVOASDialog(HINSTANCE instance, HWND owner, WindowManager& manager, const VariationSettings& settings);
    // Closes the center point window when it was opened for this panel, so
    // that it never outlives the panel it reports to.
    ~CVOASDialog() override;

    bool CreateModeless() override;
    // Redraws the illustration (the window manager's request 7).
    void Refresh() override;
    // The base painting, then the three labels.
    void Paint(HDC dc, const RECT* updateRect) override;
    int OnControlChanged(int controlId, LPARAM value) override;
    // Shows the style's values; gParams is left as it is (whole-style
    // changes reach it through the main window first).
    void StyleModified(const StyleRecord& style) override;

    const VariationSettings& Settings() const { return mSettings; }
    const VariationLabelTexts& Labels() const { return mLabels; }
    SwitchableSlider* Value2Slider() const { return mpValue2; }
    BitmapButton* CenterButton() const { return mpCenterButton; }
    CartoonWinX* Illustration() const { return mIllustration.get(); }

protected:
    virtual void CreateControls();
    // Sliders 1 to 3 (the Size panel's first two are scaled).
    virtual void CreateSliders();
    // The panel's own illustration at `rect`.
    virtual std::unique_ptr<CartoonWinX> MakeIllustration(const RECT& rect) = 0;
    // After the second slider switched looks (the Size panel marks its thumb
    // transparent again).
    virtual void AfterSliderSwitch();

    // The sliders, for CreateSliders.
    ValueSlider* mpValue1 = nullptr;
    SwitchableSlider* mpValue2 = nullptr;
    ValueSlider* mpValue3 = nullptr;

private:
    void ModeChosen(std::int32_t mode);
    void ShowMode(std::int32_t mode);
    void EnableSecondValue(std::int32_t mode);
    void RecreateCenterButton(std::int32_t mode);
    void OpenCenterPoint();
    void RefreshIllustration();

    VariationSettings mSettings;
    VariationLabelTexts mLabels;
    SliderFieldBinding mValues;
    BitmapPopup* mpMode = nullptr;
    BitmapButton* mpCenterButton = nullptr;
    FontHandle mLabelFont;
    std::unique_ptr<CartoonWinX> mIllustration;
};
