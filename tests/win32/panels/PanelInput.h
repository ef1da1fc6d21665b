// Scripted input on the panels' controls: choosing a picture menu's item
// with the mouse, typing a number into a field, dragging a slider's thumb,
// and reading a window's pixels.
#pragma once

#include "tests/support/win32/Screenshot.h"

#include <windows.h>

#include <string>

class BitmapButton;
class BitmapPopup;
class CartoonWinX;
class NumericField;
class ValueSlider;

namespace paneltest {

// Presses the menu, drags to item `index` of the open popup and releases.
void ChooseItem(HWND window, BitmapPopup& menu, int index);
// Replaces the field's text by `text`, key by key.
void TypeInto(NumericField& field, const std::string& text);
// Drags the slider's thumb to `x` (window pixels) and releases there.
void DragThumbTo(HWND window, ValueSlider& slider, int x);
// A top-most window of one colour on the screen, for the eyedropper.
class ColorPatch {
public:
    ColorPatch(const RECT& screenRect, COLORREF color);
    ~ColorPatch();
    ColorPatch(const ColorPatch&) = delete;
    ColorPatch& operator=(const ColorPatch&) = delete;
    HWND Get() const { return mWindow; }

private:
    HWND mWindow = nullptr;
    HBRUSH mBrush = nullptr;
};

// Whether the button's state-0 picture is bitmap resource `resourceId`.
bool ShowsPicture(BitmapButton& button, int resourceId);

// What the screen shows of `window`'s client area.
screenshot::Image Pixels(HWND window);
bool SamePixels(const screenshot::Image& a, const screenshot::Image& b);
// What the illustration last drew (its offscreen picture): unlike the
// screen, it does not wait for the system to show it.
screenshot::Image DrawnPixels(CartoonWinX& illustration);

}  // namespace paneltest
