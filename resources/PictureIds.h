// The resource ids of the editor's pictures and cursors, for the editor that
// shows them and for tools/artwork, which draws every one of them at build
// time. The built-in brushes' ids are the brush table's
// (bitmaps/brush/BuiltInBrushes.h); the confirmations' icons are the dialog
// templates' (DialogIds.h).
#pragma once

namespace picture {

// The two looks of a button: up and pressed. A toggle shows `up` when off and
// `down` when on.
struct Pair {
    int up;
    int down;
};

// The four looks of a choice of the colour panel.
struct Choice {
    int off;
    int offPressed;
    int on;
    int onPressed;
};

// Window backgrounds, each drawn around its window's control places.
constexpr int kMainBackground = 108;
constexpr int kColorBackground = 267;
constexpr int kCoverageBackground = 268;
constexpr int kCenterPointBackground = 269;
constexpr int kSizeBackground = 270;
constexpr int kAngleBackground = 271;
constexpr int kOpacityBackground = 272;
// The about box's picture, 400 x 300.
constexpr int kAboutPicture = 274;

// The main window's buttons and toggles.
constexpr Pair kApply{110, 111};
constexpr Pair kCancel{112, 113};
constexpr Pair kAbout{123, 124};
constexpr Pair kPreview{196, 197};
constexpr Pair kLargePreview{400, 401};
constexpr Pair kSaveStyle{210, 211};
constexpr Pair kDeleteStyle{212, 213};
// The style menu's button has one look.
constexpr int kStyleMenu = 118;
constexpr Pair kAnglePalette{188, 189};
constexpr Pair kColorPalette{190, 191};
constexpr Pair kCoveragePalette{192, 193};
constexpr Pair kOpacityPalette{194, 195};
constexpr Pair kSizePalette{198, 199};
constexpr Pair kWholeImage{200, 201};
constexpr Pair kAutoPreview{202, 203};
constexpr Pair kJitterFrames{206, 207};
constexpr Pair kRandomize{225, 226};

// The panels' buttons.
constexpr Pair kCloseBox{114, 115};
constexpr Pair kEyedropper{116, 117};
constexpr Pair kCenterButton{120, 121};
// The center button outside the radial mode: one look, up and pressed.
constexpr int kCenterButtonInactive = 122;
constexpr Choice kFromImage{128, 129, 130, 131};
constexpr Choice kSolidColor{132, 133, 134, 135};

// The items of the picture menus, in menu order; the mode menu's ninth,
// Image Edges, came later than the rest.
constexpr int kModeItems[] = {173, 174, 175, 176, 177, 178, 179, 180, 320};
constexpr int kMixingItems[] = {181, 182, 183, 184, 185};
constexpr int kLayeringItems[] = {186, 187};

// Slider parts. Every slider has the same arrows.
constexpr int kSliderTrack = 214;
constexpr int kSliderThumb = 215;
constexpr Pair kSliderDecrement{216, 217};
constexpr Pair kSliderIncrement{218, 219};
constexpr int kColorSliderTrack = 220;
constexpr int kScaledSliderTrack = 221;
// Drawn with pure white as its transparent colour, like its disabled look.
constexpr int kScaledSliderThumb = 222;
constexpr int kSliderTrackDisabled = 276;
constexpr int kSliderThumbDisabled = 277;
constexpr int kScaledSliderTrackDisabled = 278;
constexpr int kScaledSliderThumbDisabled = 279;

// The center point window's buttons: the nudges in the order up left, up,
// up right, left, right, down left, down, down right; the snaps row by row
// from the top left.
constexpr Pair kCenterCancel{263, 264};
constexpr Pair kCenterApply{265, 266};
constexpr Pair kNudges[] = {{246, 247}, {248, 249}, {250, 251}, {252, 253},
                            {254, 255}, {256, 257}, {259, 260}, {261, 262}};
constexpr Pair kSnaps[] = {{227, 228}, {229, 230}, {231, 232}, {234, 235}, {236, 237},
                           {238, 239}, {240, 241}, {242, 243}, {244, 245}};

}  // namespace picture

namespace cursor {

constexpr int kClosedHand = 127;  // dragging the marquee or a brush
constexpr int kOpenHand = 128;    // over the marquee or the current-brush box
constexpr int kEyedropper = 129;
constexpr int kCenterCross = 130;
constexpr int kIllustration = 131;

}  // namespace cursor
