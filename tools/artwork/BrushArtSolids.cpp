// Brushes made of smooth shaded shapes: lines, spheres, gradients, solids.
#include "BrushArt.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

void PaintLine(Mask& mask)
{
    // The edge is centred on the half width: full strength up to 4.5 pixels from the axis and
    // nothing from 6.5 on.
    mask.Fill([](double x, double y) { return Capsule(x, y, 14, 64, 114, 64, 5.5, 2.0); });
}

void PaintLineFade(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double t = std::clamp((x - 12) / 104.0, 0.0, 1.0);
        double fade = std::pow(1 - t, 1.35);
        // The floor of 0.04 keeps the far end faintly visible. Halfway, at x = 64, the strength is
        // 0.04 + 0.96 * 0.39, about 0.42.
        return Capsule(x, y, 14, 64, 114, 64, 5.5, 2.0) * (0.04 + 0.96 * fade);
    });
}

void PaintSphere(Mask& mask)
{
    // The four light values are ambient, diffuse, specular and shininess. Near the highlight they
    // add up to more than 1, which DrawBrush clamps.
    mask.Fill([](double x, double y) { return SphereShade(x, y, 64, 64, 54, {0.16, 0.72, 0.30, 18}); });
}

void PaintSphereDark(Mask& mask)
{
    mask.Fill([](double x, double y) {
        // These weights sum to 0.8, so this sphere never reaches full white; the high exponent
        // makes its highlight small.
        double shade = SphereShade(x, y, 64, 64, 54, {0.06, 0.40, 0.34, 30});
        return shade;
    });
}

void PaintSphereBright(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double shade = SphereShade(x, y, 64, 64, 54, {0.52, 0.46, 0.55, 10});
        // High ambient light plus a broad highlight would go well past 1, so the highlight
        // flattens into a white patch.
        return std::min(1.0, shade);
    });
}

void PaintCrossedOutSphere(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double shade = SphereShade(x, y, 64, 64, 54, {0.18, 0.70, 0.32, 18});
        // Taking the larger of the two bars keeps cut within 0 to 1. Adding them would give 2 at
        // the crossing and a negative mask value.
        double cut = std::max(Capsule(x, y, 26, 26, 102, 102, 5, 2.5), Capsule(x, y, 102, 26, 26, 102, 5, 2.5));
        return shade * (1 - cut);
    });
}

void PaintGradient(Mask& mask)
{
    mask.Fill([](double x, double y) {
        // A rounded square, full strength at the left, fading to the right.
        double dx = std::max(0.0, std::abs(x - 64) - 30);
        double dy = std::max(0.0, std::abs(y - 64) - 30);
        double distance = std::sqrt(dx * dx + dy * dy);
        double inside = 1 - SmoothStep(17, 21, distance);
        double t = std::clamp((x - 13) / 102.0, 0.0, 1.0);
        return inside * (1 - 0.94 * t);
    });
}

void PaintSoftGradient(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double dx = (x - 64) / 54.0, dy = (y - 64) / 42.0;
        double r = std::sqrt(dx * dx + dy * dy);
        double feather = 1 - SmoothStep(0.55, 1.0, r);
        // Starts at the ellipse's top, 64 - 42 = 22, and ends at its bottom, 106, so the strength
        // falls from 1 to 0.2 across exactly the shape's height.
        double t = std::clamp((y - 22) / 84.0, 0.0, 1.0);
        return feather * (1 - 0.8 * t);
    });
}

void PaintBoxPanels(Mask& mask)
{
    // An isometric cube: a bright top, a lit left and a shaded right panel,
    // with dark seams between the panels.
    const double cx = 64, cy = 66, s = 44;
    // Half the hexagon's width is 44 * cos 30, about 38, so the cube spans x from 26 to 102 and y
    // from 22 to 110.
    const double c30 = std::cos(kPi / 6), s30 = 0.5;
    // Corners must come in order around the panel, or the outline would cross itself.
    auto panel = [&](cairo_t* cr, double ax, double ay, double bx, double by, double qx, double qy, double px, double py) {
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, qx, qy);
        cairo_line_to(cr, px, py);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    double topY = cy - s, leftX = cx - s * c30, rightX = cx + s * c30;
    mask.Draw([&](cairo_t* cr) {
        // All three panels meet at (cx, cy) and reuse the same corner expressions, so they join
        // without gaps.
        panel(cr, cx, topY, rightX, cy - s * s30, cx, cy, leftX, cy - s * s30);
    }, 0.98);
    mask.Draw([&](cairo_t* cr) {
        panel(cr, leftX, cy - s * s30, cx, cy, cx, cy + s, leftX, cy + s * s30);
    }, 0.66);
    mask.Draw([&](cairo_t* cr) {
        panel(cr, cx, cy, rightX, cy - s * s30, rightX, cy + s * s30, cx, cy + s);
    }, 0.36);
    // Seams and a soft inner gradient on each panel.
    mask.Multiply([&](double x, double y) {
        // The three seams run from the shared middle corner. Using the largest keeps the darkening
        // at 0.75 where they meet, so a quarter of the strength survives.
        double seam = std::max({Capsule(x, y, cx, cy, cx, cy + s, 1.0, 1.6),
                                Capsule(x, y, cx, cy, leftX, cy - s * s30, 1.0, 1.6),
                                Capsule(x, y, cx, cy, rightX, cy - s * s30, 1.0, 1.6)});
        double shade = 0.88 + 0.12 * std::clamp((cy + s - y) / (2 * s), 0.0, 1.0);
        return (1 - 0.75 * seam) * shade;
    });
    mask.Blur(0.7);
}

