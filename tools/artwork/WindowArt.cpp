/*
 * Paints the fixed parts of the editor's windows into cairo pictures. A background function makes
 * a picture of its window's size, lays down the body and title band, then adds labels, wells and
 * field frames, mostly at the boxes shared with the controls. After that it copies in the control
 * pictures, found by matching its background id against the window layouts, and strokes the
 * outline last so that nothing covers the edge. The control pictures come through the caller's
 * lookup, so they must exist before a background is asked for. The nudge pad needs no lookup, and
 * the centre point background paints one under its nudge buttons.
 */
#include "WindowArt.h"

#include "Glyphs.h"
#include "Theme.h"

#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"

#include <cmath>
#include <string>
#include <utility>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

// A thumb's place depends on the slider's value. One painted into the background would stay at its
// rest place while the real thumb moved, so PlaceControls leaves these four ids out.
bool IsThumb(int id)
{
    return id == picture::kSliderThumb || id == picture::kScaledSliderThumb || id == picture::kSliderThumbDisabled ||
           id == picture::kScaledSliderThumbDisabled;
}

// Draws the window's control pictures at rest over its background.
void PlaceControls(cairo_t* cr, int background, const PictureLookup& pictures)
{
    // The background id is the only link between a picture and its layout. A background without a
    // matching layout gets no controls and no error.
    for (const WindowLayout& layout : WindowLayouts()) {
        if (layout.background != background)
            continue;
        // Placements are painted in list order, so a later picture covers an earlier one. Sliders
        // rely on this: their arrows are listed after the track.
        for (const Placement& place : layout.placements) {
            if (IsThumb(place.id))
                continue;
            // The coordinates say where the picture's own origin falls. Outside the picture the
            // source is transparent, so painting the whole surface touches just the control's
            // area.
            cairo_set_source_surface(cr, pictures(place.id).Surface(), place.x, place.y);
            cairo_paint(cr);
        }
    }
}

// The band covers rows 0 to headerHeight - 1 and the separator fills row headerHeight. With a band
// of 32, row 33 is the first one free for content.
void Body(cairo_t* cr, int width, int height, int headerHeight)
{
    cairo_rectangle(cr, 0, 0, width, height);
    SetColor(cr, theme::kWindow);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, width, headerHeight);
    SetColor(cr, theme::kHeader);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, headerHeight, width, 1);
    SetColor(cr, theme::kHairline);
    cairo_fill(cr);
}

