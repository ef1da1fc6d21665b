// Brushes made of texture: bristles, smoke, fibres, ripples, weaves.
#include "BrushArt.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

// Turns formulas and seeded noise into brush masks, one Paint function to a brush. Some compute a
// pixel's coverage from its coordinates in a lambda given to Fill; others scatter cairo strokes,
// discs or polygons through Draw, placed by a Random. Combine, Multiply and Blur then add layers,
// fade the rim and soften the result, so the order of these calls shapes the picture. The painters
// share no state and their seeds are constants: changing a seed, or the number or order of random
// draws, changes that brush. Coordinates assume a fixed mask size, with the centre at 64 in most
// painters and at 32 in PaintRippleTip and PaintOilTip.
constexpr double kPi = 3.141592653589793;

// The body of a horizontal paint stroke from x0 to x1 with half height `half`
// and rounded, slightly ragged ends; 0 outside.
double StrokeBody(double x, double y, double x0, double x1, double half, std::uint32_t seed)
{
    // t runs from 0 at x0 to 1 at x1, so the two must differ. The slack of 0.1 at both sides
    // leaves room for the rounded ends.
    double t = (x - x0) / (x1 - x0);
    if (t < -0.1 || t > 1.1)
        return 0;
    // Height factor along the stroke: 1 between t = 0.14 and 0.86, then falling like a quarter
    // ellipse to 0 at t = -0.01 and 1.01. At t = 0 it is sqrt(1 - (0.28 / 0.3)^2), about 0.36. The
    // inner max keeps the middle flat, the outer one keeps the root real beyond the tips.
    double ends = std::sqrt(std::max(0.0, 1 - std::pow(std::max(0.0, std::abs(t - 0.5) * 2 - 0.72) / 0.3, 2)));
    // The two sides read different rows of the noise, so the upper and lower edges wobble
    // independently.
    double ragged = 2.5 * GradientNoise(x * 0.09, y > 64 ? 3.7 : 9.1, seed);
    double h = (half + ragged) * ends;
    double distance = std::abs(y - 64 - 1.5 * std::sin(t * kPi * 1.4));
    // The last factor fades the tips. Without it, a thin line would remain along the centre where
    // ends is 0, because the soft edge still gives coverage at distance 0 when h is 0.
    return (1 - SmoothStep(h - 1.8, h + 1.2, distance)) * SmoothStep(0.0, 0.25, ends);
}

}  // namespace

// Multiplies independent factors for edge, tail, start, streaks and paint load, so a pixel needs
// all of them to be inked. Position is measured by t along the stroke and by across, which is 0 on
// the centre line and 1 at the wobbling edge.
void PaintStrokeWide(Mask& mask)
{
    // A broad stroke of a flat brush: a rounded start, bristle tracks along
    // the stroke, and a tail where the bristles run out one by one.
    mask.Fill([](double x, double y) {
        const double x0 = 12, x1 = 116, half = 29;
        double t = (x - x0) / (x1 - x0);
        double centre = 64 + 2.5 * std::sin(t * kPi * 1.2 - 0.4);
        double taper = 1 - 0.14 * std::clamp(t, 0.0, 1.0);
        double top = half * taper + 2.0 * GradientNoise(x * 0.06, 1.7, 101);
        double bottom = half * taper + 2.0 * GradientNoise(x * 0.06, 5.3, 102);
        // Each side is divided by its own half height, so across reaches 1 at the edge on both
        // sides even where their noise differs.
        double across = y < centre ? (centre - y) / top : (y - centre) / bottom;
        if (across >= 1.08 || t < -0.05 || t > 1.05)
            return 0.0;
        double edge = 1 - SmoothStep(0.9, 1.04, across);
        // Each bristle track ends at its own place in the tail.
        double lane = (y - centre) / 2.6;
        // The noise depends on the distance from the centre line and not on t, so a track keeps
        // one end point along its whole length.
        double laneNoise = GradientNoise(lane * 0.9, 3.1, 103) * 0.5 + GradientNoise(lane * 2.3, 7.7, 104) * 0.5;
        // With no noise, the middle track has end = 0.8, and the next line fades it from t = 0.74
        // to 0.82, which is x = 89 to 97. The last term makes tracks at the rim stop up to about
        // 0.09 sooner.
        double end = 0.8 + 0.2 * laneNoise - 0.08 * across * across;
        double tail = 1 - SmoothStep(end - 0.06, end + 0.02, t);
        // The start is rounded like the brush that was set down.
        double startAt = 0.1 * (1 - std::sqrt(std::max(0.0, 1 - std::min(1.0, across * across))));
        double start = SmoothStep(startAt - 0.01, startAt + 0.035, t);
        // Noise that changes slowly with x and quickly with y is stretched into streaks along the
        // stroke.
        double streaks = 0.9 + 0.12 * GradientNoise(x * 0.02, y * 0.55, 105) + 0.09 * GradientNoise(x * 0.05, y * 1.3, 106);
        double load = 1 - 0.18 * SmoothStep(0.45, 0.8, t) * (0.5 + 0.5 * GradientNoise(x * 0.05, y * 0.8, 107));
        return std::clamp(edge * tail * start * streaks * load, 0.0, 1.0);
    });
    mask.Blur(0.5);
}

