// The system colour dialog as the Color panel runs it: opened with a colour
// preset, its custom-colour part open, and sixteen custom colours that start
// as a gray ramp (entry i has gray level 15 + 16 i, from 15 up to 255) and
// are kept from each accepted dialog for the chooser's life.
#pragma once

#include <windows.h>

#include <array>

class ColorChooser {
public:
    static constexpr int kCustomColorCount = 16;
    using CustomColors = std::array<COLORREF, kCustomColorCount>;

    ColorChooser();

    // Runs the dialog owned by `owner` with `initial` preset. True with the
    // chosen colour in `chosen` when the user pressed OK; the dialog's custom
    // colours are kept then. A cancelled dialog changes nothing.
    bool Choose(HWND owner, COLORREF initial, COLORREF& chosen);

    const CustomColors& Colors() const { return mColors; }
    // The ramp every chooser starts with.
    static CustomColors GrayRamp();

private:
    CustomColors mColors;
};