void Outline(cairo_t* cr, int width, int height)
{
    // A one-pixel stroke is centred on its path, so the path runs through pixel centres. For a
    // width of 382 it goes from 0.5 to 381.5 and fills columns 0 and 381 exactly; whole
    // coordinates would smear it over two columns.
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    SetColor(cr, theme::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A faint light line inside the top edge.
    cairo_move_to(cr, 1, 1.5);
    cairo_line_to(cr, width - 1, 1.5);
    // The line width of 1 still holds from the outline, so this covers pixel row 1, directly under
    // the outline's row 0.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_stroke(cr);
}

// A key cap showing the panel's keyboard shortcut, right-aligned at x.
void KeyCap(cairo_t* cr, double right, double centreY, const std::string& key)
{
    TextStyle style{9.5, Weight::Bold, theme::kLabel};
    // The cap is 15 high, so the minimum of 15 keeps a single letter's cap square. Longer keys get
    // 4 pixels on each side: a text 20 wide gives a cap of 28. MainWindowBackground repeats this
    // sum to step past a cap, so change both together.
    double width = std::max(15.0, TextWidth(style, key) + 8);
    // The half-pixel inset keeps the stroke within right - width to right. centreY must be a whole
    // number for the horizontal edges to be sharp: 16 puts them at 8.5 and 23.5.
    RoundedRectangle(cr, right - width + 0.5, centreY - 7.5, width - 1, 15, 3.5);
    SetColor(cr, theme::kControl);
    // Keeps the path, which the stroke below uses again for the edge.
    cairo_fill_preserve(cr);
    SetColor(cr, theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A darker line one pixel above the lower edge gives the cap its thickness. It stops 3 pixels
    // short of each side to stay clear of the rounded corners.
    cairo_move_to(cr, right - width + 3, centreY + 6.5);
    cairo_line_to(cr, right - 3, centreY + 6.5);
    SetColor(cr, Rgb(0x1A1B1F));
    cairo_stroke(cr);
    DrawText(cr, style, right - width / 2, CentredBaseline(style, centreY - 0.5), key, Align::Centre);
}

// A recessed frame around an area that the code fills (a picture, a field).
void Well(cairo_t* cr, double left, double top, double right, double bottom, double radius = 3)
{
    // The ring's centre lies 1.5 pixels outside the area, which leaves one pixel of the window's
    // colour between them. For an area starting at 10, the ring fills column 8, column 9 stays as
    // it was and the well begins at 10.
    RoundedRectangle(cr, left - 1.5, top - 1.5, right - left + 3, bottom - top + 3, radius);
    SetColor(cr, theme::kWellEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    SetColor(cr, theme::kWell);
    cairo_fill(cr);
}

// The frame of a system edit field: a one-pixel ring just outside it.
void FieldFrame(cairo_t* cr, double left, double top, double right, double bottom)
{
    RoundedRectangle(cr, left - 1.5, top - 1.5, right - left + 3, bottom - top + 3, 2.5);
    SetColor(cr, theme::kWellEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The white fill has the exact size of the field, so the background already shows an empty
    // field where the control will sit.
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    SetColor(cr, Rgb(0xFFFFFF));
    cairo_fill(cr);
}

// The box's right and bottom are exclusive: a box from 10 to 30 fills columns 10 to 29.
void Well(cairo_t* cr, const places::Box& area, double radius = 3)
{
    Well(cr, area.left, area.top, area.right, area.bottom, radius);
}

void FieldFrame(cairo_t* cr, const places::Box& field)
{
    FieldFrame(cr, field.left, field.top, field.right, field.bottom);
}

void Label(cairo_t* cr, double x, double baseline, const std::string& text, Align align = Align::Left)
{
    DrawText(cr, theme::kSection, x, baseline, text, align);
}

// Centres the text on x unless told otherwise, whereas Label starts at x by default.
void Caption(cairo_t* cr, double x, double baseline, const std::string& text, Align align = Align::Centre)
{
    DrawText(cr, theme::kCaption, x, baseline, text, align);
}

// The title band of a panel: close box, title and the shortcut key.
void PanelHeader(cairo_t* cr, int width, const std::string& title, const std::string& key)
{
    // The height of 200 is fixed here, so this serves just the panels of that height. The main and
    // centre point windows call Body themselves.
    Body(cr, width, 200, 32);
    // Starting at 29 leaves the left end of the band free for the close box, which PlaceControls
    // adds later. The centre line of 16 is half the band's 32.
    DrawText(cr, theme::kTitle, 29, CentredBaseline(theme::kTitle, 16), title);
    KeyCap(cr, width - 9, 16, key);
}

// Callers pass the fixed coordinate on a half pixel, such as 123.5, so that the line fills one row
// or column instead of blurring over two.
void Hairline(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, theme::kHairline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace

Picture CoverageBackground(const PictureLookup& pictures)
{
    const int width = 382, height = 200;
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    PanelHeader(cr, width, "Coverage", "Q");
    Label(cr, 6, 48, "Brush Density");
    FieldFrame(cr, places::coverage::kDensityField);
    Caption(cr, 183, 82, "Estimated Brush Strokes", Align::Right);
    // The ground behind the estimate, which the layout describes as an overlay with the same
    // colour, 0x000011. If the two differed, the written number would show as a patch inside this
    // frame.
    RoundedRectangle(cr, 185.5, 71.5, 35, 15, 3);
    SetColor(cr, theme::kReadoutGround);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb(0x262B3A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The menu captions are split over two lines and end at a common right edge, close to the
    // menus they name.
    Label(cr, 52, 100, "Stroke", Align::Right);
    Label(cr, 52, 112, "Layering", Align::Right);
    Label(cr, 166, 100, "Paint", Align::Right);
    Label(cr, 166, 112, "Mixing", Align::Right);
    Hairline(cr, 6, 123.5, 222, 123.5);
    Label(cr, 6, 132, "Horizontal Placement Variation");
    FieldFrame(cr, places::coverage::kHorizontalField);
    Label(cr, 6, 165, "Vertical Placement Variation");
    FieldFrame(cr, places::coverage::kVerticalField);
    Well(cr, places::coverage::kIllustration);
    Caption(cr, 302.5, 190, "Stroke placement");
    // Comes after the labels and frames so that the control pictures lie on top of them.
    PlaceControls(cr, picture::kCoverageBackground, pictures);
    Outline(cr, width, height);
    return picture;
}

Picture ColorBackground(const PictureLookup& pictures)
{
    const int width = 400, height = 200;
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    PanelHeader(cr, width, "Color", "W");
    Label(cr, 6, 48, "Brush Color");
    Label(cr, 128, 48, "Background Color");
    Hairline(cr, 117.5, 42, 117.5, 86);
    // Rings around the two swatches that the panel fills.
    for (const places::Box& swatch : {places::color::kBrushSwatch, places::color::kBackgroundSwatch}) {
        // Strokes just the ring at the same distance as Well does, without filling the inside,
        // since the panel paints the swatch itself.
        RoundedRectangle(cr, swatch.left - 1.5, swatch.top - 1.5, swatch.Width() + 3, swatch.Height() + 3, 2.5);
        SetColor(cr, theme::kWellEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    Hairline(cr, 6, 94.5, 240, 94.5);
    Label(cr, 6, 104, "Hue Variation");
    Label(cr, 6, 136, "Saturation Variation");
    Label(cr, 6, 168, "Lightness Variation");
    for (const places::Box& field : places::color::kVariationFields)
        FieldFrame(cr, field);
    Well(cr, places::color::kIllustrationFrame);
    Caption(cr, 321, 190, "Stroke colors");
    PlaceControls(cr, picture::kColorBackground, pictures);
    Outline(cr, width, height);
    return picture;
}

// One function draws three panels that differ in their words and in the id that selects their
// controls.
Picture VariationBackground(Quantity quantity, const PictureLookup& pictures)
{
    const int width = 382, height = 200;
    struct Look { int id; const char* title; const char* key; const char* using_; const char* caption; };
    // The rows must stay in the order of the Quantity enumerators, because the value is used as
    // the index: Quantity::Size is 1 and picks the second row.
    static const Look looks[] = {
        {picture::kAngleBackground, "Angle", "A", "Control Brush Angle Using", "Stroke angles"},
        {picture::kSizeBackground, "Size", "S", "Control Brush Size Using", "Stroke sizes"},
        {picture::kOpacityBackground, "Opacity", "Z", "Control Brush Opacity Using", "Stroke opacity"},
    };
    const Look& look = looks[static_cast<int>(quantity)];
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    PanelHeader(cr, width, look.title, look.key);
    Label(cr, 7, 48, look.using_);
    Caption(cr, 205, 48, "Center");
    // The mode menu's closed box around the row it shows, with its chevron
    // beside it.
    const places::Box& menu = places::variation::kModeMenu;
    // Half a pixel out puts the stroke on the pixels directly around the menu, with no gap as
    // around a well, so the item picture fills the box up to its edge.
    RoundedRectangle(cr, menu.left - 0.5, menu.top - 0.5, menu.Width() + 1, menu.Height() + 1, 2.5);
    SetColor(cr, theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    GlyphChevron(cr, menu.right + 4.5, menu.top + 9, 5, Direction::Down, theme::kLabel);
    for (const places::Box& field : places::variation::kValueFields)
        FieldFrame(cr, field);
    Hairline(cr, 6, 77.5, 222, 77.5);
    Well(cr, places::variation::kIllustrationFrame);
    Caption(cr, 303, 190, look.caption);
    // The row's id finds the layout, so the same function receives the scaled sliders for size and
    // the ordinary ones for angle and opacity.
    PlaceControls(cr, look.id, pictures);
    Outline(cr, width, height);
    return picture;
}

Picture NudgePad(int pressedSegment)
{
    Picture picture(56, 56);
    cairo_t* cr = picture.Context();
    cairo_rectangle(cr, 0, 0, 56, 56);
    SetColor(cr, theme::kWindow);
    cairo_fill(cr);
    const double cx = 28, cy = 28, outer = 27, inner = 11;
    // Segments in button order 3..10 and their directions.
    const double angles[8] = {-135, -90, -45, 180, 0, 135, 90, 45};
    for (int i = 0; i < 8; ++i) {
        // Cairo's y axis points down, so positive angles turn clockwise: -90 is up, 0 right and 90
        // down. Segment 4 is index 1 and therefore points up.
        double a = angles[i] * kPi / 180;
        // Half of a 45 degree sector, less 0.045 radians. Neighbours are thus 0.09 radians apart,
        // about 2.4 pixels at the outer radius of 27.
        double half = 22.5 * kPi / 180 - 0.045;
        // Ids begin at 3, so a pressedSegment of 0 matches no index and the pad is drawn at rest.
        bool lit = pressedSegment == kFirstNudgeSegment + i;
        // Without a fresh path, cairo_arc would join the new arc to any current point with a
        // straight line.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, a - half, a + half);
        // Runs back along the inner radius, so that the two arcs and their joining sides enclose
        // the segment. The factor 0.9 narrows the inner end: at radius 11 the gap is about 1.8
        // pixels instead of 1, closer to the gap at the rim.
        cairo_arc_negative(cr, cx, cy, inner, a + half * 0.9, a - half * 0.9);
        cairo_close_path(cr);
        if (lit) {
            cairo_save(cr);
            FillVertical(cr, 0, 56, theme::kAccent, theme::kAccentDeep);
            cairo_restore(cr);
        } else {
            FillVertical(cr, 0, 56, theme::kControlLight, theme::kControl);
        }
        double mid = (outer + inner) / 2;
        // The pointer sits midway between the radii, at 19 from the centre. For index 4, at angle
        // 0, that is (47, 28).
        double px = cx + std::cos(a) * mid, py = cy + std::sin(a) * mid;
        // These indices follow the angle table; reordering the angles means changing them too.
        bool diagonal = i == 0 || i == 2 || i == 5 || i == 7;
        GlyphPointer(cr, px, py, diagonal ? 5.5 : 6.5, a, lit ? Rgb(0xFFFFFF) : theme::kTextSoft);
    }
    // The rim's stroke is centred at 27.5 and reaches 28, exactly the edge of the 56 pixel
    // picture.
    cairo_arc(cr, cx, cy, outer + 0.5, 0, 2 * kPi);
    SetColor(cr, theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The hub's stroke ends at radius 10, one pixel short of where the segments begin.
    cairo_arc(cr, cx, cy, inner - 1.5, 0, 2 * kPi);
    SetColor(cr, theme::kGroove);
    cairo_fill_preserve(cr);
    SetColor(cr, theme::kControlEdge);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 2, 0, 2 * kPi);
    SetColor(cr, theme::kLabel);
    cairo_fill(cr);
    return picture;
}

Picture CenterPointBackground(const PictureLookup& pictures)
{
    const int width = 220, height = 340;
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Body(cr, width, height, 26);
    DrawText(cr, theme::kTitle, 12, CentredBaseline(theme::kTitle, 13), "Set Center");
    Well(cr, places::centerPoint::kPicker);
    // The X and Y readouts the window writes.
    TextStyle axis{11, Weight::Bold, theme::kLabel};
    // The tops are those of the X and Y rows. The letters further down are centred at 246 and 279,
    // 11 pixels below each top, which is half the box's height.
    for (double top : {235.0, 268.0}) {
        RoundedRectangle(cr, 24.5, top + 0.5, 30, 22, 3.5);
        SetColor(cr, theme::kGroove);
        cairo_fill_preserve(cr);
        SetColor(cr, theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    DrawText(cr, axis, 11, CentredBaseline(axis, 246), "X");
    DrawText(cr, axis, 11, CentredBaseline(axis, 279), "Y");
    // The pad goes on whole and unlit, with its corner at the first nudge's corner. The buttons
    // cut from it are painted over it later and line up because they share that origin.
    Picture pad = NudgePad(0);
    const places::Corner padCorner = places::centerPoint::kNudges[0];
    cairo_set_source_surface(cr, pad.Surface(), padCorner.x, padCorner.y);
    cairo_paint(cr);
    // Frames the block of snap buttons. Its middle is 154.5 + 29.5 = 184, the x on which the "Snap
    // to" caption is centred.
    RoundedRectangle(cr, 154.5, 233.5, 59, 59, 5);
    SetColor(cr, theme::kHairline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Caption(cr, 113.5, 303, "Nudge");
    Caption(cr, 184, 303, "Snap to");
    Caption(cr, 37, 303, "Point");
    Hairline(cr, 8, 307.5, 212, 307.5);
    PlaceControls(cr, picture::kCenterPointBackground, pictures);
    Outline(cr, width, height);
    return picture;
}

Picture MainWindowBackground(const PictureLookup& pictures)
{
    const int width = 522, height = 360;
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Body(cr, width, height, 52);
    // Title band: the mark (the about button), the name and the keys.
    TextStyle wordmark{23, Weight::Bold, theme::kText, 0.2};
    DrawText(cr, wordmark, 54, 31, "Corvelle");
    TextStyle subtitle{10, Weight::Regular, theme::kLabel, 0.3};
    DrawText(cr, subtitle, 55, 44, "Painterly Rendering  \xC2\xB7  2.0");
    TextStyle keyText{9, Weight::Regular, theme::kMuted};
    // The hints are set from right to left, so the first entry ends up rightmost, and each key cap
    // stands to the left of its word.
    double x = 512;
    const char* hints[3][2] = {{"Apply", "Enter"}, {"Cancel", "Esc"}, {"Preview", "Space"}};
    for (const auto& hint : hints) {
        x -= TextWidth(keyText, hint[0]);
        DrawText(cr, keyText, x, 30, hint[0]);
        x -= 4;
        KeyCap(cr, x, 27, hint[1]);
        // Must equal the width KeyCap has just used, plus a gap of 12. For a key text 20 wide, x
        // moves by 28 + 12 = 40 before the next hint.
        x -= std::max(15.0, TextWidth({9.5, Weight::Bold}, hint[1]) + 8) + 12;
    }
    // The current brush and the style name.
    Label(cr, 77, 78, "Current", Align::Right);
    Label(cr, 77, 90, "Brush", Align::Right);
    Well(cr, places::mainWindow::kCurrentBrush);
    // The names' area reaches over the style menu's arrow box.
    const places::Box names{places::mainWindow::kNameArea.left, places::mainWindow::kNameArea.top,
                            places::mainWindow::kArrowBox.right, places::mainWindow::kNameArea.bottom};
    // One ring goes around both areas together; Well would also have filled them with the dark
    // ground.
    RoundedRectangle(cr, names.left - 1.5, names.top - 1.5, names.Width() + 3, names.Height() + 3, 4);
    SetColor(cr, theme::kWellEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, names.left, names.top, names.Width(), names.Height());
    SetColor(cr, theme::kNameArea);
    cairo_fill(cr);
    // Section headings along one line.
    Hairline(cr, 8, 106.5, 514, 106.5);
    for (const auto& heading : {std::make_pair(11, "Brushes"), std::make_pair(105, "Image"),
                                std::make_pair(260, "Preview"), std::make_pair(427, "Palettes")})
        DrawText(cr, theme::kSectionStrong, heading.first, 118.5, heading.second);
    for (int slot = 0; slot < 8; ++slot)
        Well(cr, places::mainWindow::BrushSlot(slot), 2.5);
    Well(cr, places::mainWindow::kImageWindow);
    Well(cr, places::mainWindow::kPreviewWindow);
    TextStyle toggleCaption = theme::kCaption;
    DrawText(cr, toggleCaption, 191, 285, "Whole image");
    DrawText(cr, toggleCaption, 345, 285, "Auto preview");
    // x is the centre of each name and y its baseline, so a name of another length stays centred
    // under its button.
    const struct { double x, y; const char* name; } palettes[] = {
        {447, 183, "Coverage"}, {494, 183, "Color"}, {447, 241, "Angle"}, {494, 241, "Size"}, {470, 294, "Opacity"}};
    for (const auto& p : palettes)
        DrawText(cr, TextStyle{9.5, Weight::Regular, theme::kLabel}, p.x, p.y, p.name, Align::Centre);
    // The bottom band: randomize, jitter frames and the three actions.
    Hairline(cr, 8, 300.5, 514, 300.5);
    Label(cr, 12, 317, "Randomize");
    FieldFrame(cr, places::mainWindow::kSeedField);
    Label(cr, 142, 317, "Jitter Frames");
    PlaceControls(cr, picture::kMainBackground, pictures);
    Outline(cr, width, height);
    return picture;
}

}  // namespace artwork
