/*
 * Paints the faces of buttons, switches, toggles, radio choices, sliders, menu tiles and list rows
 * into in-memory pictures with cairo. A face function creates a Picture, draws through that
 * picture's single context and returns the picture by value. Layers go from back to front, usually
 * ground, body, outline, then symbol and label. Path, source colour and line width stay in the
 * context between steps: a plain fill or stroke uses up the path, while a preserving fill keeps it
 * for the outline. SliderThumb builds on SliderTrack, and ScaledSliderThumb finishes with a
 * colour-key pass instead of starting from a ground.
 */
#include "ControlArt.h"

#include "Glyphs.h"
#include "Theme.h"

#include <cmath>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

// Must run before a shape is begun: the rectangle joins whatever path is pending, and the fill
// then clears that path.
void Ground(cairo_t* cr, int width, int height, Color ground)
{
    cairo_rectangle(cr, 0, 0, width, height);
    SetColor(cr, ground);
    cairo_fill(cr);
}

// Fills the current path and consumes it, so a caller that also wants an outline has to build the
// shape again. A dim below 1 moves both ends of the gradient towards the window colour; 0.3 would
// give 70 % window.
void Accent(cairo_t* cr, double y0, double y1, double dim = 1.0)
{
    Color top = Mix(theme::kAccent, theme::kWindow, 1 - dim);
    Color bottom = Mix(theme::kAccentDeep, theme::kWindow, 1 - dim);
    FillVertical(cr, y0, y1, top, bottom);
}

}  // namespace

