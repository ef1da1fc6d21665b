// Drawing helpers for the editor's pictures: colours, rounded shapes, text in
// the house typeface, and pictures owned as cairo image surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace artwork {

struct Color {
    double red, green, blue, alpha;
};
// From 0xRRGGBB.
Color Rgb(std::uint32_t rgb, double alpha = 1.0);
Color Mix(Color a, Color b, double t);
void SetColor(cairo_t* cr, Color color);

// An ARGB picture that owns its surface; the drawing context is made on demand.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) = delete;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    cairo_surface_t* Surface() const { return mSurface; }
    cairo_t* Context();
    // A copy of the area (x, y, width, height).
    Picture Crop(int x, int y, int width, int height) const;
    // Replaces every pixel whose alpha is below half by opaque `key`, and
    // composites the rest over `under`: the picture then carries its own
    // transparent colour.
    void Key(Color under, Color key);

private:
    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface;
    cairo_t* mContext = nullptr;
};

// Typefaces of the house, found by path with fallbacks.
enum class Weight { Regular, Bold };
struct TextStyle {
    double size;  // pixels
    Weight weight = Weight::Regular;
    Color color = {1, 1, 1, 1};
    double tracking = 0;  // extra pixels between letters
};
enum class Align { Left, Centre, Right };

// Draws one line with its baseline at y.
void DrawText(cairo_t* cr, const TextStyle& style, double x, double y, const std::string& text,
              Align align = Align::Left);
double TextWidth(const TextStyle& style, const std::string& text);
// The style, made smaller (to at most 70 %) until the text fits `width`, so
// that a wider fallback typeface still keeps inside its control.
TextStyle Fitted(TextStyle style, const std::string& text, double width);
// The baseline that centres capital letters of the style on y.
double CentredBaseline(const TextStyle& style, double y);
// The font files in use (for the build log).
std::string FontSummary();

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);

// Fills with a vertical gradient from `top` to `bottom`.
void FillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom);

}  // namespace artwork
