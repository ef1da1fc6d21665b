// Brushes that are pictures of things: shells, comets, stars, a spider, a
// bare tree, a figure, a jellyfish.
#include "BrushArt.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

void PaintQuatrefoil(Mask& mask)
{
    // Four rounded lobes around a bright knot, brushed radially.
    mask.Fill([](double x, double y) {
        // The centre at 75 fits the 150 pixel size in the catalog.
        double dx = x - 75, dy = y - 75;
        double r = std::hypot(dx, dy);
        double theta = std::atan2(dy, dx) + kPi / 4;
        // The quarter turn in theta puts the lobes on the diagonals: the radius is 60 there and 38
        // along the axes. The abs is needed because a negative base with a fractional exponent
        // gives NaN.
        double lobes = 38 + 22 * std::pow(std::abs(std::cos(2 * theta)), 0.7);
        double shape = 1 - SmoothStep(lobes - 5, lobes + 1.5, r);
        // Noise that changes quickly with the angle and slowly with the radius gives streaks
        // running outwards.
        double grain = 0.8 + 0.2 * GradientNoise(theta * 9, r * 0.08, 283);
        double shade = 0.55 + 0.45 * std::exp(-r * r / (2 * 30.0 * 30.0));
        double knot = std::exp(-r * r / 80) * 0.3;
        // A dark line down the middle of each lobe. Multiplying the sine by r keeps its width
        // nearly constant in pixels, and the last factor holds it back near the centre, where the
        // four lines would meet.
        double vein = 1 - 0.35 * std::exp(-std::pow(std::sin(2 * theta) * r / 2.2, 2)) * SmoothStep(8, 20, r);
        return std::min(1.0, shape * grain * shade * vein + knot);
    });
    mask.Blur(0.5);
}

void PaintCigarettes(Mask& mask)
{
    // Five rods side by side, each a shaded cylinder with a filter end.
    const double angle = -0.45;
    const double ca = std::cos(angle), sa = std::sin(angle);
    const double offsets[5] = {-22, -11, 0, 11, 22};
    const double shifts[5] = {6, -4, 8, -2, 3};
    mask.Fill([&](double x, double y) {
        // u runs along the rods and v across them, so each rod below is an upright box in a turned
        // frame.
        double u = (x - 64) * ca + (y - 64) * sa;
        double v = -(x - 64) * sa + (y - 64) * ca;
        double best = 0;
        for (int i = 0; i < 5; ++i) {
            // Rods lie 11 apart and end at 1.15 * 4.6 = 5.29 from their axis, so neighbours never
            // overlap. The edge factor is already 0 at 1.12, so skipping beyond 1.15 cuts nothing
            // visible.
            double across = (v - offsets[i]) / 4.6;
            if (std::abs(across) >= 1.15)
                continue;
            double along = u - shifts[i];
            double ends = 1 - SmoothStep(38, 40.5, std::abs(along));
            // across may reach 1.15, which would make the root's argument negative without the
            // max.
            double round = std::sqrt(std::max(0.0, 1 - across * across));
            double edge = 1 - SmoothStep(0.85, 1.12, std::abs(across));
            // The filter starts 16 past the rod's own middle and carries faint bands about 2.9
            // pixels apart. For the third rod, shifted by 8, that is from u = 24 on.
            double paper = along > 16 ? 0.62 + 0.12 * std::sin(along * 2.2) : 0.95;
            double ember = along < -35 ? 0.7 : 1.0;
            double value = ends * edge * (0.35 + 0.65 * round) * paper * ember;
            best = std::max(best, value);
        }
        return best;
    });
    mask.Blur(0.5);
}

