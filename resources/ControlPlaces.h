// Where the editor's controls and areas sit in their windows, in client
// pixels: for the editor, which makes its controls there, and for
// tools/artwork, which draws each window's background around these places
// (and composes the windows on the contact sheet from them). A button or a
// toggle takes its picture's size, so a corner places it; everything else
// has a box (right and bottom exclusive).
#pragma once

namespace places {

struct Corner {
    int x;
    int y;
};

struct Box {
    int left;
    int top;
    int right;
    int bottom;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Corner TopLeft() const { return Corner{left, top}; }
};

// Every panel's close box.
constexpr Corner kCloseBox{7, 9};

namespace mainWindow {

constexpr Corner kApply{435, 309};
constexpr Corner kCancel{355, 309};
constexpr Corner kPreview{221, 309};
constexpr Corner kLargePreview{299, 309};
constexpr Corner kAbout{5, 7};
constexpr Corner kSaveStyle{385, 62};
constexpr Corner kDeleteStyle{385, 83};
constexpr Corner kStyleMenu{363, 92};
constexpr Corner kCoveragePalette{427, 132};
constexpr Corner kColorPalette{474, 132};
constexpr Corner kAnglePalette{427, 190};
constexpr Corner kSizePalette{474, 190};
constexpr Corner kOpacityPalette{450, 243};
constexpr Box kWholeImage{172, 274, 187, 289};
constexpr Box kAutoPreview{326, 274, 341, 289};
constexpr Box kRandomize{12, 323, 52, 349};
constexpr Box kSeedField{57, 326, 85, 344};
constexpr Corner kJitterFrames{142, 321};

// The grey area with the folder and style names, and the style menu's arrow
// box at its right; the names are centred across both.
constexpr Box kNameArea{133, 61, 363, 100};
constexpr Box kArrowBox{363, 61, 378, 92};
constexpr int kFolderNameTop = 65;
constexpr int kStyleNameTop = 81;

constexpr Box kImageWindow{105, 123, 253, 271};
constexpr Box kPreviewWindow{260, 123, 408, 271};

// The current brush, and the eight brush slots in two columns of four.
constexpr Box kCurrentBrush{82, 60, 122, 100};
constexpr int kBrushSlotSide = 32;
constexpr int kBrushSlotsPerColumn = 4;
constexpr int kBrushSlotColumns[2] = {11, 50};
constexpr int kFirstBrushSlotTop = 138;
constexpr int kBrushSlotPitch = 39;

constexpr Box BrushSlot(int slot)
{
    const int left = kBrushSlotColumns[slot / kBrushSlotsPerColumn];
    const int top = kFirstBrushSlotTop + kBrushSlotPitch * (slot % kBrushSlotsPerColumn);
    return Box{left, top, left + kBrushSlotSide, top + kBrushSlotSide};
}

}  // namespace mainWindow

namespace coverage {

constexpr Box kDensitySlider{6, 54, 180, 71};
constexpr Box kHorizontalSlider{6, 137, 179, 150};
constexpr Box kVerticalSlider{6, 170, 179, 183};
constexpr Box kDensityField{187, 51, 222, 69};
constexpr Box kHorizontalField{187, 134, 222, 152};
constexpr Box kVerticalField{187, 167, 222, 185};
constexpr Box kLayeringMenu{56, 89, 108, 115};
constexpr Box kMixingMenu{170, 89, 222, 115};
constexpr Box kEstimateLabel{188, 73, 218, 85};
constexpr Box kIllustration{240, 51, 365, 176};

}  // namespace coverage

namespace color {

// Hue, saturation and lightness.
constexpr Box kVariationSliders[3] = {{6, 107, 204, 120}, {6, 139, 204, 152}, {6, 171, 204, 184}};
constexpr Box kVariationFields[3] = {{212, 103, 240, 121}, {212, 135, 240, 153}, {212, 167, 240, 185}};
// The brush's From Image and Solid Color, then the background's.
constexpr Box kSourceButtons[4] = {{6, 55, 81, 71}, {6, 71, 81, 86}, {128, 55, 203, 71}, {128, 71, 203, 86}};
constexpr Box kBrushSwatch{83, 73, 100, 83};
constexpr Box kBackgroundSwatch{205, 73, 222, 83};
constexpr Corner kBrushEyedropper{102, 70};
constexpr Corner kBackgroundEyedropper{224, 70};
// The illustration is fitted into this frame.
constexpr Box kIllustrationFrame{259, 52, 383, 176};

}  // namespace color

// The angle, opacity and size panels.
namespace variation {

constexpr Box kModeMenu{7, 54, 179, 71};
constexpr Corner kCenterButton{188, 54};
// The first value, the second and the variation; the size panel's first two
// are the taller scaled sliders.
constexpr Box kValueSliders[3] = {{6, 94, 180, 107}, {6, 132, 180, 145}, {6, 170, 180, 183}};
constexpr Box kScaledValueSliders[2] = {{6, 94, 180, 111}, {6, 132, 180, 149}};
constexpr Box kValueFields[3] = {{187, 91, 222, 109}, {187, 129, 222, 147}, {187, 167, 222, 185}};
// The labels over the sliders, written in a strip from the left edge.
constexpr Corner kLabels[3] = {{6, 82}, {6, 120}, {6, 157}};
constexpr int kLabelStripWidth = 240;
// The illustration is fitted into this frame.
constexpr Box kIllustrationFrame{241, 52, 365, 176};

}  // namespace variation

namespace centerPoint {

constexpr Corner kCancel{85, 314};
constexpr Corner kApply{158, 314};
// In the order of picture::kNudges; the nudge pad they are cut from starts
// at the first.
constexpr Corner kNudges[8] = {{86, 237}, {101, 237}, {123, 237}, {86, 253},
                               {127, 253}, {86, 274}, {101, 278}, {123, 274}};
// Three rows of three, in the order of picture::kSnaps.
constexpr Corner kSnaps[9] = {{158, 237}, {176, 237}, {194, 237}, {158, 255}, {176, 255},
                              {194, 255}, {158, 273}, {176, 273}, {194, 273}};
constexpr Box kPicker{11, 33, 208, 230};
// The X and Y readouts.
constexpr Box kReadouts[2] = {{28, 238, 48, 258}, {28, 271, 48, 291}};

}  // namespace centerPoint

}  // namespace places
