/*
 * Draws small symbols as cairo paths on the caller's context, about a given centre and scaled from
 * a size. Most shapes are laid out in fractions of that size; a few are drawn on a fixed grid and
 * scaled, and these save and restore the context. A shape is built as a path, then painted by
 * Stroke, Fill or cairo directly, which clears the path for the next one, so later shapes lie over
 * earlier ones. The context must arrive with an empty path, or leftovers would be painted too.
 * Line width, cap and join may stay changed afterwards.
 */
#include "Glyphs.h"

#include "Theme.h"

#include <cmath>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

// Paints the current path as a line and clears it. Width, round caps and round joins are set on
// every call, so a line does not depend on what was drawn before. The width is in units of the
// current scale.
void Stroke(cairo_t* cr, Color color, double width)
{
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Fill(cairo_t* cr, Color color)
{
    SetColor(cr, color);
    cairo_fill(cr);
}

// Only sets the source; the gradient shows when the caller fills. The end points are read in the
// coordinates in force at this call, so any scaling has to be done first.
void AccentSource(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, theme::kAccent.red, theme::kAccent.green, theme::kAccent.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, theme::kAccentDeep.red, theme::kAccentDeep.green,
                                     theme::kAccentDeep.blue);
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the pattern, so this gives up just the one from the
    // create call.
    cairo_pattern_destroy(gradient);
}

}  // namespace

void GlyphClose(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double h = size / 2;
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_move_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx - h, cy + h);
    // The floor keeps a small cross visible: size 5 would give a width of 1 and gets 1.3, while
    // size 10 gives 2.
    Stroke(cr, color, std::max(1.3, size / 5));
}

void GlyphChevron(cairo_t* cr, double cx, double cy, double size, Direction direction, Color color)
{
    // The chevron is size across and half as deep. For size 7, h is 3.5 and q is 1.75, so it
    // measures 7 by 3.5; for left and right the two swap axes.
    double h = size / 2, q = size / 4;
    switch (direction) {
    case Direction::Down:
        cairo_move_to(cr, cx - h, cy - q);
        cairo_line_to(cr, cx, cy + q);
        cairo_line_to(cr, cx + h, cy - q);
        break;
    case Direction::Up:
        cairo_move_to(cr, cx - h, cy + q);
        cairo_line_to(cr, cx, cy - q);
        cairo_line_to(cr, cx + h, cy + q);
        break;
    case Direction::Left:
        cairo_move_to(cr, cx + q, cy - h);
        cairo_line_to(cr, cx - q, cy);
        cairo_line_to(cr, cx + q, cy + h);
        break;
    case Direction::Right:
        cairo_move_to(cr, cx - q, cy - h);
        cairo_line_to(cr, cx + q, cy);
        cairo_line_to(cr, cx - q, cy + h);
        break;
    }
    Stroke(cr, color, std::max(1.2, size / 4.5));
}

void GlyphPointer(cairo_t* cr, double cx, double cy, double size, double angle, Color color)
{
    double r = size / 2;
    for (int i = 0; i < 3; ++i) {
        double a = angle + i * 2 * kPi / 3;
        // The tip lies at the full radius in the direction of angle and the two back corners at 85
        // % of it, so the shape clearly points one way. As y grows downwards, angle 0 points right
        // and kPi / 2 down.
        double k = i == 0 ? 1.0 : 0.85;
        double x = cx + std::cos(a) * r * k, y = cy + std::sin(a) * r * k;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.2);
    // Stroking the filled shape in its own colour rounds its corners and widens it by 0.6 on every
    // side.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void GlyphPipette(cairo_t* cr, double cx, double cy, double size, Color color)
{
    // A dropper lying from the lower left (tip) to the upper right (bulb).
    double s = size / 14.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, -kPi / 4);
    // Bulb.
    RoundedRectangle(cr, 3.2, -2.6, 4.4, 5.2, 2.2);
    Fill(cr, color);
    // Collar.
    cairo_rectangle(cr, 1.6, -3.3, 1.3, 6.6);
    Fill(cr, color);
    // Glass tube to the tip.
    cairo_move_to(cr, 1.4, -1.5);
    cairo_line_to(cr, -5.2, -0.9);
    cairo_line_to(cr, -7.2, 0);
    cairo_line_to(cr, -5.2, 0.9);
    cairo_line_to(cr, 1.4, 1.5);
    cairo_close_path(cr);
    Fill(cr, color);
    cairo_restore(cr);
}

