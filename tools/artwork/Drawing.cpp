/*
 * Wraps cairo and FreeType for drawing flat pictures with text. A Picture owns an image surface
 * and creates its drawing context on first use. Text goes through one font set, loaded once per
 * process; measuring and drawing select the style the same way, so a width found on the measuring
 * context also holds on a picture. Shapes are built as paths that a later fill or stroke consumes.
 * Missing fonts, or a cairo error noticed while drawing text, end the program with status 1.
 */
#include "Drawing.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace artwork {

// Channels become fractions of 1, so 0x8D (141) turns into about 0.553. Bits above the lowest 24
// are ignored.
Color Rgb(std::uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Gives a at t = 0 and b at t = 1, blending alpha as well. The factor is not clamped.
Color Mix(Color a, Color b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
            a.alpha + (b.alpha - a.alpha) * t};
}

void SetColor(cairo_t* cr, Color color)
{
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

Picture::Picture(int width, int height)
    : mWidth(width), mHeight(height), mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
{
}

Picture::~Picture()
{
    if (mContext)
        cairo_destroy(mContext);
    if (mSurface)
        cairo_surface_destroy(mSurface);
}

// Clears the source's pointers so that its destructor releases nothing; the context moves along
// with the surface it draws on.
Picture::Picture(Picture&& other) noexcept
    : mWidth(other.mWidth), mHeight(other.mHeight), mSurface(other.mSurface), mContext(other.mContext)
{
    other.mSurface = nullptr;
    other.mContext = nullptr;
}

cairo_t* Picture::Context()
{
    if (!mContext) {
        mContext = cairo_create(mSurface);
        cairo_set_antialias(mContext, CAIRO_ANTIALIAS_GOOD);
    }
    return mContext;
}

Picture Picture::Crop(int x, int y, int width, int height) const
{
    Picture copy(width, height);
    cairo_t* cr = copy.Context();
    // The negative offset brings source pixel (x, y) to the copy's origin.
    cairo_set_source_surface(cr, mSurface, -x, -y);
    // Replaces pixels instead of blending, so alpha is copied as it is and areas outside the
    // source stay transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return copy;
}

// Makes the picture fully opaque: pixels with alpha below 128 become the key colour, the others
// are blended over the colour under.
void Picture::Key(Color under, Color key)
{
    // Pending drawing must reach memory before the pixels are read directly; the matching
    // mark_dirty call tells cairo that they were changed.
    cairo_surface_flush(mSurface);
    unsigned char* data = cairo_image_surface_get_data(mSurface);
    int stride = cairo_image_surface_get_stride(mSurface);
    auto channel = [](double c) { return static_cast<std::uint32_t>(std::lround(c * 255)); };
    std::uint32_t keyPixel = 0xFF000000u | channel(key.red) << 16 | channel(key.green) << 8 | channel(key.blue);
    for (int y = 0; y < mHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < mWidth; ++x) {
            std::uint32_t pixel = row[x];
            std::uint32_t alpha = pixel >> 24;
            if (alpha < 128) {
                row[x] = keyPixel;
                continue;
            }
            auto over = [&](int shift, double base) {
                // Stored channels are already multiplied by alpha, so only the background is
                // weighted. A stored 128 at alpha 128 over 0.2 gives 0.502 + 0.2 * 0.498, about
                // 0.602, which is 153.
                double c = ((pixel >> shift) & 0xFF) / 255.0 + base * (1 - alpha / 255.0);
                // The limit keeps a channel from spilling into the neighbouring one.
                return std::min<std::uint32_t>(255, channel(c)) << shift;
            };
            std::uint32_t composed = 0xFF000000u | over(16, under.red) | over(8, under.green) | over(0, under.blue);
            // A composed pixel must never hit the key by chance.
            row[x] = composed == keyPixel ? composed - 1 : composed;
        }
    }
    cairo_surface_mark_dirty(mSurface);
}

