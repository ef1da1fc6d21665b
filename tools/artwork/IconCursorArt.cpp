// The two dialog icons and the five cursors.
#include "EditorArt.h"
#include "Glyphs.h"
#include "Theme.h"

#include "resources/DialogIds.h"
#include "resources/PictureIds.h"

#include <cmath>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

// Fills the current path white with a black outline, as system cursors are.
void CursorInk(cairo_t* cr, double outline = 1.5)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The stroke is centred on the path, so it is twice as wide as the wanted outline: the white
    // fill covers its inner half and leaves `outline` pixels of black outside. The path is
    // preserved because a plain stroke would clear it before the fill.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// Appends a bar with round ends of radius r to the path without painting it. The two half circles
// face away from each other along the line from (x0, y0) to (x1, y1), and cairo joins them with
// the straight sides. For (13.5, 14) to (13.5, 10) the angle is -pi/2, so the first arc runs from
// -pi to 0 over the top.
void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r)
{
    double a = std::atan2(y1 - y0, x1 - x0);
    // Without a new sub-path, cairo would draw a line from the previous finger to this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r, a - kPi / 2, a + kPi / 2);
    cairo_arc(cr, x0, y0, r, a + kPi / 2, a + 3 * kPi / 2);
    cairo_close_path(cr);
}

// A hand seen from the back, palm centred on (15, 16); open spreads the fingers.
Picture Hand(bool open)
{
    Picture picture(32, 32);
    cairo_t* cr = picture.Context();
    // The hand goes into a group first because only its coverage is wanted: the same shape then
    // serves as a mask for both the black outline and the white body.
    cairo_push_group(cr);
    if (open) {
        Capsule(cr, 9.5, 16, 8.5, 7.5, 2.1);
        Capsule(cr, 13.5, 14, 13.2, 4.5, 2.1);
        Capsule(cr, 17.5, 14, 17.8, 5.5, 2.1);
        Capsule(cr, 21.2, 16, 22.5, 9, 2.0);
        Capsule(cr, 9, 21, 4.5, 15.5, 2.2);
    } else {
        Capsule(cr, 9.5, 15, 9.5, 11, 2.1);
        Capsule(cr, 13.5, 14, 13.5, 10, 2.1);
        Capsule(cr, 17.5, 14, 17.5, 10, 2.1);
        Capsule(cr, 21, 15, 21, 12, 2.0);
        Capsule(cr, 9, 20, 7.2, 17.2, 2.1);
    }
    RoundedRectangle(cr, 7.5, 12.5, 15.5, 13.5, 5);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // Outline: the shape grown by a pixel in black, then the shape in white.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The translation moves the mask by 1.2 pixels; save and restore keep the nine offsets
            // from adding up.
            cairo_save(cr);
            cairo_translate(cr, dx * 1.2, dy * 1.2);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    // Creases between the fingers.
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_set_line_width(cr, 0.9);
    // Each x lies about midway between two fingers, such as 11.5 between those at 9.5 and 13.5, so
    // moving a finger means moving its crease.
    for (double x : {11.5, 15.5, 19.4}) {
        cairo_move_to(cr, x, open ? 13.5 : 11.5);
        cairo_line_to(cr, x, open ? 17 : 15);
    }
    cairo_stroke(cr);
    return picture;
}

Picture Eyedropper()
{
    Picture picture(32, 32);
    cairo_t* cr = picture.Context();
    cairo_save(cr);
    // These apply to the points in reverse order: turn by -45 degrees, double, then move. The tip
    // at (-7.1, 0) becomes about (-5, 5), then (-10, 10), and lands near (5.5, 26.5), which is why
    // DrawCursors gives this picture the hot spot (5, 26).
    cairo_translate(cr, 15.5, 16.5);
    cairo_scale(cr, 2.0, 2.0);
    cairo_rotate(cr, -kPi / 4);
    // The dropper's outline path, tip at the left (lower left after turning).
    cairo_move_to(cr, 1.4, -1.6);
    cairo_line_to(cr, 1.6, -3.4);
    cairo_line_to(cr, 3.0, -3.4);
    cairo_line_to(cr, 3.2, -2.6);
    cairo_arc(cr, 5.4, 0, 2.6, -kPi / 2 - 0.3, kPi / 2 + 0.3);
    cairo_line_to(cr, 3.0, 3.4);
    cairo_line_to(cr, 1.6, 3.4);
    cairo_line_to(cr, 1.4, 1.6);
    cairo_line_to(cr, -5.0, 1.0);
    cairo_line_to(cr, -7.1, 0);
    cairo_line_to(cr, -5.0, -1.0);
    cairo_close_path(cr);
    // Cairo keeps the path in device space, so it stays in place when the transform is undone, and
    // CursorInk's line width is then in plain pixels rather than doubled.
    cairo_restore(cr);
    CursorInk(cr, 1.0);
    return picture;
}