// Breaks up the StrokeBody shape with grain, then lays loose speckles over and around it.
void PaintStrokeNoisy(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double body = StrokeBody(x, y, 14, 114, 22, 21);
        double grain = FractalNoise(x * 0.16, y * 0.16, 4, 22);
        double streak = GradientNoise(x * 0.03, y * 0.5, 23);
        double value = body * std::clamp(0.62 + 0.9 * grain + 0.2 * streak, 0.0, 1.0);
        // Speckles thrown off around the stroke.
        double spray = FractalNoise(x * 0.35, y * 0.35, 2, 24);
        // Limits the speckles to the neighbourhood of the stroke. The fourth power along x keeps
        // them nearly even over the length, while the square along y thins them out steadily.
        double near = std::exp(-std::pow((y - 64) / 34.0, 2) - std::pow((x - 64) / 52.0, 4));
        // SmoothStep starts at the same 0.42 as the test, so speckles grow from 0 without a hard
        // rim. Taking the larger value keeps the stroke's own ink where a speckle is weaker.
        if (spray > 0.42)
            value = std::max(value, near * SmoothStep(0.42, 0.55, spray) * 0.8);
        return value;
    });
    mask.Blur(0.4);
}

// Bends the density noise by two other noise fields, which curls it into wisps, and then cuts a
// plume out of it with an envelope.
void PaintSmoke(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double nx = x / 128.0, ny = y / 128.0;
        double warpX = FractalNoise(nx * 3, ny * 3, 4, 31);
        // The offsets 5.2 and 1.3 read another region of the noise, so that with its own seed the
        // vertical warp does not follow the horizontal one.
        double warpY = FractalNoise(nx * 3 + 5.2, ny * 3 + 1.3, 4, 32);
        double density = FractalNoise(nx * 4 + warpX * 1.6, ny * 4 + warpY * 1.6, 5, 33);
        // A plume rising from a narrow foot and spreading as it climbs.
        double rise = std::clamp((118 - y) / 104.0, 0.0, 1.0);
        double drift = 64 + 10 * std::sin(rise * 3.2);
        double width = 12 + 38 * std::sqrt(rise);
        double dx = (x - drift) / width;
        double envelope = std::exp(-dx * dx * 1.6) * SmoothStep(0, 0.18, rise) * (1 - SmoothStep(0.82, 1.0, rise));
        double wisps = SmoothStep(-0.25, 0.55, density + 0.1 * std::sin(y * 0.08));
        return envelope * wisps * 1.05;
    });
    mask.Blur(0.6);
}

// Coverage is a soft band whose streaks fade to the right, with a darker spot added near the left
// end where the dab was pressed.
void PaintArtSmudge(Mask& mask)
{
    // A dab pressed at the left and smeared to the right in streaks.
    mask.Fill([](double x, double y) {
        double t = (x - 14) / 100.0;
        if (t < -0.12 || t > 1.05)
            return 0.0;
        double centre = 66 - 10 * std::sin(t * 2.4);
        double half = 16 + 14 * std::sqrt(std::max(0.0, t + 0.12));
        double across = (y - centre) / half;
        double envelope = std::exp(-std::pow(std::abs(across), 3) * 2.2);
        double streaks = 0.78 + 0.4 * GradientNoise(x * 0.012, y * 0.3, 41) + 0.22 * GradientNoise(x * 0.03, y * 0.8, 42);
        // A bump of 0.5 centred at t = 0.08, x = 22. It is added after the fade is applied to the
        // streaks, so the pressed spot stays solid.
        double pressed = std::exp(-std::pow((t - 0.08) / 0.16, 2)) * 0.5;
        // The clamp is needed because t goes up to 1.05 here: a negative base with the exponent
        // 0.8 would give NaN.
        double fade = std::pow(1 - std::clamp(t, 0.0, 1.0), 0.8);
        double start = SmoothStep(-0.12, 0.02, t);
        return envelope * start * std::clamp(streaks * fade + pressed, 0.0, 1.0);
    });
    mask.Blur(0.8);
}

