/*
 * Works on a gray picture held as one row-major float array, built up in steps and turned into
 * bytes at the end. Fill and Multiply compute pixels from a function, Draw rasterises a cairo
 * drawing and hands it to Combine, and Blur, Normalize and FadeBorder rework the values in place.
 * Values may leave 0..1 between steps, since Combine does not limit them; Clamp or ToBytes brings
 * them back. Order matters: a Blur after FadeBorder would spread paint into the empty border
 * again.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace artwork {

// Rises from 0 at edge0 to 1 at edge1, level at both ends; the edges must differ because their
// distance is the divisor. With edges 0 and 4, x = 1 gives t = 0.25 and a result of about 0.156.
double SmoothStep(double edge0, double edge1, double x)
{
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Mask::Mask(int width, int height)
    : mWidth(width), mHeight(height), mValues(static_cast<std::size_t>(width) * height, 0.0f)
{
}

float Mask::Sample(double x, double y) const
{
    // Pixel centres lie at half coordinates, so x = 2.5 reads column 2 alone and x = 3 averages
    // columns 2 and 3.
    x -= 0.5;
    y -= 0.5;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    double fx = x - x0;
    double fy = y - y0;
    auto value = [&](int px, int py) -> double {
        if (px < 0 || py < 0 || px >= mWidth || py >= mHeight)
            return 0.0;
        return At(px, py);
    };
    double top = value(x0, y0) * (1 - fx) + value(x0 + 1, y0) * fx;
    double bottom = value(x0, y0 + 1) * (1 - fx) + value(x0 + 1, y0 + 1) * fx;
    return static_cast<float>(top * (1 - fy) + bottom * fy);
}

void Mask::Fill(const std::function<double(double, double)>& f)
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            At(x, y) = static_cast<float>(f(x + 0.5, y + 0.5));
}

void Mask::Multiply(const std::function<double(double, double)>& f)
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            At(x, y) = static_cast<float>(At(x, y) * f(x + 0.5, y + 0.5));
}

void Mask::Draw(const std::function<void(cairo_t*)>& paint, double weight, enum Combine combine)
{
    // The surface holds alpha only, so the colours `paint` sets do not matter, just their opacity.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mWidth, mHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Mask drawn(mWidth, mHeight);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            drawn.At(x, y) = data[y * stride + x] / 255.0f;
    cairo_surface_destroy(surface);
    Combine(drawn, weight, combine);
}

void Mask::Combine(const Mask& other, double weight, enum Combine combine)
{
    // Pixels are paired by index, so both masks must have the same size.
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        float value = static_cast<float>(other.mValues[i] * weight);
        switch (combine) {
        case Combine::Max: mValues[i] = std::max(mValues[i], value); break;
        case Combine::Add: mValues[i] += value; break;
        case Combine::Subtract: mValues[i] -= value; break;
        case Combine::Multiply: mValues[i] *= value; break;
        }
    }
}

// Blurs rows into `pass`, then columns back into the mask, which gives a two-dimensional Gaussian
// at far less cost. The kernel reaches three sigma: 1.5 gives a radius of 5 and 11 weights. Pixels
// outside count as zero, so paint near the border gets weaker.
void Mask::Blur(double sigma)
{
    if (sigma <= 0)
        return;
    int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<double> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += kernel[i + radius];
    }
    for (double& k : kernel)
        k /= sum;
    std::vector<float> pass(mValues.size());
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            double total = 0;
            for (int i = -radius; i <= radius; ++i) {
                int sx = x + i;
                if (sx >= 0 && sx < mWidth)
                    total += kernel[i + radius] * At(sx, y);
            }
            pass[static_cast<std::size_t>(y) * mWidth + x] = static_cast<float>(total);
        }
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            double total = 0;
            for (int i = -radius; i <= radius; ++i) {
                int sy = y + i;
                if (sy >= 0 && sy < mHeight)
                    total += kernel[i + radius] * pass[static_cast<std::size_t>(sy) * mWidth + x];
            }
            At(x, y) = static_cast<float>(total);
        }
}

void Mask::Clamp()
{
    for (float& value : mValues)
        value = std::clamp(value, 0.0f, 1.0f);
}

void Mask::Normalize(double peak)
{
    float highest = 0;
    for (float value : mValues)
        highest = std::max(highest, value);
    // A mask without paint is left as it is instead of being divided by zero.
    if (highest <= 0)
        return;
    for (float& value : mValues)
        value = static_cast<float>(value / highest * peak);
}

void Mask::FadeBorder(double margin)
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            // Whole pixels to the nearest side, 0 on the outermost ring. `margin` must be above
            // zero; at 4, the second ring keeps about 0.156 of its value.
            double edge = std::min({x, y, mWidth - 1 - x, mHeight - 1 - y});
            At(x, y) = static_cast<float>(At(x, y) * SmoothStep(0, margin, edge));
        }
}

std::vector<std::uint8_t> Mask::ToBytes() const
{
    std::vector<std::uint8_t> bytes(mValues.size());
    // Clamping first keeps values outside 0..1 from wrapping in the byte; 0.5 becomes 128.
    for (std::size_t i = 0; i < mValues.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mValues[i], 0.0f, 1.0f) * 255.0f));
    return bytes;
}

}  // namespace artwork
