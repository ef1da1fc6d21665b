// Speed of the stroke painters: for the band painter (PaintStrokeRow, row by
// row) and the whole-stroke painter (PaintWholeStroke), in each mixing rule,
// strokes per second and painted pixels per second for strokes from 32 to
// 512 pixels across. A plain loop that applies the Blend rule to an
// unrotated 128 x 128 mask over the same pixels is the yardstick; the
// program ends by printing the band painter's pixel rate as a share of it.
//
// Painted pixels are the pixels of the painted spans (those that sample
// inside the brush), counted once per configuration outside the timing.
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/MixingRules.h"
#include "engine/PaintingContext.h"
#include "engine/Rasterizer.h"
#include "engine/StrokeList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBrushSide = 128;
constexpr int kCanvasSide = 800;  // holds a 512-pixel stroke at any angle
constexpr int kCentre = kCanvasSide / 2;
constexpr int kAnglesPerRound = 16;  // strokes cycle through these angles
constexpr int kStrokeSizes[] = {32, 64, 128, 256, 512};
constexpr const char* kModeNames[] = {"Blend", "Over", "Under", "Sum", "Diff"};
constexpr double kByteScale = 0.00392156862745098;

enum class Painter { BandRows, WholeStroke };

// A soft round mask: 255 in the middle falling to 0 at the rim, 0 outside.
struct Brush {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kBrushSide * kBrushSide);
    BrushImage image;
    Brush()
    {
        for (int row = 0; row < kBrushSide; ++row)
            for (int column = 0; column < kBrushSide; ++column) {
                const double dx = column - 63.5, dy = row - 63.5;
                const double d = std::sqrt(dx * dx + dy * dy) / 64.0;
                pixels[row * kBrushSide + column] = d >= 1.0 ? 0 : static_cast<std::uint8_t>(255 * (1.0 - d * d));
            }
        image.width = kBrushSide;
        image.height = kBrushSide;
        image.pixels = pixels.data();
    }
};

Brush& TheBrush()
{
    static Brush brush;
    return brush;
}

// The painting the strokes are painted in: its brush image, mixing rule and
// row limit. Never destroyed: its brush images are the program's, not the
// painting's to free.
PaintingContext& ThePainting()
{
    static PaintingContext& painting = *new PaintingContext();
    return painting;
}

// The pixels and coverage the painters work on.
struct Surface {
    std::vector<std::uint8_t> rows = std::vector<std::uint8_t>(kCanvasSide * kCanvasSide * 3, 90);
    std::vector<std::uint8_t> coverage = std::vector<std::uint8_t>(kCanvasSide * kCanvasSide * 3, 0);
    std::vector<std::uint8_t> whole = std::vector<std::uint8_t>(kCanvasSide * kCanvasSide * 4, 90);

    void ResetCoverage(MixingMode mode)
    {
        const std::uint8_t start = mode == kUnder ? 255 : 0;
        std::memset(coverage.data(), start, coverage.size());
        for (std::size_t i = 3; i < whole.size(); i += 4)
            whole[i] = start;
    }
};

std::int32_t ScaleFor(int strokeSize)
{
    return strokeSize * 255 / kBrushSide;
}

StrokeEntry StrokeAt(int strokeSize, int angleIndex)
{
    StrokeEntry stroke{};
    stroke.x = kCentre;
    stroke.y = kCentre;
    stroke.scale = ScaleFor(strokeSize);
    stroke.angleIndex = static_cast<std::uint8_t>(angleIndex * (256 / kAnglesPerRound));
    stroke.red = 240;
    stroke.green = 120;
    stroke.blue = 30;
    stroke.opacity = 200;
    return stroke;
}

// Paints one stroke; the row pointers of the band painter follow its rows.
void Paint(Painter painter, StrokeEntry& stroke, StrokeRaster& raster, Surface& surface)
{
    const PaintingContext& painting = ThePainting();
    stroke.raster = &raster;
    const double scale = stroke.scale * kByteScale;
    if (!BeginStroke(painting, &raster, stroke.angleIndex, scale, scale, stroke.x, stroke.y))
        return;
    const QDRect band{0, 0, kCanvasSide, kCanvasSide};
    if (painter == Painter::WholeStroke) {
        PaintWholeStroke(painting, stroke, surface.whole.data(), band, kCanvasSide * 4);
        return;
    }
    for (;;) {
        const std::size_t offset = static_cast<std::size_t>(raster.row) * kCanvasSide * 3;
        if (PaintStrokeRow(painting, stroke, surface.rows.data() + offset, surface.coverage.data() + offset, band))
            break;
    }
}

// Pixels one round of strokes paints: counted with an all-255 brush and Sum,
// which changes every pixel of every span.
std::int64_t PixelsPerRound(Painter painter, int strokeSize)
{
    std::vector<std::uint8_t> solid(kBrushSide * kBrushSide, 255);
    BrushImage image{kBrushSide, kBrushSide, solid.data()};
    PaintingContext& painting = ThePainting();
    BrushImage* saved = painting.gBrushImage;
    painting.gBrushImage = &image;
    const std::int16_t savedMixing = painting.gEngineValues.mixing;
    painting.gEngineValues.mixing = kSum;
    std::int64_t pixels = 0;
    for (int angle = 0; angle < kAnglesPerRound; ++angle) {
        Surface surface;
        std::fill(surface.rows.begin(), surface.rows.end(), 0);
        std::fill(surface.whole.begin(), surface.whole.end(), 0);
        StrokeEntry stroke = StrokeAt(strokeSize, angle);
        StrokeRaster raster;
        Paint(painter, stroke, raster, surface);
        const std::vector<std::uint8_t>& bytes = painter == Painter::WholeStroke ? surface.whole : surface.rows;
        const std::size_t step = painter == Painter::WholeStroke ? 4 : 3;
        for (std::size_t i = 0; i < bytes.size(); i += step)
            pixels += bytes[i] != 0;
    }
    painting.gEngineValues.mixing = savedMixing;
    painting.gBrushImage = saved;
    return pixels;
}

