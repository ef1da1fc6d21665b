// The about picture: a few strokes painted with the built-in brushes behind
// the product's name and version.
#include "BrushArt.h"
#include "Glyphs.h"
#include "Noise.h"
#include "Theme.h"
#include "WindowArt.h"

#include <cmath>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

// A brush mask as an alpha surface, for painting with it.
cairo_surface_t* BrushSurface(int id)
{
    for (const BrushArt& art : BrushCatalog()) {
        if (art.id != id)
            continue;
        std::vector<std::uint8_t> bytes = DrawBrush(art);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, art.width, art.height);
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < art.width; ++x)
                data[y * stride + x] = bytes[static_cast<std::size_t>(y) * art.width + x];
        cairo_surface_mark_dirty(surface);
        return surface;
    }
    return nullptr;
}

// One dab of a brush: centred at (x, y), scaled, turned and tinted.
void Dab(cairo_t* cr, cairo_surface_t* brush, double x, double y, double scale, double angle, Color color,
         double stretch = 1.0)
{
    int w = cairo_image_surface_get_width(brush), h = cairo_image_surface_get_height(brush);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale * stretch, scale / stretch);
    SetColor(cr, color);
    cairo_mask_surface(cr, brush, -w / 2.0, -h / 2.0);
    cairo_restore(cr);
}

Color Palette(double t)
{
    // Warm ochre through coral to rose and a cool violet, the house colours.
    const Color stops[] = {Rgb(0xF6B54A), Rgb(0xFF8A4C), Rgb(0xF2556F), Rgb(0xB2508F), Rgb(0x5A5DB8)};
    double scaled = std::fmod(std::max(0.0, t), 1.0) * 4;
    int i = static_cast<int>(scaled);
    return Mix(stops[i], stops[std::min(4, i + 1)], scaled - i);
}

}  // namespace

Picture AboutPicture()
{
    const int width = 400, height = 300;
    Picture picture(width, height);
    cairo_t* cr = picture.Context();
    cairo_rectangle(cr, 0, 0, width, height);
    FillVertical(cr, 0, height, Rgb(0x1A1B20), Rgb(0x121316));
    // Strokes laid along two sweeping ribbons, as the engine lays them: many
    // small dabs, each turned along the ribbon and tinted from the palette,
    // over a faint haze of smoke.
    cairo_surface_t* wide = BrushSurface(100);
    cairo_surface_t* smudge = BrushSurface(280);
    cairo_surface_t* dry = BrushSurface(290);
    cairo_surface_t* smoke = BrushSurface(103);
    Random random(274);
    for (int i = 0; i < 14; ++i) {
        Color haze = Palette(random.Unit());
        haze.alpha = 0.10;
        Dab(cr, smoke, random.Range(0, 400), random.Range(40, 190), random.Range(0.8, 1.4), random.Range(-0.5, 0.5), haze);
    }
    struct Ribbon {
        double y, amplitude, phase, width, hueStart, hueSpan, alpha;
        int dabs;
    };
    const Ribbon ribbons[] = {
        {128, 46, 0.4, 50, 0.0, 0.85, 0.85, 700},
        {74, 30, 1.6, 18, 0.55, 0.45, 0.6, 260},
    };
    for (const Ribbon& ribbon : ribbons)
        for (int i = 0; i < ribbon.dabs; ++i) {
            double t = random.Unit();
            double band = random.Range(-1, 1);
            double x = -30 + t * 460;
            double slope = std::cos(t * kPi * 1.2 + ribbon.phase) * ribbon.amplitude * kPi * 1.2 / 460;
            double y = ribbon.y + ribbon.amplitude * std::sin(t * kPi * 1.2 + ribbon.phase) + band * ribbon.width -
                       t * 26;
            double angle = std::atan(slope) - 0.06 + random.Range(-0.18, 0.18);
            double scale = random.Range(0.12, 0.26) * (1.05 - 0.35 * std::abs(band));
            Color color = Palette(ribbon.hueStart + t * ribbon.hueSpan + band * 0.08 + random.Range(-0.05, 0.05));
            // Now and then a lighter stroke catches the light.
            if (random.Unit() < 0.07)
                color = Mix(color, Rgb(0xFFF1DC), 0.55);
            color.alpha = ribbon.alpha * random.Range(0.55, 1.0) * (1 - 0.45 * std::abs(band));
            double pick = random.Unit();
            cairo_surface_t* brush = pick < 0.72 ? wide : (pick < 0.92 ? smudge : dry);
            Dab(cr, brush, x, y, scale, angle, color, random.Range(1.5, 2.1));
        }
    cairo_surface_destroy(wide);
    cairo_surface_destroy(smudge);
    cairo_surface_destroy(dry);
    cairo_surface_destroy(smoke);
    // Darken the lower part for the text.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 120, 0, 300);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.07, 0.075, 0.09, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.45, 0.07, 0.075, 0.09, 0.82);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.07, 0.075, 0.09, 0.97);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    GlyphMark(cr, 46, 234, 40);
    TextStyle name{36, Weight::Bold, theme::kText, 0.4};
    DrawText(cr, name, 76, 247, "Corvelle");
    TextStyle version{12, Weight::Bold, theme::kAccent, 0.6};
    DrawText(cr, version, 78, 268, "Version 2.0");
    TextStyle tagline{10.5, Weight::Regular, theme::kTextSoft};
    DrawText(cr, tagline, 376, 247, "Painterly rendering", Align::Right);
    DrawText(cr, tagline, 376, 262, "for image editors", Align::Right);
    TextStyle small{8.5, Weight::Regular, theme::kMuted};
    DrawText(cr, small, 376, 286, "Click to close", Align::Right);
    DrawText(cr, small, 78, 286, "\xC2\xA9 2026 The Corvelle developers");
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    SetColor(cr, theme::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return picture;
}

}  // namespace artwork