// The symbol and label are laid out as one group centred in the width. An empty glyph or an empty
// label drops out of the layout together with the gap.
Picture ButtonFace(int width, int height, Emphasis emphasis, Press press, Color ground, const std::string& label,
                   const GlyphPainter& glyph)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, ground);
    bool down = press == Press::Down;
    // Buttons lower than about 18 pixels get a smaller corner: a height of 13 gives 5, a height of
    // 26 stays at 7.
    double radius = std::min(7.0, height / 2.6);
    // The half-pixel inset puts the edges on pixel centres, so a stroke one pixel wide fills whole
    // pixels instead of smearing over two.
    RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, radius);
    Color ink = theme::kText;
    if (emphasis == Emphasis::Primary) {
        cairo_save(cr);
        if (down) {
            FillVertical(cr, 0, height, Mix(theme::kAccentDeep, Rgb(0), 0.18), Mix(theme::kAccent, Rgb(0), 0.2));
        } else {
            Accent(cr, 0, height);
        }
        cairo_restore(cr);
        ink = Rgb(0xFFFFFF);
        // A fine light edge along the top.
        RoundedRectangle(cr, 1, 1, width - 2, height - 2, radius - 0.5);
        cairo_set_source_rgba(cr, 1, 1, 1, down ? 0.05 : 0.22);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    } else if (emphasis == Emphasis::Normal) {
        if (down)
            FillVertical(cr, 0, height, theme::kControlPressed, theme::kControl);
        else
            FillVertical(cr, 0, height, theme::kControlLight, theme::kControl);
        // FillVertical has consumed the path, so the same outline is built again for the stroke.
        RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, radius);
        SetColor(cr, down ? theme::kAccent : theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The raised look: a faint line in the pixel row just below the top edge, kept between the
        // rounded corners. A pressed button goes without it.
        if (!down) {
            cairo_move_to(cr, radius, 1.5);
            cairo_line_to(cr, width - radius, 1.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
            cairo_stroke(cr);
        }
        if (down)
            ink = theme::kAccent;
    } else {
        // Filling with the ground colour leaves only the frame visible while the button is up.
        SetColor(cr, down ? theme::kControlPressed : ground);
        cairo_fill_preserve(cr);
        SetColor(cr, down ? theme::kAccent : theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        ink = down ? theme::kAccent : theme::kTextSoft;
    }
    // A pressed button moves its symbol and label down by one pixel; the frame stays where it is.
    double shift = down ? 1 : 0;
    TextStyle style = height >= 26 ? theme::kButton : theme::kSmallButton;
    style.color = ink;
    // The symbol takes 62 % of the height up to 16 pixels, so a height of 20 gives 12.4 and 26
    // reaches the limit.
    double glyphWidth = glyph ? std::min(16.0, height * 0.62) : 0;
    double gap = glyph && !label.empty() ? 6 : 0;
    // Ten pixels are kept free at the sides. With width 100, height 26 and a symbol, the label may
    // take 100 - 10 - 16 - 6 = 68. The text must be measured after this step, since fitting can
    // change its size.
    style = Fitted(style, label, width - 10 - glyphWidth - gap);
    double textWidth = label.empty() ? 0 : TextWidth(style, label);
    // Continuing that example with a label 40 wide: start is (100 - 40 - 16 - 6) / 2 = 19, the
    // symbol is centred at 27 and the label begins at 41, leaving 19 free on the right as well.
    double start = (width - textWidth - glyphWidth - gap) / 2;
    if (glyph)
        glyph(cr, start + glyphWidth / 2, height / 2.0 + shift, ink);
    if (!label.empty())
        DrawText(cr, style, start + glyphWidth + gap, CentredBaseline(style, height / 2.0) + shift, label);
    return picture;
}

Picture CloseBox(Press press)
{
    const int size = 14;
    Picture picture(size, size);
    cairo_t* cr = picture.Context();
    Ground(cr, size, size, theme::kHeader);
    bool down = press == Press::Down;
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 0.5, 0, 2 * kPi);
    // Accent uses up the circle, so the pressed box has no outline; the other branch preserves the
    // path to stroke its edge.
    if (down) {
        Accent(cr, 0, size);
    } else {
        SetColor(cr, theme::kControl);
        cairo_fill_preserve(cr);
        SetColor(cr, theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    GlyphClose(cr, size / 2.0, size / 2.0, 5.2, down ? Rgb(0xFFFFFF) : theme::kTextSoft);
    return picture;
}

Picture SwitchFace(int width, int height, bool on, Color ground)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, ground);
    // Half the height of the inset shape, the largest radius that fits, which turns the ends into
    // half circles.
    double r = height / 2.0 - 0.5;
    RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, r);
    if (on) {
        cairo_save(cr);
        Accent(cr, 0, height);
        cairo_restore(cr);
    } else {
        SetColor(cr, theme::kGroove);
        cairo_fill_preserve(cr);
        SetColor(cr, theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The knob stays two pixels inside the pill. For width 36 and height 20, r is 9.5 and the knob
    // radius 7.5, so its centre lies at x = 10 when off and x = 26 when on.
    double knob = r - 2;
    double cx = on ? width - 2.5 - knob : 2.5 + knob;
    cairo_arc(cr, cx, height / 2.0, knob, 0, 2 * kPi);
    SetColor(cr, on ? Rgb(0xFFFFFF) : Rgb(0x8D939C));
    cairo_fill(cr);
    return picture;
}

// The glyph is called without a test, so the caller must supply one; an empty std::function would
// throw.
Picture SymbolToggle(int size, bool on, Color ground, const GlyphPainter& glyph)
{
    Picture picture(size, size);
    cairo_t* cr = picture.Context();
    Ground(cr, size, size, ground);
    RoundedRectangle(cr, 0.5, 0.5, size - 1, size - 1, 3.5);
    // The lit tile is only 22 % accent, which keeps the symbol, drawn in full accent, readable on
    // it.
    SetColor(cr, on ? Mix(theme::kAccent, theme::kWindow, 0.78) : theme::kControl);
    cairo_fill_preserve(cr);
    SetColor(cr, on ? theme::kAccent : theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    glyph(cr, size / 2.0, size / 2.0, on ? theme::kAccent : theme::kTextSoft);
    return picture;
}

Picture RadioFace(int width, int height, const std::string& label, bool on, Press press)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, theme::kWindow);
    bool down = press == Press::Down;
    double cx = 6.5, cy = height / 2.0, r = 5.5;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColor(cr, down ? theme::kControlPressed : theme::kGroove);
    cairo_fill_preserve(cr);
    // The condition groups as (on || down), so pressing lights the ring even before the choice is
    // on.
    SetColor(cr, on || down ? theme::kAccent : theme::kControlEdge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (on) {
        cairo_arc(cr, cx, cy, 2.8, 0, 2 * kPi);
        SetColor(cr, down ? Mix(theme::kAccent, Rgb(0xFFFFFF), 0.4) : theme::kAccent);
        cairo_fill(cr);
    }
    // The label starts at x = 16, clear of the ring, and one pixel stays free at the right edge.
    TextStyle style = Fitted({10.5, Weight::Regular, on ? theme::kText : theme::kTextSoft}, label, width - 17);
    DrawText(cr, style, 16, CentredBaseline(style, cy), label);
    return picture;
}

Picture SliderTrack(int width, int height, Enabled enabled)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, theme::kWindow);
    bool on = enabled == Enabled::Yes;
    double y = height / 2.0;
    double left = 13, right = width - 13;
    RoundedRectangle(cr, left, y - 2, right - left, 4, 2);
    SetColor(cr, theme::kGroove);
    cairo_fill_preserve(cr);
    SetColor(cr, on ? Rgb(0x34373E) : Rgb(0x2A2C31));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Quiet ticks at the quarters of the travel.
    for (int i = 0; i <= 4; ++i) {
        // The ticks span a shorter stretch than the groove, 15.5 pixels in from each end. For
        // width 200 the groove runs from 13 to 187 and the ticks from 28.5 to 171.5. Rounding and
        // adding a half centres each tick on a pixel column, so the first lands at 29.5.
        double x = std::round(left + 15.5 + (right - left - 31) * i / 4.0) + 0.5;
        cairo_move_to(cr, x, y + 4);
        // The ticks at both ends and the middle are a pixel longer than those at the odd quarters.
        cairo_line_to(cr, x, y + (i % 2 ? 5.5 : 6.5));
    }
    SetColor(cr, on ? Rgb(0x4A4E57) : Rgb(0x33363C));
    cairo_stroke(cr);
    return picture;
}