void PaintClamShell(Mask& mask)
{
    // A scallop: ribs fanning from the hinge, a wavy rim and two small ears.
    const double hx = 64, hy = 108;
    mask.Fill([&](double x, double y) {
        double dx = x - hx, dy = y - hy;
        double r = std::hypot(dx, dy);
        double theta = std::atan2(dx, -dy);  // 0 straight up
        // Written 0.0 and not 0, because every return of this lambda must deduce the same type.
        if (std::abs(theta) > 1.25)
            return 0.0;
        // 17 cycles per full turn leave seven rib crests inside the fan, one of them straight up.
        // The same wave drives the rim and the shading, so each bulge of the rim meets a bright
        // rib.
        double ribs = std::cos(theta * 17);
        // On the centre line the rim is at 86 + 3.2 = 89.2, so the shell tops out near y = 19. The
        // fourth power leaves the middle almost unchanged and pulls in only the sides.
        double rim = 86 + 3.2 * ribs - 10 * std::pow(theta / 1.25, 4);
        double inside = 1 - SmoothStep(rim - 2.5, rim + 0.8, r);
        double fan = SmoothStep(1.25, 1.12, std::abs(theta));
        double ridge = 0.62 + 0.38 * (0.5 + 0.5 * ribs);
        double growth = 0.88 + 0.12 * std::cos(r * 0.42);
        double depth = 0.55 + 0.45 * SmoothStep(0, 70, r);
        return inside * fan * ridge * growth * depth;
    });
    // The ears share the hinge point with the fan and are drawn weaker, at 0.7, before one blur
    // softens both.
    mask.Draw([&](cairo_t* cr) {
        cairo_move_to(cr, hx - 18, hy + 2);
        cairo_line_to(cr, hx - 6, hy - 14);
        cairo_line_to(cr, hx + 6, hy - 14);
        cairo_line_to(cr, hx + 18, hy + 2);
        cairo_curve_to(cr, hx + 10, hy + 8, hx - 10, hy + 8, hx - 18, hy + 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }, 0.7);
    mask.Blur(0.6);
}

void PaintComet(Mask& mask)
{
    // A bright head at the upper right trailing a widening, fading tail.
    const double hx = 92, hy = 36;
    // Nearly a unit vector, so along and across below can be read as pixels.
    const double tx = -0.72, ty = 0.69;  // the tail's direction
    mask.Fill([&](double x, double y) {
        double dx = x - hx, dy = y - hy;
        double along = dx * tx + dy * ty;
        double across = -dx * ty + dy * tx;
        double head = std::exp(-(dx * dx + dy * dy) / (2 * 6.5 * 6.5));
        double coma = std::exp(-(dx * dx + dy * dy) / (2 * 13.0 * 13.0)) * 0.45;
        double tail = 0;
        // Points ahead of the head get no tail, which also keeps width at 5 or more and fade at 1
        // or less.
        if (along > 0) {
            // At 48 pixels down the tail the half width has grown from 5 to about 16.5, while the
            // fade has dropped to 1/e, about 0.37.
            double width = 5 + along * 0.24;
            double fade = std::exp(-along / 48);
            // The slow frequency along the tail and the fast one across it stretch the noise into
            // long streaks.
            double streak = 0.75 + 0.25 * GradientNoise(along * 0.03, across * 0.45, 287);
            tail = std::exp(-std::pow(across / width, 2)) * fade * streak * 0.9;
        }
        // Head and coma alone add up to 1.45 at the centre, hence the limit.
        return std::min(1.0, head + coma + tail);
    });
}

void PaintFigureFade(Mask& mask)
{
    // A standing figure, solid at the head and fading away towards the feet.
    mask.Draw([](cairo_t* cr) {
        cairo_arc(cr, 64, 23, 10.5, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Torso.
        cairo_move_to(cr, 50, 40);
        cairo_curve_to(cr, 56, 37, 72, 37, 78, 40);
        cairo_line_to(cr, 75, 74);
        cairo_line_to(cr, 53, 74);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Arms and legs.
        cairo_set_line_width(cr, 8);
        // Both arms go into one path as separate pieces, so a single stroke paints them at the
        // same width; the legs do likewise.
        cairo_move_to(cr, 52, 44);
        cairo_curve_to(cr, 44, 56, 42, 66, 40, 78);
        cairo_move_to(cr, 76, 44);
        cairo_curve_to(cr, 84, 56, 86, 66, 88, 78);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 10);
        cairo_move_to(cr, 58, 72);
        cairo_line_to(cr, 55, 114);
        cairo_move_to(cr, 70, 72);
        cairo_line_to(cr, 73, 114);
        cairo_stroke(cr);
    });
    mask.Blur(1.0);
    // Strength runs from 1 at y = 20 to 0.08 at y = 120, so the feet, near y = 114, keep about
    // 0.13 and do not vanish.
    mask.Multiply([](double, double y) {
        double t = std::clamp((y - 20) / 100.0, 0.0, 1.0);
        return 1 - 0.92 * std::pow(t, 0.9);
    });
}

void PaintMedusa(Mask& mask)
{
    // A jellyfish: a translucent bell with a bright rim and trailing tentacles.
    Mask tentacles(mask.Width(), mask.Height());
    tentacles.Draw([](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 9; ++i) {
            double x = 36 + i * 7;
            // Neighbours sway to opposite sides by 4, 5 or 6 pixels: the first three get -4, 5 and
            // -6.
            double sway = (i % 2 ? 1 : -1) * (4 + i % 3);
            cairo_set_line_width(cr, i % 3 == 1 ? 2.6 : 1.6);
            cairo_move_to(cr, x, 62);
            cairo_curve_to(cr, x + sway, 80, x - sway, 96, x + sway * 0.6, 118);
            cairo_stroke(cr);
        }
    });
    tentacles.Multiply([](double, double y) { return 0.85 * (1 - SmoothStep(62, 120, y)) + 0.1; });
    mask.Fill([](double x, double y) {
        // Scaled so that the bell's outline is r = 1. The cut at dy = 0.1 falls at y = 61.4, just
        // above the tentacles' start at 62.
        double dx = (x - 64) / 36, dy = (y - 58) / 34;
        if (dy > 0.1)
            return 0.0;
        double r = std::hypot(dx, dy);
        double frill = 0.1 + 0.06 * std::cos(dx * 22);
        double bottom = SmoothStep(frill + 0.12, frill - 0.02, dy);
        double bell = (1 - SmoothStep(0.9, 1.0, r)) * bottom;
        // The rim peaks at r = 0.88, inside the 0.9 where the bell starts to fall off, so the
        // outline does not swallow it.
        double rim = std::exp(-std::pow((r - 0.88) / 0.07, 2));
        double inner = 0.3 + 0.2 * std::cos(r * 14) * SmoothStep(0.2, 0.7, r);
        double highlight = std::exp(-(std::pow((x - 52) / 9, 2) + std::pow((y - 38) / 6, 2))) * 0.5;
        return bell * std::min(1.0, inner + rim * 0.7 + highlight);
    });
    // Max keeps the brighter of the two where tentacle tops meet the bell; adding would leave
    // bright spots there.
    mask.Combine(tentacles, 1.0, Mask::Combine::Max);
    mask.Blur(0.6);
}