void GlyphCrosshair(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double r = size / 2;
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
    Stroke(cr, color, 1.3);
    // The arms cross the ring but stop at 0.3 of the radius, so the centre dot stands free. For
    // size 12 the ring is at 3.7 and an arm runs from 6 to 1.8.
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx - r * 0.3, cy);
    cairo_move_to(cr, cx + r * 0.3, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy - r * 0.3);
    cairo_move_to(cr, cx, cy + r * 0.3);
    cairo_line_to(cr, cx, cy + r);
    Stroke(cr, color, 1.3);
    cairo_arc(cr, cx, cy, 1.1, 0, 2 * kPi);
    Fill(cr, color);
}

void GlyphMagnifier(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double r = size * 0.3;
    double ox = cx - size * 0.08, oy = cy - size * 0.08;
    cairo_arc(cr, ox, oy, r, 0, 2 * kPi);
    Stroke(cr, color, std::max(1.3, size / 8));
    // 0.72 is a little over the cosine of 45 degrees, so the point lies on the lens's lower right
    // edge, and the extra 0.6 starts the handle outside it. At size 10 the handle runs from 1.96
    // to 4.4 right of and below the centre.
    double d = r * 0.72;
    cairo_move_to(cr, ox + d + 0.6, oy + d + 0.6);
    cairo_line_to(cr, cx + size * 0.44, cy + size * 0.44);
    Stroke(cr, color, std::max(1.8, size / 5.5));
}

void GlyphEnlarge(cairo_t* cr, double cx, double cy, double size, Color color)
{
    // A corner bracket in each quadrant, its arms along the square's sides.
    const double half = size / 2;
    const double arm = size * 0.34;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            // The signs pick a corner, and subtracting sx * arm or sy * arm then leads inwards
            // from it. Size 13 gives arms of 4.42, with 4.16 left open between them on a side.
            const double x = cx + sx * half, y = cy + sy * half;
            cairo_move_to(cr, x - sx * arm, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y - sy * arm);
        }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, color, std::max(1.6, size / 7));
}

void GlyphBrush(cairo_t* cr, double cx, double cy, double size, Color color)
{
    // A round brush held at 45 degrees: the handle up right, the tip down left.
    double s = size / 14.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, -kPi / 4);
    cairo_move_to(cr, 0.6, -0.9);
    cairo_line_to(cr, 7.4, -1.3);
    // Rounds the end of the handle with a half circle from its upper to its lower edge. Its start
    // is where the line before ends, so cairo adds no extra corner.
    cairo_arc(cr, 7.4, 0, 1.3, -kPi / 2, kPi / 2);
    cairo_line_to(cr, 0.6, 0.9);
    cairo_close_path(cr);
    Fill(cr, color);
    cairo_rectangle(cr, -1.4, -1.6, 1.6, 3.2);
    Fill(cr, color);
    cairo_move_to(cr, -1.8, -1.7);
    cairo_curve_to(cr, -4.5, -1.9, -6.5, -0.6, -7.6, 0);
    cairo_curve_to(cr, -6.5, 0.6, -4.5, 1.9, -1.8, 1.7);
    cairo_close_path(cr);
    Fill(cr, color);
    cairo_restore(cr);
}

void GlyphDie(cairo_t* cr, double cx, double cy, double size, Color body, Color pips)
{
    double h = size / 2;
    RoundedRectangle(cr, cx - h, cy - h, size, size, size * 0.22);
    Fill(cr, body);
    double p = size * 0.27, r = size * 0.085;
    // Offsets from the centre for a five. At size 10 the outer pips sit 2.7 out on both axes, with
    // a radius of 0.85.
    const double spots[5][2] = {{-p, -p}, {p, -p}, {0, 0}, {-p, p}, {p, p}};
    for (const auto& spot : spots) {
        cairo_arc(cr, cx + spot[0], cy + spot[1], r, 0, 2 * kPi);
        Fill(cr, pips);
    }
}

void GlyphEye(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double h = size / 2;
    cairo_move_to(cr, cx - h, cy);
    cairo_curve_to(cr, cx - h * 0.45, cy - h * 0.75, cx + h * 0.45, cy - h * 0.75, cx + h, cy);
    cairo_curve_to(cr, cx + h * 0.45, cy + h * 0.75, cx - h * 0.45, cy + h * 0.75, cx - h, cy);
    cairo_close_path(cr);
    Stroke(cr, color, 1.3);
    cairo_arc(cr, cx, cy, h * 0.32, 0, 2 * kPi);
    Fill(cr, color);
}

