#include "engine/SpanPainter.h"

#include "engine/FixedPoint.h"

namespace {

template <class Rule, std::ptrdiff_t kPixelBytes>
void PaintSpan(const Span& span, const StrokePaint& strokePaint, const BrushSampler& brush)
{
    // Local copies: the byte stores below could alias anything reached
    // through a reference, which would reload these on every pixel.
    const StrokePaint paint = strokePaint;
    const std::uint8_t* const samples = brush.pixels;
    const std::size_t stride = static_cast<std::size_t>(brush.width);
    const std::int32_t count = span.count;
    std::uint8_t* pixel = span.pixel;
    std::uint8_t* coverage = span.coverage;
    std::uint32_t u = span.u;
    std::uint32_t v = span.v;
    const std::uint32_t du = static_cast<std::uint32_t>(span.du);
    const std::uint32_t dv = static_cast<std::uint32_t>(span.dv);
    // The coordinates stay inside the brush for the whole span; they are
    // stepped as unsigned values so that the step past the last pixel is
    // defined too.
    if (dv == 0) {
        // Unrotated spans (and every span at angles 0 and 128) stay on one
        // brush row.
        const std::uint8_t* brushRow = samples + FixedWhole(v) * stride;
        for (std::int32_t i = 0; i < count; ++i) {
            Rule::Apply(pixel, coverage, brushRow[FixedWhole(u)], paint);
            u += du;
            pixel += kPixelBytes;
            coverage += kPixelBytes;
        }
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        Rule::Apply(pixel, coverage, samples[FixedWhole(v) * stride + FixedWhole(u)], paint);
        u += du;
        v += dv;
        pixel += kPixelBytes;
        coverage += kPixelBytes;
    }
}

template <std::ptrdiff_t kPixelBytes>
constexpr SpanFunction kPainters[kMixingModeCount] = {
    PaintSpan<BlendRule, kPixelBytes>, PaintSpan<OverRule, kPixelBytes>, PaintSpan<UnderRule, kPixelBytes>,
    PaintSpan<SumRule, kPixelBytes>, PaintSpan<DiffRule, kPixelBytes>,
};

}  // namespace

SpanFunction SpanPainterFor(std::int32_t mixing, PixelLayout layout)
{
    if (mixing < 0 || mixing >= kMixingModeCount)
        mixing = kBlend;
    return layout == PixelLayout::BandRow ? kPainters<kBandPixelBytes>[mixing]
                                          : kPainters<kWholeStrokePixelBytes>[mixing];
}