void PaintPyramid(Mask& mask)
{
    // Seen from above: four triangular faces meeting at the apex.
    const double c = 64, h = 46;
    double faces[4] = {0.95, 0.70, 0.34, 0.52};  // top, right, bottom, left
    double corners[4][2] = {{c - h, c - h}, {c + h, c - h}, {c + h, c + h}, {c - h, c + h}};
    for (int i = 0; i < 4; ++i) {
        const double* a = corners[i];
        // The modulo closes the square: the last face joins corner 3 back to corner 0, which makes
        // it the left one, in step with the order of faces.
        const double* b = corners[(i + 1) % 4];
        mask.Draw([&](cairo_t* cr) {
            cairo_move_to(cr, a[0], a[1]);
            cairo_line_to(cr, b[0], b[1]);
            cairo_line_to(cr, c, c);
            cairo_close_path(cr);
            cairo_fill(cr);
        }, faces[i]);
    }
    mask.Multiply([&](double x, double y) {
        double ridge = std::max(Capsule(x, y, c - h, c - h, c + h, c + h, 0.7, 1.4),
                                Capsule(x, y, c + h, c - h, c - h, c + h, 0.7, 1.4));
        // The larger of the two offsets follows the square outline: 1 at the apex and 0 anywhere
        // on the base edge, so brightness rises evenly on all four faces.
        double towardApex = 1 - std::max(std::abs(x - c), std::abs(y - c)) / h;
        return (1 - 0.35 * ridge) * (0.8 + 0.2 * towardApex);
    });
    mask.Blur(0.8);
}

