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
void Dab(cairo_t* cr, cairo_surface_t* brush, double x, double y, double scale, double angle, Color color)
{
    int w = cairo_image_surface_get_width(brush), h = cairo_image_surface_get_height(brush);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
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
    // A field of strokes sweeping across the upper two thirds, as the engine
    // would lay them: many small dabs along curved paths.
    cairo_surface_t* wide = BrushSurface(100);
    cairo_surface_t* smudge = BrushSurface(280);
    cairo_surface_t* dry = BrushSurface(290);
    cairo_surface_t* spot = BrushSurface(308);
    Random random(274);
    for (int i = 0; i < 260; ++i) {
        double t = random.Unit();
        double band = random.Range(-1, 1);
        double x = -20 + t * 440;
        double y = 118 + 62 * std::sin(t * kPi * 1.15 + 0.4) * 0.8 + band * 58 - t * 30;
        double angle = std::cos(t * kPi * 1.15 + 0.4) * 0.55 + random.Range(-0.25, 0.25) - 0.1;
        double scale = random.Range(0.22, 0.5) * (1.1 - 0.4 * std::abs(band));
        Color color = Palette(t * 0.9 + band * 0.12 + random.Range(-0.06, 0.06));
        color.alpha = random.Range(0.35, 0.8) * (1 - 0.5 * std::abs(band));
        cairo_surface_t* brush = i % 5 == 0 ? smudge : (i % 3 == 0 ? dry : wide);
        Dab(cr, brush, x, y, scale, angle, color);
    }
    for (int i = 0; i < 26; ++i) {
        double x = random.Range(10, 390), y = random.Range(20, 200);
        Color color = Palette(x / 400.0);
        color.alpha = random.Range(0.15, 0.4);
        Dab(cr, spot, x, y, random.Range(0.04, 0.12), 0, color);
    }
    cairo_surface_destroy(wide);
    cairo_surface_destroy(smudge);
    cairo_surface_destroy(dry);
    cairo_surface_destroy(spot);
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