void PaintPointedTip(Mask& mask)
{
    // A round brush tip seen from the side: full at the base, drawn to a point.
    mask.Draw([](cairo_t* cr) {
        cairo_move_to(cr, 32, 5);
        cairo_curve_to(cr, 38, 18, 50, 34, 50, 46);
        cairo_curve_to(cr, 50, 55, 42, 60, 32, 60);
        cairo_curve_to(cr, 22, 60, 14, 55, 14, 46);
        cairo_curve_to(cr, 14, 34, 26, 18, 32, 5);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    mask.Blur(0.7);
    // Applied after the blur, so the hairs stay crisp. The noise varies faster in x than in y, so
    // they run from base to tip, and the load rises from 0.6 at the point to 1 from y = 50 down.
    mask.Multiply([](double x, double y) {
        double hairs = 0.82 + 0.18 * GradientNoise(x * 0.7, y * 0.09, 300);
        double load = 0.6 + 0.4 * SmoothStep(5, 50, y);
        return hairs * load;
    });
}

void PaintSpider(Mask& mask)
{
    mask.Draw([](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Four legs a side, each with a knee and a foot.
        const double knees[4][2] = {{30, 34}, {24, 56}, {26, 78}, {34, 98}};
        const double feet[4][2] = {{24, 8}, {6, 46}, {8, 92}, {26, 122}};
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 4; ++i) {
                // The hips lie inside the body ellipse drawn later, which hides where the legs
                // start.
                double hipX = 64 + side * 6, hipY = 52 + i * 5;
                double kneeX = 64 + side * (64 - knees[i][0]), kneeY = knees[i][1];
                double footX = 64 + side * (64 - feet[i][0]), footY = feet[i][1];
                cairo_set_line_width(cr, 3.6);
                cairo_move_to(cr, hipX, hipY);
                cairo_line_to(cr, kneeX, kneeY);
                cairo_stroke(cr);
                cairo_set_line_width(cr, 2.2);
                cairo_move_to(cr, kneeX, kneeY);
                cairo_line_to(cr, footX, footY);
                cairo_stroke(cr);
            }
        // Head, body and the abdomen behind it.
        cairo_save(cr);
        cairo_translate(cr, 64, 58);
        cairo_scale(cr, 11, 13);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The unit circle becomes an ellipse through the scale. Restoring before the fill is fine,
        // since cairo's save and restore do not touch the current path.
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 64, 86);
        cairo_scale(cr, 17, 21);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_arc(cr, 64, 43, 6.5, 0, 2 * kPi);
        cairo_fill(cr);
    });
    mask.Blur(0.6);
    mask.Multiply([](double x, double y) {
        double sheen = std::exp(-(std::pow((x - 58) / 9, 2) + std::pow((y - 80) / 11, 2)));
        return 0.82 + 0.18 * sheen;
    });
}

