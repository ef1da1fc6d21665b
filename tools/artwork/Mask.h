// A gray picture in floating point (0 = no paint, 1 = full paint), the
// working form of a brush while it is drawn.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace artwork {

class Mask {
public:
    Mask(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    float& At(int x, int y) { return mValues[static_cast<std::size_t>(y) * mWidth + x]; }
    float At(int x, int y) const { return mValues[static_cast<std::size_t>(y) * mWidth + x]; }
    // Bilinear sample with zero outside.
    float Sample(double x, double y) const;

    // Sets every pixel from f(x, y), x and y at pixel centres.
    void Fill(const std::function<double(double x, double y)>& f);
    // Multiplies every pixel by f(x, y).
    void Multiply(const std::function<double(double x, double y)>& f);
    // Combines a vector drawing (made with cairo on an alpha surface) into the
    // mask: each pixel becomes max(old, weight × coverage) or old + weight × coverage.
    enum class Combine { Max, Add, Subtract, Multiply };
    void Draw(const std::function<void(cairo_t*)>& paint, double weight = 1.0, Combine combine = Combine::Max);
    void Combine(const Mask& other, double weight, Combine combine);

    void Blur(double sigma);
    void Clamp();
    // Scales so that the brightest pixel becomes `peak`.
    void Normalize(double peak = 1.0);
    // Fades the outermost `margin` pixels to zero so that no brush has a hard
    // square border; the outermost ring becomes exactly zero.
    void FadeBorder(double margin);

    // Rows top first, values rounded to 0..255.
    std::vector<std::uint8_t> ToBytes() const;

private:
    int mWidth;
    int mHeight;
    std::vector<float> mValues;
};

double SmoothStep(double edge0, double edge1, double x);

}  // namespace artwork