void GlyphDisk(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double h = size / 2;
    cairo_move_to(cr, cx - h, cy - h + 1.5);
    // Three corners are rounded with a fixed radius of 1.5, so the size has to be over 3 for them
    // to fit; the upper right one is cut at a slant.
    cairo_arc(cr, cx - h + 1.5, cy - h + 1.5, 1.5, kPi, 1.5 * kPi);
    cairo_line_to(cr, cx + h * 0.45, cy - h);
    cairo_line_to(cr, cx + h, cy - h * 0.45);
    cairo_line_to(cr, cx + h, cy + h - 1.5);
    cairo_arc(cr, cx + h - 1.5, cy + h - 1.5, 1.5, 0, 0.5 * kPi);
    cairo_line_to(cr, cx - h + 1.5, cy + h);
    cairo_arc(cr, cx - h + 1.5, cy + h - 1.5, 1.5, 0.5 * kPi, kPi);
    cairo_close_path(cr);
    Fill(cr, color);
    // The shutter and the label are painted over the body in kControl, not cut out, so they look
    // like openings only on a face of that colour.
    cairo_rectangle(cr, cx - h * 0.5, cy - h, h * 0.85, h * 0.62);
    Fill(cr, theme::kControl);
    cairo_rectangle(cr, cx - h * 0.55, cy + h * 0.15, h * 1.1, h * 0.85);
    Fill(cr, theme::kControl);
}

void GlyphTrash(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double h = size / 2;
    cairo_move_to(cr, cx - h, cy - h * 0.55);
    cairo_line_to(cr, cx + h, cy - h * 0.55);
    Stroke(cr, color, 1.4);
    cairo_move_to(cr, cx - h * 0.3, cy - h * 0.6);
    cairo_line_to(cr, cx - h * 0.25, cy - h);
    cairo_line_to(cr, cx + h * 0.25, cy - h);
    cairo_line_to(cr, cx + h * 0.3, cy - h * 0.6);
    Stroke(cr, color, 1.2);
    // The can starts a quarter of h below the lid's line. At size 10 that is 1.25, of which the
    // lid's thickness leaves 0.55 as a visible gap.
    cairo_move_to(cr, cx - h * 0.72, cy - h * 0.3);
    cairo_line_to(cr, cx - h * 0.58, cy + h);
    cairo_line_to(cr, cx + h * 0.58, cy + h);
    cairo_line_to(cr, cx + h * 0.72, cy - h * 0.3);
    cairo_close_path(cr);
    Fill(cr, color);
}

void GlyphCoverage(cairo_t* cr, double cx, double cy, double size, Color color)
{
    const double offsets[9][2] = {{-0.34, -0.3}, {0.02, -0.36}, {0.36, -0.28}, {-0.3, 0.04}, {0.05, 0.0},
                                  {0.34, 0.08}, {-0.36, 0.36}, {0.0, 0.32}, {0.32, 0.38}};
    // The offsets stray a little from a regular grid, so the dabs look scattered. Index 4, the
    // middle one, stands out by colour and size: a radius of 2.42 against 1.87 at size 22.
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, cx + offsets[i][0] * size, cy + offsets[i][1] * size, size * (i == 4 ? 0.11 : 0.085), 0,
                  2 * kPi);
        Fill(cr, i == 4 ? theme::kAccent : color);
    }
}

void GlyphColorWheel(cairo_t* cr, double cx, double cy, double size)
{
    double outer = size / 2, inner = size * 0.2;
    const int segments = 36;
    for (int i = 0; i < segments; ++i) {
        // Segments begin at the top and step by 10 degrees. The end goes half a degree too far, so
        // that neighbours overlap and no background shows through the antialiased joint.
        double a0 = i * 2 * kPi / segments - kPi / 2, a1 = (i + 1.05) * 2 * kPi / segments - kPi / 2;
        // Hue runs from 0 to just under 6; its whole part picks the sector and its fraction f
        // fades one channel. For i = 9 it is 1.5: sector 1, red 0.5, green 1, blue 0, which soft
        // turns into 0.58, 0.94 and 0.22.
        double hue = i / static_cast<double>(segments) * 6;
        int sector = static_cast<int>(hue) % 6;
        double f = hue - std::floor(hue);
        double r = 0, g = 0, b = 0;
        switch (sector) {
        case 0: r = 1, g = f, b = 0; break;
        case 1: r = 1 - f, g = 1, b = 0; break;
        case 2: r = 0, g = 1, b = f; break;
        case 3: r = 0, g = 1 - f, b = 1; break;
        case 4: r = f, g = 0, b = 1; break;
        default: r = 1, g = 0, b = 1 - f; break;
        }
        // Soften towards the house palette.
        auto soft = [](double c) { return 0.22 + 0.72 * c; };
        cairo_arc(cr, cx, cy, outer, a0, a1);
        cairo_arc_negative(cr, cx, cy, inner, a1, a0);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, soft(r), soft(g), soft(b));
        cairo_fill(cr);
    }
}