Picture ScaledSliderTrack(int width, int height, Enabled enabled)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, theme::kWindow);
    bool on = enabled == Enabled::Yes;
    // The thumb's needle runs from 22 to width - 22; the curve shows how the
    // value climbs: a tenth of the range over the first 72 % of the travel.
    double left = 20, right = width - 20, bottom = height - 1.5, top = 2.0;
    // Maps travel t in 0..1 to a height. Both pieces meet at v = 0.1 where t = 0.72, so the curve
    // has no jump. The exponent below 1 lifts small values: 0.1 becomes about 0.28, which keeps
    // the long shallow part visible.
    auto curveY = [&](double t) {
        double v = t < 0.72 ? 0.1 * t / 0.72 : 0.1 + (t - 0.72) / 0.28 * 0.9;
        double eased = std::pow(v, 0.55);
        return bottom - (bottom - top) * eased;
    };
    cairo_move_to(cr, left, bottom);
    for (int i = 0; i <= 64; ++i) {
        double t = i / 64.0;
        cairo_line_to(cr, left + (right - left) * t, curveY(t));
    }
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(left, 0, right, 0);
    Color a = on ? Mix(theme::kAccent, theme::kWindow, 0.8) : Rgb(0x26282D);
    Color b = on ? Mix(theme::kAccentDeep, theme::kWindow, 0.45) : Rgb(0x303237);
    cairo_pattern_add_color_stop_rgb(fill, 0, a.red, a.green, a.blue);
    cairo_pattern_add_color_stop_rgb(fill, 1, b.red, b.green, b.blue);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(fill);
    // The curve is traced a second time as an open line; stroking the closed area would also
    // outline its sides and base.
    for (int i = 0; i <= 64; ++i) {
        double t = i / 64.0;
        if (i == 0)
            cairo_move_to(cr, left + (right - left) * t, curveY(t));
        else
            cairo_line_to(cr, left + (right - left) * t, curveY(t));
    }
    SetColor(cr, on ? theme::kAccent : Rgb(0x4A4D55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, left - 6, bottom + 0.5);
    cairo_line_to(cr, right + 6, bottom + 0.5);
    SetColor(cr, on ? Rgb(0x3C4048) : Rgb(0x2E3035));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return picture;
}