void PaintStrokes(benchmark::State& state, Painter painter, MixingMode mode, int strokeSize)
{
    const std::int64_t pixelsPerRound = PixelsPerRound(painter, strokeSize);
    PaintingContext& painting = ThePainting();
    painting.gBrushImage = &TheBrush().image;
    painting.gEngineValues.mixing = mode;
    Surface surface;
    surface.ResetCoverage(mode);
    StrokeRaster raster;
    std::int64_t strokes = 0;
    const bool keepsCoverage = mode == kOver || mode == kUnder;
    for (auto _ : state) {
        for (int angle = 0; angle < kAnglesPerRound; ++angle) {
            StrokeEntry stroke = StrokeAt(strokeSize, angle);
            Paint(painter, stroke, raster, surface);
        }
        strokes += kAnglesPerRound;
        if (keepsCoverage) {
            // Over and Under would stop painting once the coverage is full.
            state.PauseTiming();
            surface.ResetCoverage(mode);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(surface.rows.data());
        benchmark::DoNotOptimize(surface.whole.data());
    }
    state.counters["strokes"] = benchmark::Counter(static_cast<double>(strokes), benchmark::Counter::kIsRate);
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(strokes / kAnglesPerRound * pixelsPerRound),
                                                  benchmark::Counter::kIsRate);
}

// The yardstick: Blend applied to the unrotated mask, pixel for pixel, over
// the same 3-byte pixels the band painter writes.
void ReferenceBlend(benchmark::State& state)
{
    const Brush& brush = TheBrush();
    Surface surface;
    const StrokePaint paint{{30, 120, 240}, 200};
    const int left = kCentre - kBrushSide / 2;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (int row = 0; row < kBrushSide; ++row) {
            std::uint8_t* pixel = surface.rows.data() + ((kCentre - kBrushSide / 2 + row) * kCanvasSide + left) * 3;
            const std::uint8_t* mask = brush.pixels.data() + row * kBrushSide;
            for (int column = 0; column < kBrushSide; ++column, pixel += 3)
                BlendRule::Apply(pixel, nullptr, mask[column], paint);
        }
        pixels += kBrushSide * kBrushSide;
        benchmark::DoNotOptimize(surface.rows.data());
    }
    state.counters["strokes"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

// The band painter's unrotated 128-pixel Blend strokes over the same pixels.
void BandBlendUnrotated(benchmark::State& state)
{
    PaintingContext& painting = ThePainting();
    painting.gBrushImage = &TheBrush().image;
    painting.gEngineValues.mixing = kBlend;
    Surface surface;
    StrokeRaster raster;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        StrokeEntry stroke = StrokeAt(kBrushSide, 0);
        Paint(Painter::BandRows, stroke, raster, surface);
        pixels += kBrushSide * kBrushSide;
        benchmark::DoNotOptimize(surface.rows.data());
    }
    state.counters["strokes"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

constexpr const char* kReferenceName = "Reference/BlendMask/128";
constexpr const char* kBandUnrotatedName = "BandPainter/BlendUnrotated/128";

// The console report, keeping the pixel rates of the two compared runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the runs; otherwise each run.
        for (const Run& run : runs) {
            const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !isMedian)
                continue;
            const auto pixels = run.counters.find("pixels");
            if (pixels == run.counters.end())
                continue;
            const std::string name = run.run_name.str();
            if (name == kReferenceName)
                referenceRate = pixels->second.value;
            else if (name == kBandUnrotatedName)
                bandRate = pixels->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double referenceRate = 0;
    double bandRate = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    SetRowLimit(ThePainting(), kCanvasSide, kCanvasSide);
    benchmark::RegisterBenchmark(kReferenceName, ReferenceBlend);
    benchmark::RegisterBenchmark(kBandUnrotatedName, BandBlendUnrotated);
    for (Painter painter : {Painter::BandRows, Painter::WholeStroke})
        for (int mode = 0; mode < kMixingModeCount; ++mode)
            for (int size : kStrokeSizes) {
                const std::string name = std::string(painter == Painter::BandRows ? "BandPainter/" : "WholeStroke/") +
                                         kModeNames[mode] + "/" + std::to_string(size);
                benchmark::RegisterBenchmark(name.c_str(), PaintStrokes, painter, static_cast<MixingMode>(mode), size);
            }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.referenceRate > 0 && reporter.bandRate > 0)
        std::printf("Band painter, unrotated 128-pixel Blend strokes: %.0f %% of the reference loop's pixel rate "
                    "(%.3g against %.3g pixels per second)\n",
                    100.0 * reporter.bandRate / reporter.referenceRate, reporter.bandRate, reporter.referenceRate);
    benchmark::Shutdown();
    return 0;
}