// Layers 1400 faint hairs over a soft core and trims the result to a round tip. The core is built
// at 128 by 128, so this painter expects a mask of that size.
void PaintFuzzy(Mask& mask)
{
    Random random(289);
    mask.Draw([&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 1400; ++i) {
            double angle = random.Range(0, 2 * kPi);
            // The product of two uniform numbers leans towards 0, so roots crowd near the centre.
            // With at most 34 for the root and 22 for the length, a hair's tip stays within 56 of
            // the centre.
            double start = std::abs(random.Range(0, 1) * random.Range(0, 1)) * 34;
            double length = random.Range(8, 22);
            double bend = random.Range(-0.35, 0.35);
            double x0 = 64 + std::cos(angle) * start, y0 = 64 + std::sin(angle) * start;
            double x1 = 64 + std::cos(angle + bend) * (start + length);
            double y1 = 64 + std::sin(angle + bend) * (start + length);
            cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.08, 0.22));
            cairo_set_line_width(cr, random.Range(0.5, 1.1));
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_stroke(cr);
        }
    }, 1.0, Mask::Combine::Add);
    mask.Combine([] {
        Mask core(128, 128);
        core.Fill([](double x, double y) {
            double dx = x - 64, dy = y - 64;
            return 0.5 * std::exp(-(dx * dx + dy * dy) / (2 * 22.0 * 22.0));
        });
        return core;
    }(), 1.0, Mask::Combine::Add);
    mask.Blur(0.5);
    // Applied after the blur so that the blur cannot spread ink past the rim: full strength up to
    // radius 46, nothing from 60 on.
    mask.Multiply([](double x, double y) {
        double dx = x - 64, dy = y - 64;
        return 1 - SmoothStep(46, 60, std::sqrt(dx * dx + dy * dy));
    });
}

void PaintDryBrush(Mask& mask)
{
    // A dry brush dragged along a gentle arc: separate bristle tracks that
    // break up where the paint runs out, more of them towards the end.
    Random random(290);
    auto centre = [](double t) { return 72 - 14 * std::sin(t * kPi * 0.9); };
    // Half width of the bundle: 16 at the start, 28 near t = 0.38 and 4 from about t = 0.84. The
    // min stops the sine from turning negative, where the power 0.5 would give NaN.
    auto half = [](double t) { return 4 + 24 * std::pow(std::sin(std::min(1.0, t * 1.1 + 0.08) * kPi), 0.5); };
    mask.Draw([&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 64; ++i) {
            double lane = random.Range(-1, 1);
            double width = random.Range(0.8, 1.9);
            double alpha = random.Range(0.3, 0.75);
            std::uint32_t seed = 2900 + i;
            // Outer bristles touch down later, about 0.16 at lane 1 or -1 against 0 in the middle,
            // which rounds the start.
            double start = 0.16 * lane * lane + random.Range(0, 0.05);
            cairo_set_line_width(cr, width);
            cairo_set_source_rgba(cr, 0, 0, 0, alpha);
            bool drawing = false;
            for (int step = 0; step <= 100; ++step) {
                double t = step / 100.0;
                double x = 14 + t * 100, y = centre(t) + lane * half(t);
                // Paint left on the bristle, drawn while above 0. Apart from the noise it is 0.9
                // at the start of the middle lane and -0.5 at the end of an outermost lane, so
                // gaps grow along the stroke and towards its sides.
                double dryness = GradientNoise(t * 6, lane * 3, seed) + 1.0 * (1 - t) - 0.1 - 0.4 * std::abs(lane);
                if (dryness > 0 && t >= start) {
                    if (drawing)
                        cairo_line_to(cr, x, y);
                    else
                        cairo_move_to(cr, x, y);
                    drawing = true;
                } else if (drawing) {
                    // Stroking also clears the path, so the next wet stretch begins with a new
                    // move and no line bridges the gap.
                    cairo_stroke(cr);
                    drawing = false;
                }
            }
            if (drawing)
                cairo_stroke(cr);
        }
    }, 1.0, Mask::Combine::Add);
    mask.Clamp();
    mask.Blur(0.5);
}

