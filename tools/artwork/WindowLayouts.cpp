// Where each window's controls sit and which picture each shows at rest, from
// the places the editor makes its controls at; and the areas the editor's
// code fills. The backgrounds are drawn around these places, and the contact
// sheet composes the windows from them.
#include "EditorArt.h"

#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"

namespace artwork {

namespace {

// The picture a button shows at rest, at the button's corner.
Placement At(const places::Corner& corner, int id)
{
    return Placement{id, corner.x, corner.y};
}

// Slider parts: the track at the bounds' corner, the arrows at its ends and
// the thumb at `offset` pixels along the travel.
// (Both kinds put their 13-pixel arrows at the bounds' top: an ordinary
// slider is as tall as its arrows, a scaled one puts them against the top.)
void AddSlider(WindowLayout& window, const places::Box& bounds, int track, int thumb, int offset, int trackStart)
{
    // The track must come before the arrows, which lie over its ends, because PlaceControls paints
    // in list order.
    window.placements.push_back({track, bounds.left, bounds.top});
    // An ordinary slider with offset 58 has its thumb at left + 21 + 58, which is left + 79. The
    // background skips this entry, but it stays in the layout for the composed windows.
    window.placements.push_back({thumb, bounds.left + trackStart + offset, bounds.top});
    window.placements.push_back({picture::kSliderDecrement.up, bounds.left, bounds.top});
    // The right edge is exclusive, so a corner 10 pixels before it makes an arrow 10 pixels wide
    // end flush with the bounds.
    window.placements.push_back({picture::kSliderIncrement.up, bounds.right - 10, bounds.top});
}

// The track is a parameter because the color panel puts its own track under the same thumb, with
// the same start of travel.
void AddOrdinarySlider(WindowLayout& window, const places::Box& bounds, int offset, int track = picture::kSliderTrack)
{
    AddSlider(window, bounds, track, picture::kSliderThumb, offset, 21);
}

// The travel begins at 18 here and at 21 on an ordinary slider, so equal offsets put the two
// thumbs 3 pixels apart.
void AddScaledSlider(WindowLayout& window, const places::Box& bounds, int offset)
{
    AddSlider(window, bounds, picture::kScaledSliderTrack, picture::kScaledSliderThumb, offset, 18);
}

// The value goes behind a fixed prefix for black text on white: "50" becomes "000000|11|l|50".
Overlay Field(const places::Box& field, const std::string& value)
{
    return {field.left, field.top, field.right, field.bottom, 0xFFFFFF, "000000|11|l|" + value};
}

// A photograph or a brush that the code draws into `area`.
Overlay Drawn(const places::Box& area, std::uint32_t rgb, const std::string& what)
{
    // `what` is either a name beginning with @ or a text in the same barred form as in Field. The
    // coverage estimate takes this way because its text needs a ground colour of its own.
    return {area.left, area.top, area.right, area.bottom, rgb, what};
}

// A line of text that the code writes from `corner` to `right`.
Overlay Text(const places::Corner& corner, int right, int height, const std::string& text)
{
    // The height is added to the corner, while `right` is used as it is. The colour 0xFFFFFFFF
    // lies outside the 24-bit colours passed elsewhere, so it cannot be mistaken for white,
    // 0xFFFFFF.
    return {corner.x, corner.y, right, corner.y + height, 0xFFFFFFFF, text};
}

WindowLayout MainWindow()
{
    namespace at = places::mainWindow;
    WindowLayout w{picture::kMainBackground, "Main editor window (MainWin)", {}, {}};
    // Buttons show their raised picture at rest, except the whole image toggle, which starts
    // pressed. The style menu has a single picture and no states.
    w.placements = {At(at::kAbout, picture::kAbout.up),
                    At(at::kSaveStyle, picture::kSaveStyle.up),
                    At(at::kDeleteStyle, picture::kDeleteStyle.up),
                    At(at::kStyleMenu, picture::kStyleMenu),
                    At(at::kCoveragePalette, picture::kCoveragePalette.up),
                    At(at::kColorPalette, picture::kColorPalette.up),
                    At(at::kAnglePalette, picture::kAnglePalette.up),
                    At(at::kSizePalette, picture::kSizePalette.up),
                    At(at::kOpacityPalette, picture::kOpacityPalette.up),
                    At(at::kWholeImage.TopLeft(), picture::kWholeImage.down),
                    At(at::kAutoPreview.TopLeft(), picture::kAutoPreview.up),
                    At(at::kRandomize.TopLeft(), picture::kRandomize.up),
                    At(at::kJitterFrames, picture::kJitterFrames.up),
                    At(at::kPreview, picture::kPreview.up),
                    At(at::kLargePreview, picture::kLargePreview.up),
                    At(at::kCancel, picture::kCancel.up),
                    At(at::kApply, picture::kApply.up)};
    // The names run on over the arrow box, as in MainWindowBackground, which frames the two areas
    // as one.
    const int namesRight = at::kArrowBox.right;
    // The grey areas are listed ahead of the names that lie on them, so drawing in list order
    // keeps the names on top.
    w.overlays = {
        Drawn(at::kNameArea, 0x808080, ""),
        Drawn(at::kArrowBox, 0x808080, ""),
        Text({at::kNameArea.left, at::kFolderNameTop}, namesRight, 14, "FFFFFF|12|cb|Standard Styles"),
        Text({at::kNameArea.left, at::kStyleNameTop}, namesRight, 14, "FFFFFF|12|cb|Default"),
        Drawn(at::kCurrentBrush, 0x000000, "@brush 100"),
        Drawn(at::kImageWindow, 0x808080, "@photo"),
        Drawn(at::kPreviewWindow, 0x808080, "@photo"),
        Field(at::kSeedField, "1"),
    };
    // Slots 0 to 7 show brushes 100 to 107. The current brush above is also 100, the same as the
    // first slot.
    for (int slot = 0; slot < 8; ++slot)
        w.overlays.push_back(Drawn(at::BrushSlot(slot), 0x000000, "@brush " + std::to_string(100 + slot)));
    return w;
}

WindowLayout CoveragePanel()
{
    namespace at = places::coverage;
    WindowLayout w{picture::kCoverageBackground, "Coverage panel (CoverageWin)",
                   {At(places::kCloseBox, picture::kCloseBox.up)}, {}};
    // The thumb offsets and the field texts below are separate constants. Nothing derives one from
    // the other, so a new sample value needs both changed.
    AddScaledSlider(w, at::kDensitySlider, 92);
    AddOrdinarySlider(w, at::kHorizontalSlider, 58);
    AddOrdinarySlider(w, at::kVerticalSlider, 58);
    // A menu at rest shows its first item's picture at the menu's corner.
    w.placements.push_back(At(at::kLayeringMenu.TopLeft(), picture::kLayeringItems[0]));
    w.placements.push_back(At(at::kMixingMenu.TopLeft(), picture::kMixingItems[0]));
    w.overlays = {Field(at::kDensityField, "1250"), Field(at::kHorizontalField, "50"),
                  Field(at::kVerticalField, "50"), Drawn(at::kEstimateLabel, 0x000011, "ABFF21|10|l|7107"),
                  Drawn(at::kIllustration, 0x000000, "@dots")};
    return w;
}

WindowLayout ColorPanel()
{
    namespace at = places::color;
    WindowLayout w{picture::kColorBackground, "Color panel (ColorWin)", {At(places::kCloseBox, picture::kCloseBox.up)},
                   {}};
    // The offsets come out as 10, 40 and 70, matching the numbers shown in the three fields below.
    for (int k = 0; k < 3; ++k)
        AddOrdinarySlider(w, at::kVariationSliders[k], 10 + 30 * k, picture::kColorSliderTrack);
    // Appended, because the close box and the sliders are already in the list. The source buttons
    // form two pairs with one of each pair on: the first is set to the image, the second to a
    // solid color.
    w.placements.insert(w.placements.end(), {At(at::kSourceButtons[0].TopLeft(), picture::kFromImage.on),
                                             At(at::kSourceButtons[1].TopLeft(), picture::kSolidColor.off),
                                             At(at::kSourceButtons[2].TopLeft(), picture::kFromImage.off),
                                             At(at::kSourceButtons[3].TopLeft(), picture::kSolidColor.on),
                                             At(at::kBrushEyedropper, picture::kEyedropper.up),
                                             At(at::kBackgroundEyedropper, picture::kEyedropper.up)});
    // The swatches with their one-pixel black frames.
    auto inside = [](const places::Box& swatch) {
        // Takes one pixel off each side: a swatch from 10 to 30 becomes 11 to 29. The full swatch
        // is listed first in black, so what remains visible around the coloured inside is the
        // frame.
        return places::Box{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
    };
    w.overlays = {Field(at::kVariationFields[0], "10"),
                  Field(at::kVariationFields[1], "40"),
                  Field(at::kVariationFields[2], "70"),
                  Drawn(at::kBrushSwatch, 0x000000, ""),
                  Drawn(inside(at::kBrushSwatch), 0xE07B39, ""),
                  Drawn(at::kBackgroundSwatch, 0x000000, ""),
                  Drawn(inside(at::kBackgroundSwatch), 0xF3EEE4, ""),
                  Drawn(at::kIllustrationFrame, 0x808080, "@photo")};
    return w;
}

enum class Sliders { Ordinary, Scaled };

// `background` must be the id VariationBackground uses for the same quantity, or its picture finds
// no controls. `first` and `second` fill the upper two fields; the third shows 10 in all three
// panels.
WindowLayout VariationPanel(int background, const std::string& title, const std::string& quantity, Sliders sliders,
                            const char* first, const char* second)
{
    namespace at = places::variation;
    // At rest the panel shows the radial mode (the third of the menu) with
    // its center button in use.
    WindowLayout w{background,
                   title,
                   {At(places::kCloseBox, picture::kCloseBox.up), At(at::kModeMenu.TopLeft(), picture::kModeItems[2]),
                    At(at::kCenterButton, picture::kCenterButton.up)},
                   {}};
    // Only the first two sliders come in two kinds, each kind with its own bounds. The third is
    // ordinary in both cases and is added after the branch.
    if (sliders == Sliders::Scaled) {
        AddScaledSlider(w, at::kScaledValueSliders[0], 40);
        AddScaledSlider(w, at::kScaledValueSliders[1], 96);
    } else {
        AddOrdinarySlider(w, at::kValueSliders[0], 30);
        AddOrdinarySlider(w, at::kValueSliders[1], 86);
    }
    AddOrdinarySlider(w, at::kValueSliders[2], 12);
    w.overlays = {
        Text(at::kLabels[0], at::kLabelStripWidth, 11, "DDDDDD|10|l|" + quantity + " at Center Point..."),
        Text(at::kLabels[1], at::kLabelStripWidth, 11, "DDDDDD|10|l|.. And at Edge:"),
        Text(at::kLabels[2], at::kLabelStripWidth, 11, "DDDDDD|10|l|" + quantity + " Variation:"),
        Field(at::kValueFields[0], first),
        Field(at::kValueFields[1], second),
        Field(at::kValueFields[2], "10"),
        Drawn(at::kIllustrationFrame, 0x808080, "@photo"),
    };
    return w;
}

WindowLayout CenterPointWindow()
{
    namespace at = places::centerPoint;
    WindowLayout w{picture::kCenterPointBackground, "Center point window (CenterPointWin)", {}, {}};
    w.placements = {At(at::kCancel, picture::kCenterCancel.up), At(at::kApply, picture::kCenterApply.up)};
    // The nudges are in the order of the pad's segments, so button k is the segment with id 3 + k.
    for (int k = 0; k < 8; ++k)
        w.placements.push_back(At(at::kNudges[k], picture::kNudges[k].up));
    for (int k = 0; k < 9; ++k)
        w.placements.push_back(At(at::kSnaps[k], picture::kSnaps[k].up));
    w.overlays = {Drawn(at::kPicker, 0x808080, "@photo"),
                  Text(at::kReadouts[0].TopLeft(), at::kReadouts[0].right, 14, "DDDDDD|12|lb|98"),
                  Text(at::kReadouts[1].TopLeft(), at::kReadouts[1].right, 14, "DDDDDD|12|lb|98")};
    return w;
}

}  // namespace

// A fixed list of ids: both states of the scaled thumb answer true and the ordinary thumbs answer
// false. Another picture of this kind has to be added here.
bool DrawnWithWhiteClear(int id)
{
    return id == picture::kScaledSliderThumb || id == picture::kScaledSliderThumbDisabled;
}

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference. Each background id should appear once, since PlaceControls paints the controls of
// every entry that matches.
const std::vector<WindowLayout>& WindowLayouts()
{
    // The about picture has an entry for its id and title, but neither controls nor overlays.
    static const std::vector<WindowLayout> layouts = {
        MainWindow(),
        CoveragePanel(),
        ColorPanel(),
        VariationPanel(picture::kAngleBackground, "Angle panel (AngleDialog)", "Angle", Sliders::Ordinary, "-45",
                       "45"),
        VariationPanel(picture::kSizeBackground, "Size panel (SizeDialog)", "Size", Sliders::Scaled, "20000",
                       "60000"),
        VariationPanel(picture::kOpacityBackground, "Opacity panel (OpacityDialog)", "Opacity", Sliders::Ordinary,
                       "100", "40"),
        CenterPointWindow(),
        {picture::kAboutPicture, "About picture", {}, {}},
    };
    return layouts;
}

}  // namespace artwork