void GlyphAngle(cairo_t* cr, double cx, double cy, double size, Color color, Color accent)
{
    double r = size / 2;
    double ox = cx - r * 0.75, oy = cy + r * 0.6;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, cx + r, oy);
    Stroke(cr, color, 1.6);
    // About 56 degrees, negative to go upwards. The arc below runs from a to 0 because cairo_arc
    // goes towards greater angles; with the ends swapped it would take the long way round.
    double a = -kPi / 3.2;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + std::cos(a) * size * 0.95, oy + std::sin(a) * size * 0.95);
    Stroke(cr, color, 1.6);
    cairo_arc(cr, ox, oy, size * 0.48, a, 0);
    Stroke(cr, accent, 1.8);
}

void GlyphSize(cairo_t* cr, double cx, double cy, double size, Color color)
{
    // Three dabs growing from small to large, standing on one line.
    double base = cy + size * 0.3;
    const double radii[3] = {0.1, 0.17, 0.26};
    const double xs[3] = {-0.36, -0.1, 0.24};
    for (int i = 0; i < 3; ++i) {
        double r = radii[i] * size;
        // Lifting the centre by r makes all three circles touch the same base line.
        cairo_arc(cr, cx + xs[i] * size, base - r, r, 0, 2 * kPi);
        Fill(cr, i == 2 ? theme::kAccent : Color{color.red, color.green, color.blue, 0.55 + 0.25 * i});
    }
    cairo_move_to(cr, cx - size * 0.5, base + 1.5);
    cairo_line_to(cr, cx + size * 0.5, base + 1.5);
    Stroke(cr, color, 1.2);
}

void GlyphOpacity(cairo_t* cr, double cx, double cy, double size, Color color)
{
    double r = size * 0.3;
    cairo_arc(cr, cx - r * 0.55, cy, r, 0, 2 * kPi);
    Fill(cr, Color{color.red, color.green, color.blue, 0.35});
    cairo_arc(cr, cx + r * 0.55, cy, r, 0, 2 * kPi);
    Fill(cr, Color{theme::kAccent.red, theme::kAccent.green, theme::kAccent.blue, 0.85});
    // The left outline is drawn last so that its edge stays visible over the accent disc. Centres
    // 1.1 r apart make the discs overlap by 0.9 r.
    cairo_arc(cr, cx - r * 0.55, cy, r, 0, 2 * kPi);
    Stroke(cr, color, 1.3);
}