namespace {

// Index 0 is the regular face and 1 the bold one, in both arrays. The library must stay open as
// long as the faces are in use.
struct FontSet {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
    std::string paths[2];
};

// Tried in order, and the first file that loads wins. The bold list is searched separately, so the
// two weights can come from different families.
const char* const kRegularFonts[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
const char* const kBoldFonts[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

// Returns null and leaves used unchanged if no candidate opens. The FreeType face is not released
// here because the cairo face goes on using it.
cairo_font_face_t* LoadFace(FT_Library library, const char* const* candidates, std::size_t count, std::string& used)
{
    for (std::size_t i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, candidates[i], 0, &face) == 0) {
            used = candidates[i];
            return cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    }
    return nullptr;
}

// The first call loads the fonts and later calls return the same set. Both faces are present on
// return, so callers need no null test.
FontSet& Fonts()
{
    static FontSet fonts = [] {
        FontSet set;
        if (FT_Init_FreeType(&set.library) != 0) {
            std::fprintf(stderr, "artwork: FreeType does not start\n");
            std::exit(1);
        }
        set.faces[0] = LoadFace(set.library, kRegularFonts, std::size(kRegularFonts), set.paths[0]);
        set.faces[1] = LoadFace(set.library, kBoldFonts, std::size(kBoldFonts), set.paths[1]);
        if (!set.faces[0] || !set.faces[1]) {
            std::fprintf(stderr, "artwork: no usable font (install fonts-dejavu-core)\n");
            std::exit(1);
        }
        return set;
    }();
    return fonts;
}

void SelectStyle(cairo_t* cr, const TextStyle& style)
{
    cairo_set_font_face(cr, Fonts().faces[style.weight == Weight::Bold ? 1 : 0]);
    cairo_set_font_size(cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting and metric rounding, advances scale smoothly with the size, which Fitted
    // relies on for its small steps.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The style must already be selected on this context. Tracking counts between letters only:
// "Größe" has seven bytes but five letters, hence four gaps. The test for zero keeps the unsigned
// subtraction from wrapping on empty text.
double Advance(cairo_t* cr, const TextStyle& style, const std::string& text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    std::size_t letters = 0;
    for (unsigned char c : text)
        letters += (c & 0xC0) != 0x80;
    return extents.x_advance + style.tracking * (letters ? static_cast<double>(letters - 1) : 0.0);
}

// Shared by the measuring functions, which select their style before each use since the previous
// one is still set. One pixel is enough because nothing is drawn.
cairo_t* MeasuringContext()
{
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

}  // namespace

double TextWidth(const TextStyle& style, const std::string& text)
{
    cairo_t* cr = MeasuringContext();
    SelectStyle(cr, style);
    return Advance(cr, style, text);
}

// Shrinks in quarter steps and never cuts the text. Size 10 can fall to 7; from 10.5 the last step
// goes from 7.5 to 7.25, just under the 7.35 limit. Text still too wide at that point is returned
// as it is.
TextStyle Fitted(TextStyle style, const std::string& text, double width)
{
    double smallest = style.size * 0.7;
    while (style.size > smallest && TextWidth(style, text) > width)
        style.size -= 0.25;
    return style;
}

// Centres on a capital H whatever the label says, so letters with descenders do not move the
// baseline. With a bearing of -7 and a height of 7, the baseline lies 3.5 below y.
double CentredBaseline(const TextStyle& style, double y)
{
    cairo_t* cr = MeasuringContext();
    SelectStyle(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "H", &extents);
    return y - (extents.y_bearing + extents.height / 2);
}

void DrawText(cairo_t* cr, const TextStyle& style, double x, double y, const std::string& text, Align align)
{
    // Protects the caller's font and colour. The current point is not part of the saved state and
    // stays behind the text.
    cairo_save(cr);
    SelectStyle(cr, style);
    double width = Advance(cr, style, text);
    if (align == Align::Centre)
        x -= width / 2;
    else if (align == Align::Right)
        x -= width;
    SetColor(cr, style.color);
    if (style.tracking == 0) {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, text.c_str());
    } else {
        // Letter by letter, a letter being one UTF-8 sequence.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            std::string one = text.substr(i, length);
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, one.c_str());
            cairo_text_extents_t extents;
            cairo_text_extents(cr, one.c_str(), &extents);
            x += extents.x_advance + style.tracking;
            i += length;
        }
    }
    cairo_restore(cr);
    // A cairo error sticks to its context, so this also catches failures from earlier drawing
    // steps.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artwork: drawing \"%s\" failed: %s\n", text.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
        std::exit(1);
    }
}

std::string FontSummary()
{
    return Fonts().paths[0] + ", " + Fonts().paths[1];
}

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    // Limits the radius to half the shorter side so that the corner arcs cannot overlap.
    radius = std::min({radius, width / 2, height / 2});
    constexpr double kQuarter = 1.5707963267948966;
    // Keeps cairo from joining the first arc to a leftover current point. Lines between the arcs
    // are added by cairo itself.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kQuarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

// Fills and consumes the current path. y0 and y1 place the gradient only; beyond them the end
// colours continue.
void FillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace artwork
