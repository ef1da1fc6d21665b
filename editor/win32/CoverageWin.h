// The Coverage panel: how densely and how regularly the strokes cover the
// image. The density slider and its field set the style's stroke count for
// the present image (the panel converts between density and count), and the
// label beside them estimates the strokes; two sliders with their fields set
// the random horizontal and vertical displacement of stroke positions; two
// picture menus choose the stroke layering and the paint mixing. Every change
// goes into the current style (cSetStyleField) and into gParams at once, and
// the illustration of stroke positions follows.
#pragma once

#include "editor/win32/PanelWindow.h"
#include "editor/win32/SliderFieldBinding.h"
#include "ui/win32/FontHandle.h"
#include "bitmaps/dib/win32/GdiOwners.h"

#include <memory>

class BitmapPopup;
class CoverageCartoon;
class LinkedNumericField;
class ValueSlider;

class CoverageWin : public PanelWindow {
public:
    // The panel's controls, by id.
    enum ControlId : int {
        kDensitySlider = 2,
        kHorizontalSlider = 3,
        kVerticalSlider = 4,
        kDensityField = 5,
        kHorizontalField = 6,
        kVerticalField = 7,
        kLayeringMenu = 8,
        kMixingMenu = 9,
    };
    static constexpr int kBackground = picture::kCoverageBackground;
    static constexpr RECT kIllustrationRect = ToRECT(places::coverage::kIllustration);
    static constexpr RECT kEstimateLabelRect = ToRECT(places::coverage::kEstimateLabel);
    // The colours of the panel's static children (0x00BBGGRR).
    static constexpr COLORREF kStaticText = 0x21FFAB;
    static constexpr COLORREF kStaticBackground = 0x110000;

    CoverageWin(HINSTANCE instance, HWND owner, WindowManager& manager);
    ~CoverageWin() override;

    bool CreateModeless() override;
    int OnControlChanged(int controlId, LPARAM value) override;
    LRESULT OnCtlColorStatic(HDC dc) override;
    // Re-derives the density from the style's stroke count for the present
    // image and writes both into gParams, then shows every value.
    void StyleModified(const StyleRecord& style) override;

    ValueSlider* DensitySlider() const { return mValues.Slider(kDensityRow); }
    HWND EstimateLabel() const { return mEstimateLabel; }
    CoverageCartoon* Illustration() const { return mIllustration.get(); }

protected:
    virtual void CreateControls();

private:
    enum ValueRow : int { kDensityRow, kHorizontalRow, kVerticalRow };

    // A row's value was set: the density is stored here, every change
    // redraws the illustration.
    void ValueChanged(int row, std::int32_t value);
    // The density became `density`: gParams, the estimate, the style.
    void DensityChanged(std::int32_t density);
    void ShowEstimate(std::int32_t density);
    void RefreshIllustration();
    void CreateEstimateLabel();

    SliderFieldBinding mValues;
    BitmapPopup* mpLayering = nullptr;
    BitmapPopup* mpMixing = nullptr;
    HWND mEstimateLabel = nullptr;
    FontHandle mLabelFont;
    ui::OwnedBrush mStaticBrush;
    std::unique_ptr<CoverageCartoon> mIllustration;
};
