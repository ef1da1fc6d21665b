// What the Image Edges mode costs and what it gives.
//
// Cost: a whole apply of a 3000 x 2000 image with about 14 000 strokes 86
// pixels across, with random angles and with the angle (and then size and
// opacity too) following the image's edges; the edge measure's share is
// printed (it should add at most 25 percent).
//
// Quality: each sample photograph painted with about 14 000 strokes 18 pixels
// across (Blend, full opacity, colour from the image), once with random
// angles and once with the angle along the image's edges, for two brushes;
// the structural similarity (SSIM) of the painting's luminance to the
// photograph's is printed for each. With --paintings DIR it also writes, per
// photograph and brush, the photograph, the random-angle painting and the
// Image Edges painting side by side as DIR/<photo>-edges.png (the soft
// brush) and DIR/<photo>-edges-wide.png.
#include "bench/InPlaceApply.h"
#include "editor/EditorFactory.h"
#include "engine/EdgeField.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "filterhost/FilterHost.h"
#include "host/run/EntryPoint.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kStrokes = 14000;
constexpr std::int16_t kSoftBrush = 291;  // Gradient - Soft Edge
constexpr std::int16_t kWideBrush = 100;  // Standard Stroke - Wide

enum class Angles { Random, ImageEdges };

// A block of about `strokes` strokes `side` pixels across on a width x height
// image, painted with `brush` at full opacity, colour from the image.
ParameterBlock StrokeBlock(int width, int height, int strokes, int side, std::int16_t brush, Angles angles)
{
    const auto pixels = static_cast<std::uint32_t>(width * height);
    std::int32_t count = strokes;
    while (StrokeTotal(width, height, DensityFromCount(pixels, count)) < strokes)
        count += 20;
    ParameterBlock block = TestBlock(count);
    block.randomSeed = 1;
    block.currentBrushId = brush;
    block.brushSlotIds[0] = brush;  // the current brush paints only from a slot
    block.hueVariation = block.saturationVariation = block.brightnessVariation = 0;
    block.opacityMode = 1;
    block.opacityValue1 = 100;
    block.opacityVariation = 0;
    // The size value whose area fraction gives strokes `side` pixels across.
    const double fraction = (side - 0.5) * (side - 0.5) / (static_cast<double>(width) * height);
    block.sizeMode = 1;
    block.sizeValue1 = static_cast<std::int32_t>(fraction * 9999 / 0.04);
    block.sizeVariation = 0;
    block.angleVariation = 0;
    if (angles == Angles::Random) {
        block.angleMode = 2;
        block.angleValue1 = -180;
        block.angleValue2 = 180;
    } else {
        block.angleMode = kBlockModeImageEdges;
        block.angleValue1 = 0;
        block.angleValue2 = 0;
    }
    return block;
}

void ApplyTarget(benchmark::State& state, ParameterBlock block)
{
    const filterhost::RgbImage picture = TestPicture(3000, 2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyInPlace(picture, block).pixels.data());
}

ParameterBlock TargetBlock(Angles angles, bool sizeAndOpacityToo)
{
    ParameterBlock block = StrokeBlock(3000, 2000, kStrokes, 86, kWideBrush, angles);
    if (sizeAndOpacityToo) {
        block.sizeMode = block.opacityMode = kBlockModeImageEdges;
        block.sizeValue2 = block.sizeValue1 / 2;
        block.opacityValue2 = 60;
    }
    return block;
}

// The edge measure alone at every stroke of the 3000 x 2000 apply, as its
// first pass takes it.
void MeasureTarget(benchmark::State& state)
{
    const filterhost::RgbImage picture = TestPicture(3000, 2000);
    PaintingContext painting;
    painting.gParams = TargetBlock(Angles::ImageEdges, false);
    painting.gParams.density = DensityFromCount(3000 * 2000, painting.gParams.strokeCount);
    LayoutStrokes(painting, 3000, 2000, painting.gParams.density, nullptr, 0);
    const StrokeList& strokes = painting.gStrokes;
    const std::int32_t radius = painting.gEngineValues.edgeRadius;
    const SampleSource source{picture.pixels.data(), 3000 * 3, 3, 3000, 2000, 0, SampleOrder::RedGreenBlue};
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::int32_t i = 0; i < strokes.count; ++i)
            sum += MeasureEdge(source, strokes.entries[i].x, strokes.entries[i].y, radius).strength;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["strokes"] = static_cast<double>(strokes.count);
    state.counters["radius"] = radius;
}

// --- Pictures --------------------------------------------------------------

