// The look of the editor: one dark, quiet palette with a warm accent, and
// the text styles every picture uses. Controls are drawn on flat surfaces so
// that a picture placed in several windows meets each background seamlessly.
#pragma once

#include "Drawing.h"

namespace artwork::theme {

// Surfaces.
const Color kWindow = Rgb(0x1D1F23);       // every panel's body; controls sit on it
const Color kHeader = Rgb(0x17181B);       // the title band
const Color kOutline = Rgb(0x3A3E45);      // the window's edge
const Color kHairline = Rgb(0x2A2D32);     // separators
const Color kWell = Rgb(0x101114);         // behind pictures
const Color kWellEdge = Rgb(0x393D44);
const Color kControl = Rgb(0x2B2E34);      // button bodies
const Color kControlLight = Rgb(0x353940);
const Color kControlEdge = Rgb(0x454952);
const Color kControlPressed = Rgb(0x212328);
const Color kGroove = Rgb(0x121316);

// Ink.
const Color kText = Rgb(0xECEEF1);
const Color kTextSoft = Rgb(0xB9BEC6);
const Color kLabel = Rgb(0x9AA1AB);
const Color kMuted = Rgb(0x666C75);
const Color kAccent = Rgb(0xFF8A4C);
const Color kAccentDeep = Rgb(0xF2556F);
const Color kAccentInk = Rgb(0x2A1208);

// What the code draws over the pictures (colours fixed by the editor).
const Color kNameArea = Rgb(0x808080);
const Color kReadoutGround = Rgb(0x000011);

// Text styles.
const TextStyle kTitle{14, Weight::Bold, kText};
const TextStyle kSection{10.5, Weight::Regular, kLabel};
const TextStyle kSectionStrong{10.5, Weight::Bold, kTextSoft};
const TextStyle kCaption{9, Weight::Regular, kMuted};
const TextStyle kButton{11, Weight::Bold, kText};
const TextStyle kSmallButton{10, Weight::Regular, kText};

}  // namespace artwork::theme