// Overlays two sets of rings, each with a period of about 6 pixels, whose centres lie about 14
// pixels apart. The beat between them makes the pattern.
void PaintMoire(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double d1 = std::hypot(x - 58, y - 60), d2 = std::hypot(x - 70, y - 68);
        double a = 0.5 + 0.5 * std::cos(d1 * 1.05);
        double b = 0.5 + 0.5 * std::cos(d2 * 1.05);
        // Mostly the product, so crossings stand out: two crests give 1, while a crest over a
        // trough gives 0.125 rather than black.
        double pattern = a * b * 0.75 + 0.25 * (a + b) * 0.5;
        double r = std::hypot(x - 64, y - 64);
        double window = 1 - SmoothStep(40, 56, r);
        return pattern * window * 1.15;
    });
    mask.Blur(0.4);
}

void PaintPuffTexture(Mask& mask)
{
    Random random(301);
    mask.Draw([&](cairo_t* cr) {
        for (int i = 0; i < 34; ++i) {
            double angle = random.Range(0, 2 * kPi);
            // The root spreads the discs evenly over the area; a plain uniform distance would
            // crowd them in the middle. PaintFragments and PaintMultipleSpots do the same.
            double distance = std::sqrt(random.Unit()) * 38;
            double radius = random.Range(12, 24) * (1 - distance / 80);
            double cx = 64 + std::cos(angle) * distance, cy = 64 + std::sin(angle) * distance * 0.85;
            cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
            cairo_pattern_add_color_stop_rgba(gradient, 0, 0, 0, 0, 0.7);
            cairo_pattern_add_color_stop_rgba(gradient, 0.5, 0, 0, 0, 0.45);
            // Alpha reaches 0 exactly at the arc's radius, so the filled disc shows no rim.
            cairo_pattern_add_color_stop_rgba(gradient, 1, 0, 0, 0, 0);
            cairo_set_source(cr, gradient);
            cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(gradient);
        }
    }, 1.0, Mask::Combine::Add);
    mask.Multiply([](double x, double y) {
        double fibre = FractalNoise(x * 0.09, y * 0.09, 4, 302);
        return std::clamp(0.78 + 0.55 * fibre, 0.0, 1.2);
    });
    mask.Multiply([](double x, double y) { return 1 - SmoothStep(46, 62, std::hypot(x - 64, y - 64)); });
}

// Rings with a period of about 5 pixels that weaken outwards, for a tip centred at 32. In the
// middle ripple and centre sum to 1.4, and the min flattens that to a solid core.
void PaintRippleTip(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double r = std::hypot(x - 32, y - 32);
        double ripple = 0.5 + 0.5 * std::cos(r * 1.25);
        double decay = 1 - 0.55 * (r / 28);
        double window = 1 - SmoothStep(22, 29, r);
        double centre = std::exp(-r * r / 18) * 0.4;
        return std::min(1.0, (ripple * decay + centre) * window);
    });
}

void PaintScratchesGlow(Mask& mask)
{
    Mask glow(mask.Width(), mask.Height());
    auto scratches = [&](cairo_t* cr, double width) {
        // Created inside the lambda so that both passes replay the same sequence and the glow lies
        // exactly under its scratches. Draws must therefore not depend on width.
        Random lines(3050);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 16; ++i) {
            double angle = lines.Range(-0.5, 0.5) + (i % 3 == 0 ? kPi / 2 : 0);
            double cx = lines.Range(34, 94), cy = lines.Range(34, 94);
            double half = lines.Range(14, 40);
            double dx = std::cos(angle) * half, dy = std::sin(angle) * half;
            double bend = lines.Range(-5, 5);
            cairo_set_line_width(cr, width * lines.Range(0.6, 1.2));
            cairo_move_to(cr, cx - dx, cy - dy);
            // The control points sit at the thirds of the line, both shifted by the same amount. A
            // bend of 0 gives a straight scratch, other values bow it to one side.
            cairo_curve_to(cr, cx - dx / 3 + bend, cy - dy / 3 - bend, cx + dx / 3 + bend, cy + dy / 3 - bend,
                           cx + dx, cy + dy);
            cairo_stroke(cr);
        }
    };
    glow.Draw([&](cairo_t* cr) { scratches(cr, 5); });
    glow.Blur(3.5);
    mask.Draw([&](cairo_t* cr) { scratches(cr, 1.3); });
    mask.Combine(glow, 0.75, Mask::Combine::Add);
    mask.Multiply([](double x, double y) { return 1 - SmoothStep(40, 62, std::hypot(x - 64, y - 64)); });
}

