// The window backgrounds and the about picture. Each background is drawn
// around its window's control places and carries the pictures of its
// controls at rest (all but slider thumbs), so it reads whole even before the
// controls paint.
#pragma once

#include "Drawing.h"
#include "EditorArt.h"

#include <functional>

namespace artwork {

// Finds an already drawn control picture by id.
using PictureLookup = std::function<const Picture&(int id)>;

Picture MainWindowBackground(const PictureLookup& pictures);
Picture CoverageBackground(const PictureLookup& pictures);
Picture ColorBackground(const PictureLookup& pictures);
enum class Quantity { Angle, Size, Opacity };
Picture VariationBackground(Quantity quantity, const PictureLookup& pictures);
Picture CenterPointBackground(const PictureLookup& pictures);
Picture AboutPicture();

// The centre point window's nudge pad, 56 × 56, with one segment pressed
// (3 to 10, the button ids, in the order of the nudges) or none (0); the
// nudge buttons are cut from it. It lies at the first nudge's corner.
Picture NudgePad(int pressedSegment);
constexpr int kFirstNudgeSegment = 3;

}  // namespace artwork