// The mode number is the row's index in the mode menu. Number 7, lightness, has no case of its own
// and lands in default, as would any number outside 0 to 8.
void GlyphMode(cairo_t* cr, int mode, double cx, double cy, double size, Color color)
{
    double h = size / 2;
    switch (mode) {
    case 0:  // constant: one level
        cairo_move_to(cr, cx - h, cy);
        cairo_line_to(cr, cx + h, cy);
        Stroke(cr, color, 1.8);
        break;
    case 1: {  // random: scattered dots
        const double dots[5][2] = {{-0.7, -0.5}, {0.1, -0.8}, {0.75, -0.2}, {-0.3, 0.55}, {0.55, 0.7}};
        for (const auto& dot : dots) {
            cairo_arc(cr, cx + dot[0] * h, cy + dot[1] * h, 1.25, 0, 2 * kPi);
            Fill(cr, color);
        }
        break;
    }
    case 2:  // radial: rings about a centre
        cairo_arc(cr, cx, cy, h, 0, 2 * kPi);
        Stroke(cr, color, 1.1);
        cairo_arc(cr, cx, cy, h * 0.5, 0, 2 * kPi);
        Stroke(cr, color, 1.1);
        cairo_arc(cr, cx, cy, 1.2, 0, 2 * kPi);
        Fill(cr, color);
        break;
    case 3: {  // horizontal: a ramp left to right
        cairo_rectangle(cr, cx - h, cy - h * 0.6, size, h * 1.2);
        // The gradient spans exactly the rectangle's width. Starting at alpha 0.1 instead of 0
        // keeps the left end faintly visible.
        cairo_pattern_t* ramp = cairo_pattern_create_linear(cx - h, 0, cx + h, 0);
        cairo_pattern_add_color_stop_rgba(ramp, 0, color.red, color.green, color.blue, 0.1);
        cairo_pattern_add_color_stop_rgba(ramp, 1, color.red, color.green, color.blue, 1);
        cairo_set_source(cr, ramp);
        cairo_fill(cr);
        cairo_pattern_destroy(ramp);
        break;
    }
    case 4: {  // vertical: a ramp top to bottom
        cairo_rectangle(cr, cx - h * 0.6, cy - h, h * 1.2, size);
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, cy - h, 0, cy + h);
        cairo_pattern_add_color_stop_rgba(ramp, 0, color.red, color.green, color.blue, 0.1);
        cairo_pattern_add_color_stop_rgba(ramp, 1, color.red, color.green, color.blue, 1);
        cairo_set_source(cr, ramp);
        cairo_fill(cr);
        cairo_pattern_destroy(ramp);
        break;
    }
    case 5:  // hue: a small wheel
        GlyphColorWheel(cr, cx, cy, size);
        break;
    case 6: {  // saturation: grey to full colour
        cairo_arc(cr, cx, cy, h, 0, 2 * kPi);
        cairo_pattern_t* ramp = cairo_pattern_create_linear(cx - h, 0, cx + h, 0);
        cairo_pattern_add_color_stop_rgb(ramp, 0, 0.55, 0.55, 0.57);
        cairo_pattern_add_color_stop_rgb(ramp, 1, theme::kAccent.red, theme::kAccent.green, theme::kAccent.blue);
        cairo_set_source(cr, ramp);
        cairo_fill(cr);
        cairo_pattern_destroy(ramp);
        break;
    }
    case 8: {  // image edges: a contour with short strokes laid along it
        // A quarter circle about the lower left corner. At size 10 its radius is 8, and the short
        // strokes lie 3 inside and 3 outside it, at 5 and 11.
        cairo_arc(cr, cx - h, cy + h, size * 0.8, -0.5 * kPi, 0);
        Stroke(cr, Mix(color, theme::kControl, 0.55), 1.0);
        for (double degrees : {-75.0, -45.0, -15.0}) {
            const double a = degrees * kPi / 180.0;
            for (double radius : {size * 0.5, size * 1.1}) {
                const double px = cx - h + std::cos(a) * radius, py = cy + h + std::sin(a) * radius;
                // The direction of the circle at angle a, 1.9 long, applied on both sides of the
                // point for a stroke 3.8 long. At -45 degrees it is (1.34, 1.34), sloping down to
                // the right as the contour does there.
                const double tx = -std::sin(a) * 1.9, ty = std::cos(a) * 1.9;
                cairo_move_to(cr, px - tx, py - ty);
                cairo_line_to(cr, px + tx, py + ty);
            }
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Stroke(cr, color, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    }
    default:  // lightness: half dark, half light
        // cairo_fill closes the half circle with a straight line, which becomes the vertical
        // middle. The outline comes after both halves, so it lies over their edges.
        cairo_arc(cr, cx, cy, h, 0.5 * kPi, 1.5 * kPi);
        Fill(cr, Rgb(0x15161A));
        cairo_arc(cr, cx, cy, h, -0.5 * kPi, 0.5 * kPi);
        Fill(cr, Rgb(0xF4F4F2));
        cairo_arc(cr, cx, cy, h, 0, 2 * kPi);
        Stroke(cr, color, 1.0);
        break;
    }
}

void GlyphMark(cairo_t* cr, double cx, double cy, double size)
{
    double r = size / 2;
    // A dark disc with a fine ring.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.20, 0.21, 0.24);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.11, 0.12, 0.14);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * kPi);
    Stroke(cr, Rgb(0x4A4F58), 1);
    // One sweep of paint, thick in the middle and tapering to both ends.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here the disc's radius is 20 units, so the strokes keep their proportions: at size 38 a
    // unit is 0.95 pixels. The sweep's upper end, (14, -9), is about 16.6 units out and so stays
    // inside the ring.
    cairo_scale(cr, r / 20, r / 20);
    cairo_move_to(cr, -13, 9);
    cairo_curve_to(cr, -10, -6, 4, -15, 14, -9);
    cairo_curve_to(cr, 7, -9, -3, -3, -6, 8);
    cairo_curve_to(cr, -8, 12, -11, 12, -13, 9);
    cairo_close_path(cr);
    // Called after the scaling, so the gradient follows the sweep from its lower left end to its
    // upper right one.
    AccentSource(cr, -13, 9, 14, -9);
    cairo_fill(cr);
    // A second, smaller stroke crossing the first.
    cairo_move_to(cr, -2, 13);
    cairo_curve_to(cr, 3, 4, 9, 0, 14, 1);
    cairo_curve_to(cr, 10, 3, 5, 8, 1, 14);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artwork