void PaintTeardrop(Mask& mask)
{
    // Round at the bottom, drawn out to a point at the top, brightest inside.
    mask.Draw([](cairo_t* cr) {
        cairo_move_to(cr, 64, 10);
        cairo_curve_to(cr, 72, 36, 102, 58, 102, 82);
        cairo_curve_to(cr, 102, 104, 85, 118, 64, 118);
        cairo_curve_to(cr, 43, 118, 26, 104, 26, 82);
        cairo_curve_to(cr, 26, 58, 56, 36, 64, 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    mask.Blur(1.2);
    mask.Multiply([](double x, double y) {
        // The glow sits left of the middle, at (56, 80), which makes the drop look lit from one
        // side. Far from it, as at the tip, the strength settles near 0.45.
        double dx = (x - 56) / 46.0, dy = (y - 80) / 46.0;
        double glow = std::exp(-(dx * dx + dy * dy) * 1.6);
        return 0.45 + 0.55 * glow;
    });
}

void PaintPointFade(Mask& mask)
{
    // A wide rounded end on the left drawn out to a point on the right.
    mask.Draw([](cairo_t* cr) {
        cairo_move_to(cr, 118, 64);
        cairo_curve_to(cr, 90, 58, 60, 34, 34, 34);
        cairo_curve_to(cr, 16, 34, 10, 50, 10, 64);
        cairo_curve_to(cr, 10, 78, 16, 94, 34, 94);
        cairo_curve_to(cr, 60, 94, 90, 70, 118, 64);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    mask.Blur(1.0);
    mask.Multiply([](double x, double) {
        // The range from 10 to 118 matches the drawn shape, so the rounded end starts at full
        // strength and the point ends at 0.1.
        double t = std::clamp((x - 10) / 108.0, 0.0, 1.0);
        return 1 - 0.9 * t;
    });
}

void PaintPlusGlow(Mask& mask)
{
    mask.Fill([](double x, double y) {
        // Folding both axes with abs leaves one quadrant to measure.
        double dx = std::abs(x - 64), dy = std::abs(y - 64);
        // Distance to a plus of arms 44 long and 7 half wide.
        auto arm = [](double along, double across) {
            double a = std::max(0.0, along - 44), b = std::max(0.0, across - 7);
            return std::sqrt(a * a + b * b);
        };
        // The nearer of the horizontal and vertical bar gives the distance to their union. For dx
        // = 20 and dy = 10 the bars are 3 and 13 away, so 3 counts: past the core, with a glow of
        // about 0.42.
        double distance = std::min(arm(dx, dy), arm(dy, dx));
        double core = 1 - SmoothStep(0, 2.5, distance);
        double glow = std::exp(-distance / 7.5) * 0.62;
        double halo = std::exp(-(dx * dx + dy * dy) / (2 * 30.0 * 30.0)) * 0.18;
        // Glow and halo together reach at most 0.8, so inside the plus the core's 1 always wins.
        return std::max(core, glow + halo);
    });
}

void PaintMosaicTip(Mask& mask)
{
    // A small bevelled tile: a light upper-left bevel, a darker lower-right one.
    mask.Fill([](double x, double y) {
        double dx = std::max(0.0, std::abs(x - 16) - 8.5), dy = std::max(0.0, std::abs(y - 16) - 8.5);
        double distance = std::sqrt(dx * dx + dy * dy);
        double inside = 1 - SmoothStep(3, 5.2, distance);
        // Distance inwards from a square of half size 12.5. It turns negative beyond that, which
        // still counts as bevel, so the soft rim takes the bevel's tone.
        double edgeX = 12.5 - std::abs(x - 16), edgeY = 12.5 - std::abs(y - 16);
        double bevel = std::min(edgeX, edgeY);
        double value = 0.82;
        if (bevel < 3.2) {
            // The diagonal through the centre splits the bevel. At (5, 16) the edge distance is
            // 1.5 and the sum is -11, so the light tone applies.
            bool upperLeft = (x - 16) + (y - 16) < 0;
            value = upperLeft ? 1.0 : 0.55;
        }
        return inside * value;
    });
    mask.Blur(0.55);
}

void PaintBubble(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double dx = x - 64, dy = y - 64;
        double r = std::sqrt(dx * dx + dy * dy);
        double rim = std::exp(-std::pow((r - 50) / 3.2, 2)) * 0.95;
        // The film thickens from 0.08 in the middle to 0.24 at the rim, and outside the rim there
        // is none.
        double film = r < 50 ? 0.08 + 0.16 * std::pow(r / 50, 3) : 0;
        double hx = x - 44, hy = y - 42;
        // The mixed term tilts the oval highlight so that its long axis rises to the right.
        double highlight = std::exp(-(hx * hx / 90 + hy * hy / 40 + hx * hy / 80)) * 0.95;
        double sx = x - 86, sy = y - 88;
        double second = std::exp(-(sx * sx + sy * sy) / 30) * 0.4;
        return std::min(1.0, rim + film + highlight + second);
    });
}

void PaintSaturn(Mask& mask)
{
    const double tilt = -0.35;
    auto ring = [&](double x, double y, double& depth) {
        double dx = x - 64, dy = y - 64;
        // Turns the point into the ring's own axes, u along its length and v across it.
        double u = dx * std::cos(tilt) - dy * std::sin(tilt);
        double v = dx * std::sin(tilt) + dy * std::cos(tilt);
        // Stretching v by 3.6 turns the flattened ring into a circle, so the bands below need only
        // a radius. The outer edge at 59.5 is thus about 16.5 pixels high at the middle.
        double r = std::sqrt(u * u + (v * 3.6) * (v * 3.6));
        // Handed back so the fill can tell the ring's near half from its far half.
        depth = v;  // below the centre line the ring passes in front
        double band = SmoothStep(36, 38, r) * (1 - SmoothStep(57, 59.5, r));
        double gap = 1 - 0.85 * std::exp(-std::pow((r - 47) / 1.3, 2));
        double grain = 0.78 + 0.22 * std::sin(r * 1.7);
        return band * gap * grain;
    };
    mask.Fill([&](double x, double y) {
        double depth = 0;
        // This r is the ring's strength, not a radius.
        double r = ring(x, y, depth);
        double planet = SphereShade(x, y, 64, 64, 27, {0.14, 0.78, 0.25, 20});
        double stripes = 0.9 + 0.1 * std::sin((y - 64) * 0.7);
        planet *= stripes;
        double dx = x - 64, dy = y - 64;
        bool onPlanet = dx * dx + dy * dy < 27 * 27;
        if (onPlanet && depth < 0)
            return planet;  // the far half of the ring is hidden
        if (onPlanet)
            return planet * (1 - std::min(1.0, r * 1.3)) + r * 0.9;  // the near half passes in front
        return r * 0.85;
    });
    mask.Blur(0.5);
}

}  // namespace artwork
