// The faces of the editor's controls, each drawn on the flat surface colour
// it sits on in the windows, so that every picture meets its background.
#pragma once

#include "Drawing.h"

#include <functional>
#include <string>

namespace artwork {

enum class Press { Up, Down };
// How prominent a button is: the one accent action of a window, an ordinary
// button, or a quiet one drawn only as a frame.
enum class Emphasis { Primary, Normal, Quiet };
enum class Enabled { Yes, No };

// Draws a symbol centred on (cx, cy).
using GlyphPainter = std::function<void(cairo_t* cr, double cx, double cy, Color ink)>;

// A rounded button with an optional symbol and an optional label.
Picture ButtonFace(int width, int height, Emphasis emphasis, Press press, Color ground, const std::string& label,
                   const GlyphPainter& glyph = {});

// The round close box of a panel's title band.
Picture CloseBox(Press press);

// A switch: a pill with a knob at the left (off) or right (on).
Picture SwitchFace(int width, int height, bool on, Color ground);

// A square toggle with a symbol, lit when on.
Picture SymbolToggle(int size, bool on, Color ground, const GlyphPainter& glyph);

// A radio choice: a ring (filled when on) and its label.
Picture RadioFace(int width, int height, const std::string& label, bool on, Press press);

// Slider parts: the groove the thumb runs in, the thumb and the end arrows.
// A scaled track shows the non-linear scale as a rising curve.
Picture SliderTrack(int width, int height, Enabled enabled);
Picture ScaledSliderTrack(int width, int height, Enabled enabled);
Picture SliderThumb(int width, int height, Enabled enabled);
// The scaled slider's thumb: a needle with a knob at its foot on a pure white
// ground, which the editor draws as transparent.
Picture ScaledSliderThumb(int width, int height, Enabled enabled);
Picture SliderArrow(int width, int height, bool increment, Press press);

// One entry of a picture menu: a field with a symbol, the text and a chevron.
Picture MenuItemFace(int width, int height, const std::string& label);
// One row of a list of choices: an icon and a label on the row's ground, a
// separator under it, no frame of its own, so that stacked rows read as one
// list and a frame around a row marks it. The window's background draws the
// box and the chevron around the control that shows the chosen row.
Picture ListRowFace(int width, int height, const std::string& label, const GlyphPainter& glyph);

}  // namespace artwork