void PaintSquiggleNeon(Mask& mask)
{
    // Shared by both strokes so that glow and core follow the same line. It has to be called again
    // for each, because cairo_stroke clears the path.
    auto path = [](cairo_t* cr) {
        cairo_move_to(cr, 14, 70);
        cairo_curve_to(cr, 24, 30, 40, 30, 46, 62);
        cairo_curve_to(cr, 52, 96, 70, 96, 74, 62);
        cairo_curve_to(cr, 78, 30, 96, 28, 102, 54);
        cairo_curve_to(cr, 106, 72, 110, 80, 116, 76);
    };
    Mask glow(mask.Width(), mask.Height());
    glow.Draw([&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 12);
        path(cr);
        cairo_stroke(cr);
    });
    glow.Blur(5);
    mask.Draw([&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3.2);
        path(cr);
        cairo_stroke(cr);
    });
    mask.Blur(0.5);
    // On the line the sum of core and glow can pass 1; DrawBrush clamps what remains above it.
    mask.Combine(glow, 0.55, Mask::Combine::Add);
}

void PaintStars(Mask& mask)
{
    struct Star { double x, y, radius, turn, strength; };
    const Star stars[] = {
        {50, 52, 25, 0.1, 1.0}, {95, 34, 13, -0.2, 0.85}, {92, 88, 17, 0.35, 0.9},
        {40, 100, 10, -0.1, 0.7}, {22, 26, 7, 0.5, 0.6}, {110, 62, 6, 0.2, 0.55},
    };
    Mask glow(mask.Width(), mask.Height());
    for (const Star& star : stars) {
        auto shape = [&](cairo_t* cr) {
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart, alternate between the outer and the inner radius.
                // The quarter turn back puts the first tip at the top before the star's own turn
                // is added.
                double a = star.turn - kPi / 2 + i * kPi / 5;
                double r = i % 2 ? star.radius * 0.42 : star.radius;
                double px = star.x + std::cos(a) * r, py = star.y + std::sin(a) * r;
                if (i == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
        };
        mask.Draw(shape, star.strength);
        // The same outline goes into a second mask, because the wide blur of the glow would wash
        // out the crisp stars.
        glow.Draw(shape, star.strength);
    }
    glow.Blur(4.5);
    mask.Blur(0.5);
    mask.Combine(glow, 0.5, Mask::Combine::Add);
}

namespace {

// Draws one limb and then its children from the limb's end, thinner and shorter each time. Line
// width is set per limb, while the round cap comes from the caller's context.
void Branch(cairo_t* cr, Random& random, double x, double y, double angle, double length, double width, int depth)
{
    // Both limits matter: a run of long limbs is still about 5 long after seven steps and is
    // stopped by depth, while a run of short ones drops below 2 after six.
    if (depth == 0 || length < 2)
        return;
    double bend = random.Range(-0.18, 0.18);
    // The bend moves only the control point, so the limb curves but still ends exactly where its
    // children start.
    double mx = x + std::cos(angle + bend) * length * 0.5, my = y + std::sin(angle + bend) * length * 0.5;
    double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, mx, my, mx, my, ex, ey);
    cairo_stroke(cr);
    // The first two levels always fork in two, which keeps the crown open near the trunk. Every
    // statement here draws at most one random number, so the sequence does not depend on argument
    // evaluation order.
    int children = depth > 6 ? 2 : (random.Unit() < 0.6 ? 2 : 3);
    for (int i = 0; i < children; ++i) {
        // Centres the children on the parent's direction: two get factors of -0.5 and 0.5, three
        // get -1, 0 and 1.
        double spread = (i - (children - 1) / 2.0) * random.Range(0.35, 0.6);
        double next = angle + spread + random.Range(-0.15, 0.15);
        Branch(cr, random, ex, ey, next, length * random.Range(0.66, 0.8), width * 0.68, depth - 1);
    }
}

}  // namespace

void PaintBareTree(Mask& mask)
{
    // A constant seed, the brush id, keeps the tree the same on every run.
    Random random(312);
    mask.Draw([&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The trunk flares into roots at the foot.
        cairo_move_to(cr, 56, 121);
        cairo_curve_to(cr, 60, 112, 60, 100, 61, 86);
        cairo_line_to(cr, 67, 86);
        cairo_curve_to(cr, 68, 100, 68, 112, 72, 121);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Starts 2 pixels below the trunk's top so the two overlap without a gap. With y growing
        // downwards, -kPi / 2 points up.
        Branch(cr, random, 64, 88, -kPi / 2, 24, 6.5, 8);
    });
    mask.Blur(0.45);
}

}  // namespace artwork