bool ReadPng(const std::string& path, filterhost::RgbImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGB;
    image = filterhost::RgbImage(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const filterhost::RgbImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
}

// The images side by side, 8 white pixels apart.
filterhost::RgbImage SideBySide(const std::vector<const filterhost::RgbImage*>& images)
{
    constexpr int kGap = 8;
    int width = -kGap, height = 0;
    for (const filterhost::RgbImage* image : images) {
        width += image->width + kGap;
        height = std::max(height, image->height);
    }
    filterhost::RgbImage sheet(width, height);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), 255);
    int left = 0;
    for (const filterhost::RgbImage* image : images) {
        for (int y = 0; y < image->height; ++y)
            std::memcpy(sheet.Pixel(left, y), image->Pixel(0, y), static_cast<std::size_t>(image->width) * 3);
        left += image->width + kGap;
    }
    return sheet;
}

// --- Structural similarity -------------------------------------------------

std::vector<double> Luminance(const filterhost::RgbImage& image)
{
    std::vector<double> y(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < y.size(); ++i) {
        const std::uint8_t* p = &image.pixels[i * 3];
        y[i] = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
    return y;
}

// Separable Gaussian filter (sigma 1.5, 11 taps) over the valid area: the
// result is (width - 10) x (height - 10).
std::vector<double> Gaussian(const std::vector<double>& plane, int width, int height)
{
    constexpr int kRadius = 5;
    double taps[2 * kRadius + 1];
    double sum = 0.0;
    for (int k = -kRadius; k <= kRadius; ++k)
        sum += taps[k + kRadius] = std::exp(-k * k / (2.0 * 1.5 * 1.5));
    for (double& tap : taps)
        tap /= sum;
    const int innerWidth = width - 2 * kRadius, innerHeight = height - 2 * kRadius;
    std::vector<double> across(static_cast<std::size_t>(innerWidth) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < innerWidth; ++x) {
            double value = 0.0;
            for (int k = 0; k <= 2 * kRadius; ++k)
                value += taps[k] * plane[static_cast<std::size_t>(y) * width + x + k];
            across[static_cast<std::size_t>(y) * innerWidth + x] = value;
        }
    std::vector<double> result(static_cast<std::size_t>(innerWidth) * innerHeight);
    for (int y = 0; y < innerHeight; ++y)
        for (int x = 0; x < innerWidth; ++x) {
            double value = 0.0;
            for (int k = 0; k <= 2 * kRadius; ++k)
                value += taps[k] * across[static_cast<std::size_t>(y + k) * innerWidth + x];
            result[static_cast<std::size_t>(y) * innerWidth + x] = value;
        }
    return result;
}

// The mean SSIM of the luminance of two images of one size (the usual
// constants: K1 0.01, K2 0.03, range 255, an 11-tap Gaussian window).
double StructuralSimilarity(const filterhost::RgbImage& a, const filterhost::RgbImage& b)
{
    const int w = a.width, h = a.height;
    const std::vector<double> x = Luminance(a), y = Luminance(b);
    std::vector<double> xx(x.size()), yy(x.size()), xy(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        xx[i] = x[i] * x[i];
        yy[i] = y[i] * y[i];
        xy[i] = x[i] * y[i];
    }
    const std::vector<double> mx = Gaussian(x, w, h), my = Gaussian(y, w, h);
    const std::vector<double> sxx = Gaussian(xx, w, h), syy = Gaussian(yy, w, h), sxy = Gaussian(xy, w, h);
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    double total = 0.0;
    for (std::size_t i = 0; i < mx.size(); ++i) {
        const double vx = sxx[i] - mx[i] * mx[i], vy = syy[i] - my[i] * my[i], cxy = sxy[i] - mx[i] * my[i];
        total += ((2 * mx[i] * my[i] + c1) * (2 * cxy + c2))
            / ((mx[i] * mx[i] + my[i] * my[i] + c1) * (vx + vy + c2));
    }
    return total / static_cast<double>(mx.size());
}

// How far a painting keeps brushwork: the mean absolute luminance difference
// between neighbouring pixels, as a share of the photograph's. A blur of the
// photograph falls well below 1; strokes with their edges and texture stay
// near it or above.
double DetailShare(const filterhost::RgbImage& painting, const filterhost::RgbImage& photo)
{
    auto detail = [](const filterhost::RgbImage& image) {
        const std::vector<double> y = Luminance(image);
        double sum = 0.0;
        for (int row = 0; row < image.height; ++row)
            for (int column = 1; column < image.width; ++column)
                sum += std::abs(y[static_cast<std::size_t>(row) * image.width + column]
                                - y[static_cast<std::size_t>(row) * image.width + column - 1]);
        return sum;
    };
    return detail(painting) / detail(photo);
}

void PrintQuality(const char* paintingsDir)
{
    struct Brush {
        std::int16_t id;
        const char* name;
    } brushes[] = {{kSoftBrush, "Gradient - Soft Edge"}, {kWideBrush, "Standard Stroke - Wide"}};
    std::printf("\nImage Edges against random angles: SSIM of the luminance to the photograph, about %d strokes "
                "18 pixels across, Blend\n", kStrokes);
    std::printf("%-14s %-24s %8s %8s %8s %12s %12s\n", "photograph", "brush", "random", "edges", "gain",
                "detail rand", "detail edges");
    for (const char* photo : {"astronaut", "coffee", "chelsea"}) {
        filterhost::RgbImage picture;
        if (!ReadPng(std::string(CORVELLE_SOURCE_DIR) + "/samples/" + photo + ".png", picture)) {
            std::printf("%-14s could not be read\n", photo);
            continue;
        }
        for (const Brush& brush : brushes) {
            const filterhost::RgbImage random
                = ApplyInPlace(picture, StrokeBlock(picture.width, picture.height, kStrokes, 18, brush.id, Angles::Random));
            const filterhost::RgbImage edges = ApplyInPlace(
                picture, StrokeBlock(picture.width, picture.height, kStrokes, 18, brush.id, Angles::ImageEdges));
            const double a = StructuralSimilarity(picture, random), b = StructuralSimilarity(picture, edges);
            std::printf("%-14s %-24s %8.3f %8.3f %+8.3f %12.2f %12.2f\n", photo, brush.name, a, b, b - a,
                        DetailShare(random, picture), DetailShare(edges, picture));
            if (paintingsDir) {
                const std::string path = std::string(paintingsDir) + "/" + photo
                    + (brush.id == kSoftBrush ? "-edges.png" : "-edges-wide.png");
                if (!WritePng(path, SideBySide({&picture, &random, &edges})))
                    std::fprintf(stderr, "could not write %s\n", path.c_str());
            }
        }
    }
}

class ShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // The run names carry their options after the name given.
            const std::string name = run.run_name.function_name;
            if (name == "ImageEdges/Apply/RandomAngles")
                randomSeconds = seconds;
            else if (name == "ImageEdges/Apply/EdgeAngles")
                angleSeconds = seconds;
            else if (name == "ImageEdges/Apply/AllThree")
                allSeconds = seconds;
            else if (name == "ImageEdges/MeasureOnly")
                measureSeconds = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double randomSeconds = 0, angleSeconds = 0, allSeconds = 0, measureSeconds = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // The applies' runs make the build's editor, as in the tool.
    SetEditorFactory(&CreateEditorApplication);
    const char* paintingsDir = nullptr;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paintings") == 0 && i + 1 < argc)
            paintingsDir = argv[++i];
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    benchmark::RegisterBenchmark("ImageEdges/Apply/RandomAngles", ApplyTarget, TargetBlock(Angles::Random, false))
        ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("ImageEdges/Apply/EdgeAngles", ApplyTarget, TargetBlock(Angles::ImageEdges, false))
        ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("ImageEdges/Apply/AllThree", ApplyTarget, TargetBlock(Angles::ImageEdges, true))
        ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("ImageEdges/MeasureOnly", MeasureTarget)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&count, arguments.data());
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.randomSeconds > 0 && reporter.angleSeconds > 0) {
        std::printf("\n3000 x 2000 apply, about %d strokes of 86 pixels: %.3f s with random angles, %.3f s with the "
                    "angle along the edges (%+.1f %%)",
                    kStrokes, reporter.randomSeconds, reporter.angleSeconds,
                    100.0 * (reporter.angleSeconds / reporter.randomSeconds - 1.0));
        if (reporter.allSeconds > 0)
            std::printf(", %.3f s with size and opacity too (%+.1f %%)", reporter.allSeconds,
                        100.0 * (reporter.allSeconds / reporter.randomSeconds - 1.0));
        std::printf("; target at most +25 %%\n");
        if (reporter.measureSeconds > 0)
            std::printf("the edge measure alone at every stroke: %.3f s (%.1f %% of the apply with random angles)\n",
                        reporter.measureSeconds, 100.0 * reporter.measureSeconds / reporter.randomSeconds);
    }
    PrintQuality(paintingsDir);
    return 0;
}