Picture CentreCross()
{
    Picture picture(32, 32);
    cairo_t* cr = picture.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    auto arms = [&]() {
        cairo_move_to(cr, 15.5, 2);
        cairo_line_to(cr, 15.5, 11);
        cairo_move_to(cr, 15.5, 20);
        cairo_line_to(cr, 15.5, 29);
        cairo_move_to(cr, 2, 15.5);
        cairo_line_to(cr, 11, 15.5);
        cairo_move_to(cr, 20, 15.5);
        cairo_line_to(cr, 29, 15.5);
    };
    // Stroking clears the path, so the arms are built once for each colour. A 3 pixel white line
    // under a 1 pixel black one leaves a pixel of white on each side, and centring on 15.5 makes
    // the black line fill pixel 15 exactly, without blur.
    arms();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    arms();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, 15.5, 15.5, 1.3, 0, 2 * kPi);
    CursorInk(cr, 0.6);
    return picture;
}

Picture IllustrationCursor()
{
    Picture picture(32, 32);
    cairo_t* cr = picture.Context();
    cairo_arc(cr, 15.5, 15.5, 6, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 15.5, 15.5, 6, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    auto ticks = [&]() {
        // The ticks stop 6.5 from the centre, at the outer edge of the black ring (radius 6, width
        // 1), so their white backing, painted later, does not cut into it.
        cairo_move_to(cr, 15.5, 4);
        cairo_line_to(cr, 15.5, 9);
        cairo_move_to(cr, 15.5, 22);
        cairo_line_to(cr, 15.5, 27);
        cairo_move_to(cr, 4, 15.5);
        cairo_line_to(cr, 9, 15.5);
        cairo_move_to(cr, 22, 15.5);
        cairo_line_to(cr, 27, 15.5);
    };
    ticks();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ticks();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, 15.5, 15.5, 1.2, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    return picture;
}

// A rounded badge with a question mark, for the confirmations.
Picture QuestionIcon(int size)
{
    Picture picture(size, size);
    cairo_t* cr = picture.Context();
    // Everything below is laid out on a 32 unit grid, so at 16 pixels the 1 unit outline is half a
    // pixel wide.
    double s = size / 32.0;
    cairo_scale(cr, s, s);
    RoundedRectangle(cr, 1.5, 1.5, 29, 29, 8);
    FillVertical(cr, 1.5, 30.5, theme::kAccent, theme::kAccentDeep);
    RoundedRectangle(cr, 1.5, 1.5, 29, 29, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle mark{22, Weight::Bold, Rgb(0xFFFFFF)};
    DrawText(cr, mark, 16, CentredBaseline(mark, 16.5), "?", Align::Centre);
    return picture;
}

// A warning triangle, for replacing a style.
Picture WarningIcon(int size)
{
    Picture picture(size, size);
    cairo_t* cr = picture.Context();
    double s = size / 32.0;
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 16, 2.5);
    cairo_line_to(cr, 30, 28.5);
    cairo_line_to(cr, 2, 28.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The round 3 unit stroke softens the corners and adds 1.5 units all round, so the base
    // reaches from 0.5 to 31.5 and just fits the grid.
    cairo_set_line_width(cr, 3);
    SetColor(cr, Rgb(0xF6B54A));
    cairo_stroke_preserve(cr);
    FillVertical(cr, 2.5, 28.5, Rgb(0xFFC861), Rgb(0xF29A3A));
    TextStyle mark{17, Weight::Bold, Rgb(0x2A1A08)};
    DrawText(cr, mark, 16, CentredBaseline(mark, 19.5), "!", Align::Centre);
    return picture;
}

}  // namespace

std::vector<IconArt> DrawIcons()
{
    std::vector<IconArt> icons;
    IconArt question{IDI_CONFIRM, {}, "Confirm (delete style, default brushes)"};
    IconArt warning{IDI_REPLACE, {}, "Replace the existing style"};
    for (int size : {48, 32, 16}) {
        question.sizes.push_back(QuestionIcon(size));
        warning.sizes.push_back(WarningIcon(size));
    }
    icons.push_back(std::move(question));
    icons.push_back(std::move(warning));
    return icons;
}

// The two numbers after each picture are its hot spot and must follow the drawing: 15, 15 is the
// pixel that holds the centre (15.5, 15.5).
std::vector<CursorArt> DrawCursors()
{
    std::vector<CursorArt> cursors;
    cursors.push_back({cursor::kClosedHand, Hand(false), 15, 15, "Closed hand (dragging)"});
    cursors.push_back({cursor::kOpenHand, Hand(true), 15, 15, "Open hand (over the marquee)"});
    cursors.push_back({cursor::kEyedropper, Eyedropper(), 5, 26, "Eyedropper"});
    cursors.push_back({cursor::kCenterCross, CentreCross(), 15, 15, "Center point cross"});
    cursors.push_back({cursor::kIllustration, IllustrationCursor(), 15, 15, "Illustration"});
    return cursors;
}

}  // namespace artwork