void PaintVelvetTip(Mask& mask)
{
    // A soft felt pad with a fine nap and a sheen across it.
    mask.Fill([](double x, double y) {
        // Distance outside a 52 by 68 core, 0 within it. Measuring the falloff from that core
        // gives a pad with rounded corners.
        double dx = std::max(0.0, std::abs(x - 64) - 26), dy = std::max(0.0, std::abs(y - 64) - 34);
        double distance = std::hypot(dx, dy);
        double pad = 1 - SmoothStep(4, 24, distance);
        double nap = 0.82 + 0.18 * GradientNoise(x * 0.9, y * 0.25, 313) + 0.08 * GradientNoise(x * 0.3, y * 0.3, 314);
        double sheen = 0.86 + 0.14 * std::cos((x + y - 128) * 0.045);
        return pad * nap * sheen;
    });
}

void PaintScanLines(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double dx = std::max(0.0, std::abs(x - 64) - 40), dy = std::max(0.0, std::abs(y - 64) - 28);
        double screen = 1 - SmoothStep(7, 12, std::hypot(dx, dy));
        // Lines repeat every 5 pixels, with a crest at y = 0.5. The next line narrows the crests
        // and keeps 0.12 between them so the gaps are not empty.
        double line = 0.5 + 0.5 * std::cos((y - 0.5) * kPi / 2.5);
        line = 0.12 + 0.88 * std::pow(line, 1.6);
        double vignette = 1 - 0.35 * std::pow(std::hypot((x - 64) / 56, (y - 64) / 44), 2);
        double flicker = 0.93 + 0.07 * std::sin(x * 0.35);
        return screen * line * vignette * flicker;
    });
}

void PaintWeave(Mask& mask)
{
    mask.Fill([](double x, double y) {
        const double cell = 14;
        // Adding 100 moves the cell numbers above 0 over the mask; being even, it leaves the
        // checkerboard as it was. At x = 71, y = 64 the cell is (100, 100), an even sum, so the
        // horizontal strip is on top; one cell to the right the vertical one is.
        double u = (x - 64) / cell + 100, v = (y - 64) / cell + 100;
        int cu = static_cast<int>(std::floor(u)), cv = static_cast<int>(std::floor(v));
        double fu = u - cu, fv = v - cv;
        bool horizontalOnTop = ((cu + cv) & 1) == 0;
        // Each strip is rounded across its width; the lower one is shadowed.
        double across = horizontalOnTop ? fv : fu;
        double along = horizontalOnTop ? fu : fv;
        // A strip covers 0.08 to 0.92 of its cell. Outside that the clamp gives sin(0) or sin(pi),
        // which leaves dark gaps of about 2 pixels between strips.
        double round = std::sin(std::clamp((across - 0.08) / 0.84, 0.0, 1.0) * kPi);
        double tuck = 0.72 + 0.28 * std::sin(along * kPi);
        double value = std::pow(round, 0.6) * tuck;
        double r = std::hypot(x - 64, y - 64);
        double edge = std::exp(-std::pow(r / 44, 4));
        return value * edge;
    });
    mask.Blur(0.5);
}

void PaintWhirl(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double dx = x - 64, dy = y - 64;
        double r = std::hypot(dx, dy);
        double theta = std::atan2(dy, dx);
        // The factor of theta has to be a whole number, here giving three arms; otherwise a seam
        // would show where atan2 jumps from pi to -pi. The r term twists the arms into spirals.
        double arms = 0.5 + 0.5 * std::cos(3 * theta + r * 0.16);
        arms = std::pow(arms, 2.2);
        double core = std::exp(-r * r / 60);
        // Hides the arms near the centre, where they would meet in a knot, and the core fills that
        // place with 0.9.
        double envelope = (1 - SmoothStep(30, 58, r)) * SmoothStep(0, 12, r);
        return std::min(1.0, arms * envelope + core * 0.9);
    });
    mask.Blur(0.5);
}