Picture SliderThumb(int width, int height, Enabled enabled)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    // The thumb is drawn over the track, so it carries the track's groove at
    // its sides.
    Picture track = SliderTrack(64, height, enabled);
    // Shows the track from its column 24 onwards, past the rounded left end of the groove, which
    // starts at 13. The copied ground also serves as this picture's ground. Only 40 columns remain
    // to the right of that offset, so a wider thumb would have nothing behind its right part.
    cairo_set_source_surface(cr, track.Surface(), -24, 0);
    cairo_paint(cr);
    bool on = enabled == Enabled::Yes;
    RoundedRectangle(cr, 1.5, 0.5, width - 3, height - 1, 4);
    if (on)
        FillVertical(cr, 0, height, Rgb(0xF4F5F7), Rgb(0xC9CDD3));
    else
        FillVertical(cr, 0, height, Rgb(0x4A4D54), Rgb(0x3C3F45));
    RoundedRectangle(cr, 1.5, 0.5, width - 3, height - 1, 4);
    SetColor(cr, on ? Rgb(0x0B0C0E) : Rgb(0x222428));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A grip of two fine lines.
    for (int i = -1; i <= 1; i += 2) {
        double x = width / 2.0 + i * 1.5;
        cairo_move_to(cr, x, height / 2.0 - 2.5);
        cairo_line_to(cr, x, height / 2.0 + 2.5);
    }
    SetColor(cr, on ? Rgb(0x8C929B) : Rgb(0x2C2E33));
    cairo_stroke(cr);
    return picture;
}

Picture ScaledSliderThumb(int width, int height, Enabled enabled)
{
    // No ground is painted here: the surface starts transparent, and Key needs that transparency
    // to tell the shape from its surroundings.
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    bool on = enabled == Enabled::Yes;
    Color ink = on ? Rgb(0xF4F5F7) : Rgb(0x6A6E76);
    double cx = width / 2.0;
    cairo_rectangle(cr, cx - 1, 1, 2, height - 6);
    SetColor(cr, ink);
    cairo_fill(cr);
    // A knob at the foot of the needle, pointing up at the curve.
    cairo_move_to(cr, cx, height - 9.5);
    cairo_line_to(cr, width - 0.8, height - 3.5);
    cairo_line_to(cr, width - 0.8, height - 0.5);
    cairo_line_to(cr, 0.8, height - 0.5);
    cairo_line_to(cr, 0.8, height - 3.5);
    cairo_close_path(cr);
    SetColor(cr, ink);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb(0x0B0C0E));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Has to come last. It blends the soft edges with the window colour and turns pixels less than
    // half covered into pure white.
    picture.Key(theme::kWindow, Rgb(0xFFFFFF));
    return picture;
}

Picture SliderArrow(int width, int height, bool increment, Press press)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, theme::kWindow);
    bool down = press == Press::Down;
    if (down) {
        RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, 3);
        SetColor(cr, theme::kControlPressed);
        cairo_fill_preserve(cr);
        SetColor(cr, theme::kAccent);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The half-pixel shift moves the chevron in the direction it points.
    GlyphChevron(cr, width / 2.0 + (increment ? 0.5 : -0.5), height / 2.0, 7, increment ? Direction::Right : Direction::Left,
                 down ? theme::kAccent : theme::kTextSoft);
    return picture;
}

Picture MenuItemFace(int width, int height, const std::string& label)
{
    // A small square-ish tile: the word, and the chevron under it.
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    Ground(cr, width, height, theme::kWindow);
    RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, 4);
    FillVertical(cr, 0, height, theme::kControlLight, theme::kControl);
    RoundedRectangle(cr, 0.5, 0.5, width - 1, height - 1, 4);
    SetColor(cr, theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle style = Fitted({10, Weight::Regular, theme::kText}, label, width - 6);
    // The word sits three pixels above the middle to make room for the chevron at the foot.
    DrawText(cr, style, width / 2.0, CentredBaseline(style, height / 2.0 - 3), label, Align::Centre);
    GlyphChevron(cr, width / 2.0, height - 6, 5, Direction::Down, theme::kLabel);
    return picture;
}

// Needs a callable glyph, as it is invoked without a test.
Picture ListRowFace(int width, int height, const std::string& label, const GlyphPainter& glyph)
{
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    cairo_rectangle(cr, 0, 0, width, height);
    SetColor(cr, theme::kControl);
    cairo_fill(cr);
    // A separator under the row, so that stacked rows read as one list.
    cairo_rectangle(cr, 0, height - 1, width, 1);
    SetColor(cr, theme::kHairline);
    cairo_fill(cr);
    // Symbol and label are centred on height - 1, the part of the row above the separator.
    glyph(cr, 11, (height - 1) / 2.0, theme::kAccent);
    // The label runs from x = 22 to six pixels before the right edge.
    TextStyle style = Fitted({10, Weight::Regular, theme::kText}, label, width - 28);
    DrawText(cr, style, 22, CentredBaseline(style, (height - 1) / 2.0), label);
    return picture;
}

}  // namespace artwork
