// The main editor window's start-up style: once, when the window opens (shown
// or not), the style the working parameter block names is looked up in the
// library and made current, and the brush slots are filled from it. Shared
// by the headless editor and the Win32 main window, so that a run without the
// dialog picks the same style and brush as one with it.
#pragma once

#include "engine/StyleConversion.h"

#include <cstdint>

class BrushSlots;
class StyleMenu;
struct ParameterBlock;

// Sends every style field ParamsToStyle gives to the library, as
// cSetStyleField through gDispatcher.
class CommandStyleSink : public StyleFieldSink {
public:
    void SetStyleField(int member, std::intptr_t value) override;
};

// Loads the start-up style through gDispatcher (the style menu must have been
// built, so that styles have menu ids):
// - the style `params` names exists: it is selected and checked in
//   `styleMenu` (may be null); when `params` says it was modified, its values
//   go into the current style (ParamsToStyle); `params` stays as it is;
// - otherwise "Standard Styles"/"Default" is selected when it exists (else
//   the library's current style stays) and loaded into `params`
//   (StyleToParams for an image of `imageArea` pixels);
// then the slots are emptied and filled from the current style. Returns the
// main window's modified flag: Yes only for a found style that `params`
// marks as modified.
StyleModified LoadStartupStyle(ParameterBlock& params, std::uint32_t imageArea, StyleMenu* styleMenu,
                               BrushSlots& slots);