void PaintClamTexture(Mask& mask)
{
    mask.Fill([](double x, double y) {
        double dx = x - 64, dy = y - 118;
        double r = std::hypot(dx, dy);
        double theta = std::atan2(dy, dx);
        double rings = 0.5 + 0.5 * std::cos(r * 0.55);
        double ribs = 0.5 + 0.5 * std::cos(theta * 46);
        // The weights add up to 1. Ribs fade in with r because they converge at the hinge (64,
        // 118): at r = 10 they are about 1.4 pixels apart, at r = 60 about 8.
        double texture = 0.25 + 0.45 * rings + 0.3 * ribs * SmoothStep(10, 60, r);
        double ex = (x - 64) / 54, ey = (y - 64) / 52;
        double window = 1 - SmoothStep(0.55, 1.0, std::hypot(ex, ey));
        return texture * window;
    });
    mask.Blur(0.45);
}

void PaintOilTip(Mask& mask)
{
    // A thick dab of oil paint: a lumpy outline, ridges from the bristles and
    // bright impasto crests.
    mask.Fill([](double x, double y) {
        double dx = (x - 32) / 25, dy = (y - 32) / 19;
        double theta = std::atan2(dy, dx);
        // Whole multiples of theta keep the outline closed. Dividing r by lump below pushes the
        // rim out where lump is above 1.
        double lump = 1 + 0.12 * std::sin(theta * 3 + 0.7) + 0.07 * std::sin(theta * 7 + 2.1);
        double r = std::hypot(dx, dy) / lump;
        double blob = 1 - SmoothStep(0.78, 1.0, r);
        double ridges = 0.5 + 0.5 * std::sin(y * 0.95 + 3.0 * GradientNoise(x * 0.07, y * 0.05, 297));
        double crest = SmoothStep(0.35, 0.7, GradientNoise(x * 0.16, y * 0.16, 298)) * 0.3;
        double body = 0.72 + 0.16 * ridges + 0.1 * GradientNoise(x * 0.3, y * 0.9, 299);
        return blob * std::min(1.0, body + crest);
    });
    mask.Blur(0.45);
}

void PaintFragments(Mask& mask)
{
    Random random(288);
    mask.Draw([&](cairo_t* cr) {
        for (int i = 0; i < 22; ++i) {
            double angle = random.Range(0, 2 * kPi);
            double distance = std::sqrt(random.Unit()) * 44;
            double cx = 64 + std::cos(angle) * distance, cy = 64 + std::sin(angle) * distance;
            double size = random.Range(7, 19) * (1 - distance / 90);
            int corners = 3 + static_cast<int>(random.Range(0, 3));
            double turn = random.Range(0, 2 * kPi);
            cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.45, 1.0));
            for (int c = 0; c < corners; ++c) {
                // The jitter changes the angle between neighbours by at most 0.8, less than the
                // 1.26 between the corners of a pentagon, so corners stay in order and the outline
                // does not cross itself.
                double a = turn + c * 2 * kPi / corners + random.Range(-0.4, 0.4);
                double s = size * random.Range(0.6, 1.3);
                double px = cx + std::cos(a) * s, py = cy + std::sin(a) * s;
                if (c == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }, 1.0, Mask::Combine::Max);
    mask.Multiply([](double x, double y) { return 0.75 + 0.35 * FractalNoise(x * 0.2, y * 0.2, 3, 2880); });
    mask.Blur(1.6);
    // Comes last because the grain and the blur both change the peak value.
    mask.Normalize(1.0);
}

// Scatters 13 discs with a broad strong middle and a soft rim. Their centres lie within 40 of the
// middle and radii go up to 16, so they stay inside the mask with no window to trim them.
void PaintMultipleSpots(Mask& mask)
{
    Random random(296);
    mask.Draw([&](cairo_t* cr) {
        for (int i = 0; i < 13; ++i) {
            double angle = random.Range(0, 2 * kPi);
            double distance = std::sqrt(random.Unit()) * 40;
            double cx = 64 + std::cos(angle) * distance, cy = 64 + std::sin(angle) * distance;
            double radius = random.Range(5, 16);
            double strength = random.Range(0.55, 1.0);
            cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
            cairo_pattern_add_color_stop_rgba(gradient, 0, 0, 0, 0, strength);
            cairo_pattern_add_color_stop_rgba(gradient, 0.6, 0, 0, 0, strength * 0.85);
            cairo_pattern_add_color_stop_rgba(gradient, 1, 0, 0, 0, 0);
            cairo_set_source(cr, gradient);
            cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(gradient);
        }
    }, 1.0, Mask::Combine::Add);
}

}  // namespace artwork
