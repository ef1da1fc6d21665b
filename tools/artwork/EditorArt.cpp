// Every editor picture by resource id, drawn from the control faces and the
// window backgrounds.
#include "EditorArt.h"

#include "ControlArt.h"
#include "Glyphs.h"
#include "Theme.h"
#include "WindowArt.h"

#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"

#include <iterator>
#include <map>

namespace artwork {

namespace {

// Gives the dot in SnapFace its full circle.
constexpr double kPi = 3.141592653589793;

// Gathers the pictures under their resource ids. The map keeps them sorted, so TakeAll hands them
// out in rising id order whatever order they were added in, and finished faces can be looked up
// while the backgrounds are still being drawn.
class PictureSet {
public:
    void Add(int id, Picture picture, const std::string& label)
    {
        // A Picture can be moved but not copied, so the set takes it over here. If an id came
        // twice, emplace would keep the first picture and drop the second.
        mPictures.emplace(id, EditorPicture{id, std::move(picture), label});
    }
    // An id that was not added makes at() throw std::out_of_range. The reference stays good while
    // more pictures are added, because a std::map does not move its entries.
    const Picture& Get(int id) const { return mPictures.at(id).picture; }
    std::vector<EditorPicture> TakeAll()
    {
        // The pictures are moved out and the map keeps only moved-from entries, so Get must not be
        // used after this.
        std::vector<EditorPicture> all;
        for (auto& entry : mPictures)
            all.push_back(std::move(entry.second));
        return all;
    }

private:
    std::map<int, EditorPicture> mPictures;
};

// A picture in its two looks, up and pressed.
template <typename Draw>
void AddPair(PictureSet& set, picture::Pair ids, const std::string& label, Draw draw)
{
    set.Add(ids.up, draw(Press::Up), label);
    set.Add(ids.down, draw(Press::Down), label + ", pressed");
}

// Fixes a glyph's size, leaving a painter that needs only the centre and the ink. It fits glyphs
// with one size and one colour; the others get lambdas of their own. Pointer and size are captured
// by value, so the painter may outlive this call.
GlyphPainter Symbol(void (*glyph)(cairo_t*, double, double, double, Color), double size)
{
    return [glyph, size](cairo_t* cr, double cx, double cy, Color ink) { glyph(cr, cx, cy, size, ink); };
}

void AddMainButtons(PictureSet& set)
{
    AddPair(set, picture::kApply, "Apply",
            [](Press p) { return ButtonFace(72, 30, Emphasis::Primary, p, theme::kWindow, "Apply"); });
    AddPair(set, picture::kCancel, "Cancel",
            [](Press p) { return ButtonFace(72, 30, Emphasis::Normal, p, theme::kWindow, "Cancel"); });
    AddPair(set, picture::kPreview, "Preview", [](Press p) {
        return ButtonFace(72, 30, Emphasis::Normal, p, theme::kWindow, "Preview", Symbol(GlyphEye, 13));
    });
    AddPair(set, picture::kLargePreview, "Large Preview", [](Press p) {
        return ButtonFace(30, 30, Emphasis::Normal, p, theme::kWindow, "", Symbol(GlyphEnlarge, 13));
    });
    AddPair(set, picture::kAbout, "About (the mark)", [](Press p) {
        Picture picture(40, 40);
        cairo_t* cr = picture.Context();
        // The mark is a disc, so the whole square is filled first; otherwise its four corners
        // would be left unpainted.
        cairo_rectangle(cr, 0, 0, 40, 40);
        SetColor(cr, theme::kHeader);
        cairo_fill(cr);
        // Pressed, the mark shrinks from 38 to 35 pixels across and sinks by 0.45 of a pixel,
        // while the picture itself stays 40 by 40.
        double inset = p == Press::Down ? 1.5 : 0;
        GlyphMark(cr, 20, 20 + inset * 0.3, 38 - 2 * inset);
        return picture;
    });
    AddPair(set, picture::kSaveStyle, "Save style", [](Press p) {
        return ButtonFace(129, 19, Emphasis::Normal, p, theme::kWindow, "Save Style", Symbol(GlyphDisk, 10));
    });
    AddPair(set, picture::kDeleteStyle, "Delete style", [](Press p) {
        return ButtonFace(129, 19, Emphasis::Normal, p, theme::kWindow, "Delete Style", Symbol(GlyphTrash, 10));
    });
    // The style menu button sits in the corner of the grey name area.
    {
        Picture face(15, 8);
        cairo_t* cr = face.Context();
        cairo_rectangle(cr, 0, 0, 15, 8);
        SetColor(cr, theme::kNameArea);
        cairo_fill(cr);
        // Size 7 makes the chevron 7 wide and 3.5 deep: x runs from 4 to 11 and y from 1.75 to
        // 5.25, which leaves room for the thickness of its line.
        GlyphChevron(cr, 7.5, 3.5, 7, Direction::Down, Rgb(0xFFFFFF));
        set.Add(picture::kStyleMenu, std::move(face), "Style menu");
    }
    struct Palette { picture::Pair ids; const char* name; GlyphPainter glyph; };
    const Palette palettes[] = {
        {picture::kAnglePalette, "Angle palette",
         [](cairo_t* cr, double cx, double cy, Color ink) { GlyphAngle(cr, cx, cy, 20, ink, theme::kAccent); }},
        {picture::kColorPalette, "Color palette",
         [](cairo_t* cr, double cx, double cy, Color) { GlyphColorWheel(cr, cx, cy, 22); }},
        {picture::kCoveragePalette, "Coverage palette", Symbol(GlyphCoverage, 22)},
        {picture::kOpacityPalette, "Opacity palette", Symbol(GlyphOpacity, 22)},
        {picture::kSizePalette, "Size palette", Symbol(GlyphSize, 22)},
    };
    // The lambda may hold palette by reference, because AddPair calls it twice before returning
    // and keeps no copy.
    for (const Palette& palette : palettes)
        AddPair(set, palette.ids, palette.name, [&](Press p) {
            return ButtonFace(40, 40, Emphasis::Normal, p, theme::kWindow, "", palette.glyph);
        });
    const GlyphPainter magnifier = Symbol(GlyphMagnifier, 10), brush = Symbol(GlyphBrush, 11);
    // For these toggles up and down mean off and on, not released and pressed, so they are added
    // one by one with their own labels rather than through AddPair.
    set.Add(picture::kWholeImage.up, SymbolToggle(15, false, theme::kWindow, magnifier), "Whole image, off");
    set.Add(picture::kWholeImage.down, SymbolToggle(15, true, theme::kWindow, magnifier), "Whole image, on");
    set.Add(picture::kAutoPreview.up, SymbolToggle(15, false, theme::kWindow, brush), "Auto preview, off");
    set.Add(picture::kAutoPreview.down, SymbolToggle(15, true, theme::kWindow, brush), "Auto preview, on");
    set.Add(picture::kJitterFrames.up, SwitchFace(30, 16, false, theme::kWindow), "Jitter frames, off");
    set.Add(picture::kJitterFrames.down, SwitchFace(30, 16, true, theme::kWindow), "Jitter frames, on");
    AddPair(set, picture::kRandomize, "Randomize", [](Press p) {
        return ButtonFace(40, 26, Emphasis::Normal, p, theme::kWindow, "", [](cairo_t* cr, double cx, double cy, Color ink) {
            GlyphDie(cr, cx - 4, cy + 2, 11, ink, theme::kControl);
            cairo_save(cr);
            // Moving the origin to the second die's centre before turning makes it tilt in place,
            // by 0.35 radians or about 20 degrees; turning first would swing it around the old
            // origin. The restore below gives the caller back its own coordinates.
            cairo_translate(cr, cx + 5, cy - 2);
            cairo_rotate(cr, 0.35);
            GlyphDie(cr, 0, 0, 10, Mix(ink, theme::kAccent, 0.75), theme::kControl);
            cairo_restore(cr);
        });
    });
}

void AddPanelControls(PictureSet& set)
{
    AddPair(set, picture::kCloseBox, "Close box", [](Press p) { return CloseBox(p); });
    AddPair(set, picture::kEyedropper, "Eyedropper", [](Press p) {
        Picture picture(16, 16);
        cairo_t* cr = picture.Context();
        cairo_rectangle(cr, 0, 0, 16, 16);
        SetColor(cr, theme::kWindow);
        cairo_fill(cr);
        bool down = p == Press::Down;
        // Half-pixel edges put the 1 pixel outline on whole pixels: centred on 0.5 it covers 0 to
        // 1, and on 15.5 it covers 15 to 16. cairo_fill_preserve then keeps the path so that the
        // same shape can be stroked.
        RoundedRectangle(cr, 0.5, 0.5, 15, 15, 3.5);
        SetColor(cr, down ? Mix(theme::kAccent, theme::kWindow, 0.75) : theme::kControl);
        cairo_fill_preserve(cr);
        SetColor(cr, down ? theme::kAccent : theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        GlyphPipette(cr, 8, 8, 12, down ? theme::kAccent : theme::kTextSoft);
        return picture;
    });
    AddPair(set, picture::kCenterButton, "Center point", [](Press p) {
        return ButtonFace(34, 17, Emphasis::Normal, p, theme::kWindow, "", Symbol(GlyphCrosshair, 12));
    });
    {
        Picture face = ButtonFace(34, 17, Emphasis::Quiet, Press::Up, theme::kWindow, "",
                                  [](cairo_t* cr, double cx, double cy, Color) {
                                      GlyphCrosshair(cr, cx, cy, 12, theme::kMuted);
                                  });
        set.Add(picture::kCenterButtonInactive, std::move(face), "Center point, not in use");
    }
    // Radio choices of the colour panel: off, off pressed, on, on pressed.
    const char* sources[2] = {"From Image", "Solid Color"};
    // Runs in step with sources, so the two lists must be reordered together.
    const picture::Choice choices[2] = {picture::kFromImage, picture::kSolidColor};
    for (int k = 0; k < 2; ++k) {
        const picture::Choice& ids = choices[k];
        int height = k == 0 ? 16 : 15;
        std::string name = sources[k];
        set.Add(ids.off, RadioFace(75, height, name, false, Press::Up), name + ", off");
        set.Add(ids.offPressed, RadioFace(75, height, name, false, Press::Down), name + ", off pressed");
        set.Add(ids.on, RadioFace(75, height, name, true, Press::Up), name + ", on");
        set.Add(ids.onPressed, RadioFace(75, height, name, true, Press::Down), name + ", on pressed");
    }
    // The mode menu's rows in menu order.
    const char* modes[] = {"Constant Value",      "Random Values",    "Radial Distribution", "Horizontal Position",
                           "Vertical Position",   "Image Hue",        "Image Saturation",    "Image Lightness",
                           "Image Edges"};
    // Checks the count only, but the order matters too: m picks the resource id and is also the
    // mode number given to GlyphMode, so "Image Hue" has to stay at index 5, where GlyphMode draws
    // the wheel.
    static_assert(std::size(modes) == std::size(picture::kModeItems), "one picture a mode");
    for (int m = 0; m < static_cast<int>(std::size(modes)); ++m)
        set.Add(picture::kModeItems[m],
                ListRowFace(172, 17, modes[m],
                            [m](cairo_t* cr, double cx, double cy, Color ink) { GlyphMode(cr, m, cx, cy, 10, ink); }),
                std::string("Mode: ") + modes[m]);
    const char* mixing[] = {"Blend", "Over", "Under", "Sum", "Diff"};
    static_assert(std::size(mixing) == std::size(picture::kMixingItems), "one picture a rule");
    for (int m = 0; m < static_cast<int>(std::size(mixing)); ++m)
        set.Add(picture::kMixingItems[m], MenuItemFace(52, 26, mixing[m]), std::string("Mixing: ") + mixing[m]);
    set.Add(picture::kLayeringItems[0], MenuItemFace(52, 26, "Random"), "Layering: Random");
    set.Add(picture::kLayeringItems[1], MenuItemFace(52, 26, "Ordered"), "Layering: Ordered");
}

// Disabled parts have the same sizes as the enabled ones, such as 173 by 13 for the track and 15
// by 13 for the thumb, so one can replace the other without moving anything.
void AddSliderParts(PictureSet& set)
{
    set.Add(picture::kSliderTrack, SliderTrack(173, 13, Enabled::Yes), "Slider track");
    set.Add(picture::kSliderThumb, SliderThumb(15, 13, Enabled::Yes), "Slider thumb");
    AddPair(set, picture::kSliderDecrement, "Slider arrow, decrease",
            [](Press p) { return SliderArrow(10, 13, false, p); });
    AddPair(set, picture::kSliderIncrement, "Slider arrow, increase",
            [](Press p) { return SliderArrow(10, 13, true, p); });
    set.Add(picture::kColorSliderTrack, SliderTrack(198, 13, Enabled::Yes), "Color slider track");
    set.Add(picture::kScaledSliderTrack, ScaledSliderTrack(174, 17, Enabled::Yes), "Scaled slider track");
    set.Add(picture::kScaledSliderThumb, ScaledSliderThumb(9, 17, Enabled::Yes), "Scaled slider thumb (white clear)");
    set.Add(picture::kSliderTrackDisabled, SliderTrack(173, 13, Enabled::No), "Slider track, disabled");
    set.Add(picture::kSliderThumbDisabled, SliderThumb(15, 13, Enabled::No), "Slider thumb, disabled");
    set.Add(picture::kScaledSliderTrackDisabled, ScaledSliderTrack(174, 17, Enabled::No), "Scaled track, disabled");
    set.Add(picture::kScaledSliderThumbDisabled, ScaledSliderThumb(9, 17, Enabled::No), "Scaled thumb, disabled");
}

// Draws one snap button. k counts the nine places row by row from the top left, 0 to 8, in the
// order of the place names in AddCenterPointControls.
Picture SnapFace(int k, Press press)
{
    Picture picture(16, 16);
    cairo_t* cr = picture.Context();
    cairo_rectangle(cr, 0, 0, 16, 16);
    SetColor(cr, theme::kWindow);
    cairo_fill(cr);
    bool down = press == Press::Down;
    RoundedRectangle(cr, 0.5, 0.5, 15, 15, 3);
    SetColor(cr, down ? Mix(theme::kAccent, theme::kWindow, 0.75) : theme::kControl);
    cairo_fill_preserve(cr);
    SetColor(cr, down ? theme::kAccent : theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A small picture frame with a dot where the centre will snap to.
    RoundedRectangle(cr, 3.5, 3.5, 9, 9, 1.5);
    SetColor(cr, down ? theme::kAccent : theme::kMuted);
    // Still uses the 1 pixel line width set for the outer box. cairo_stroke also clears the path,
    // so the dot's arc is not joined to the frame by a line.
    cairo_stroke(cr);
    // The remainder gives the column and the quotient the row, at 4, 8 or 12 pixels. For k = 5, dx
    // = 4 + 4 * 2 = 12 and dy = 4 + 4 * 1 = 8: the middle of the right side.
    double dx = 4 + 4 * (k % 3), dy = 4 + 4 * (k / 3);
    cairo_arc(cr, dx, dy, 1.9, 0, 2 * kPi);
    SetColor(cr, down ? Rgb(0xFFFFFF) : theme::kText);
    cairo_fill(cr);
    return picture;
}

void AddCenterPointControls(PictureSet& set)
{
    AddPair(set, picture::kCenterCancel, "Center: Cancel",
            [](Press p) { return ButtonFace(56, 20, Emphasis::Normal, p, theme::kWindow, "Cancel"); });
    AddPair(set, picture::kCenterApply, "Center: Apply",
            [](Press p) { return ButtonFace(56, 20, Emphasis::Primary, p, theme::kWindow, "Apply"); });
    const char* places[9] = {"top left", "top middle", "top right", "middle left", "middle",
                             "middle right", "bottom left", "bottom middle", "bottom right"};
    for (int k = 0; k < 9; ++k)
        AddPair(set, picture::kSnaps[k], std::string("Snap ") + places[k], [k](Press p) { return SnapFace(k, p); });
    // The nudge buttons are cut from the pad, at their places in the window.
    struct Nudge { int width, height; const char* name; };
    // Reading order with the middle left out, so index 3 is left and 4 is right. The same index
    // picks the place in the window, the picture ids and the pad segment, so these must all agree
    // on the order.
    const Nudge nudges[8] = {
        {15, 16, "Nudge up left"}, {22, 16, "Nudge up"},         {18, 16, "Nudge up right"},
        {15, 21, "Nudge left"},    {14, 21, "Nudge right"},      {15, 18, "Nudge down left"},
        {22, 14, "Nudge down"},    {18, 18, "Nudge down right"},
    };
    // The up left button's place serves as the pad's origin. Subtracting it turns window
    // coordinates into pad coordinates, so that button is cut at (0, 0), and one placed 15 pixels
    // further right would be cut at x = 15.
    const places::Corner pad = places::centerPoint::kNudges[0];
    // One resting pad serves all eight up pictures; the pressed pad is drawn anew for each button,
    // with that button's segment number.
    Picture rest = NudgePad(0);
    for (int k = 0; k < 8; ++k) {
        const Nudge& n = nudges[k];
        Picture pressed = NudgePad(kFirstNudgeSegment + k);
        int x = places::centerPoint::kNudges[k].x - pad.x, y = places::centerPoint::kNudges[k].y - pad.y;
        set.Add(picture::kNudges[k].up, rest.Crop(x, y, n.width, n.height), n.name);
        set.Add(picture::kNudges[k].down, pressed.Crop(x, y, n.width, n.height), std::string(n.name) + ", pressed");
    }
}

}  // namespace

// Control faces are added first, because the backgrounds can fetch them through the lookup while
// they are drawn. A face added too late would not be found, and Get would throw.
std::vector<EditorPicture> DrawEditorPictures()
{
    PictureSet set;
    AddMainButtons(set);
    AddPanelControls(set);
    AddSliderParts(set);
    AddCenterPointControls(set);
    // The return type is written out because a plain lambda would return the Picture by value,
    // which its deleted copy constructor forbids. The lookup refers to set, so it must not be kept
    // beyond this function.
    PictureLookup lookup = [&set](int id) -> const Picture& { return set.Get(id); };
    set.Add(picture::kMainBackground, MainWindowBackground(lookup), "Main window background");
    set.Add(picture::kColorBackground, ColorBackground(lookup), "Color panel background");
    set.Add(picture::kCoverageBackground, CoverageBackground(lookup), "Coverage panel background");
    set.Add(picture::kCenterPointBackground, CenterPointBackground(lookup), "Center point background");
    set.Add(picture::kSizeBackground, VariationBackground(Quantity::Size, lookup), "Size panel background");
    set.Add(picture::kAngleBackground, VariationBackground(Quantity::Angle, lookup), "Angle panel background");
    set.Add(picture::kOpacityBackground, VariationBackground(Quantity::Opacity, lookup), "Opacity panel background");
    set.Add(picture::kAboutPicture, AboutPicture(), "About picture");
    return set.TakeAll();
}

}  // namespace artwork
