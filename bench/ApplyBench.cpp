// Speed of a whole apply through the entry point, as the tool runs it:
// megapixels and strokes per second for 1000 x 1000 and 4000 x 3000 images
// with "Standard Styles/Default" and with a dense style; and the filter work
// of a 3000 x 2000 apply with about 14 000 strokes 86 pixels across,
// compared with a plain loop that applies the Blend rule to an unrotated
// mask over as many pixels as those strokes paint.
#include "engine/EngineValues.h"
#include "engine/MixingRules.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "filterhost/FilterHost.h"
#include "host/run/EntryPoint.h"
#include "platform/Platform.h"
#include "styles/CVApplication.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kStrokeSide = 86;
constexpr int kTargetStrokes = 14000;

std::string InstallLibrary()
{
    char pattern[] = "/tmp/corvelle-bench-XXXXXX";
    std::string directory = mkdtemp(pattern);
    std::string command = std::string(CORVELLE_SOURCE_DIR) + "/tools/install-styles.sh '" + directory + "' '"
        + CORVELLE_GEN_DIR + "/styles' >/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not install the factory styles\n");
    return directory;
}

// The library style as a block marked modified, with a stroke count.
ParameterBlock StyleBlock(const char* folder, const char* name, std::uint32_t area, std::int32_t density)
{
    CVApplication library;
    library.LoadStyles();
    StyleRecord style;
    InitStyle(style, folder, name);
    library.VisitStyles([&](const StyleRecord& candidate) {
        if (std::strcmp(candidate.folderName, folder) == 0 && std::strcmp(candidate.styleName, name) == 0)
            CopyStyle(style, candidate);
    });
    if (density > 0)
        style.strokeCount = CountFromDensity(area, density);
    ParameterBlock block;
    InitParams(block);
    StyleToParams(style, block, area, StyleModified::Yes);
    return block;
}

// A block of strokes kStrokeSide pixels across on a width x height image:
// the size value whose area fraction gives that side.
ParameterBlock TargetBlock(int width, int height)
{
    // The stroke count whose grid holds about kTargetStrokes strokes.
    const auto pixels = static_cast<std::uint32_t>(width * height);
    std::int32_t count = kTargetStrokes;
    while (StrokeTotal(width, height, DensityFromCount(pixels, count)) < kTargetStrokes)
        count += 100;
    ParameterBlock block = TestBlock(count);
    const double area = static_cast<double>(width) * height;
    const double fraction = (kStrokeSide - 0.5) * (kStrokeSide - 0.5) / area;
    block.sizeMode = 1;
    block.sizeValue1 = static_cast<std::int32_t>(fraction * 9999 / 0.04);
    block.sizeVariation = 0;
    return block;
}

filterhost::RgbImage Picture(int width, int height)
{
    return TestPicture(width, height);
}

struct ApplyCounts {
    std::int64_t strokes;
};

void RunApply(const filterhost::RgbImage& picture, const ParameterBlock& block)
{
    filterhost::HostOptions options;
    options.input = filterhost::HostOptions::Input::InPlace;
    options.rowPadding = 0;
    filterhost::FilterHost host(&ENTRYPOINT, options);
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    filterhost::RunReport report = host.Run();
    if (report.result != 0)
        std::fprintf(stderr, "apply failed with %d\n", report.result);
    benchmark::DoNotOptimize(host.Image().pixels.data());
}

void ApplyImage(benchmark::State& state, int width, int height, ParameterBlock block)
{
    const filterhost::RgbImage picture = Picture(width, height);
    const double strokes = StrokeTotal(width, height,
                                       DensityFromCount(static_cast<std::uint32_t>(width * height), block.strokeCount));
    for (auto _ : state)
        RunApply(picture, block);
    state.counters["megapixels"] = benchmark::Counter(width * height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["strokes"] = benchmark::Counter(strokes, benchmark::Counter::kIsIterationInvariantRate);
}

// The yardstick: Blend on an unrotated kStrokeSide mask, pixel for pixel.
void ReferenceBlend(benchmark::State& state)
{
    std::vector<std::uint8_t> mask(kStrokeSide * kStrokeSide);
    for (int row = 0; row < kStrokeSide; ++row)
        for (int column = 0; column < kStrokeSide; ++column) {
            const double dx = column - 42.5, dy = row - 42.5;
            const double d = std::sqrt(dx * dx + dy * dy) / 43.0;
            mask[row * kStrokeSide + column] = d >= 1.0 ? 0 : static_cast<std::uint8_t>(255 * (1.0 - d * d));
        }
    std::vector<std::uint8_t> pixels(kStrokeSide * kStrokeSide * 3, 128);
    const StrokePaint paint{{30, 120, 240}, 200};
    for (auto _ : state) {
        for (int i = 0; i < kStrokeSide * kStrokeSide; ++i)
            BlendRule::Apply(&pixels[i * 3], nullptr, mask[i], paint);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["pixels"] = benchmark::Counter(kStrokeSide * kStrokeSide, benchmark::Counter::kIsIterationInvariantRate);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the runs.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.str();
            if (name == "Reference/BlendMask/86")
                referencePixelRate = run.counters.at("pixels").value;
            else if (name == "Apply/Target/3000x2000")
                targetSeconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double referencePixelRate = 0;
    double targetSeconds = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::SetDataDirectory(InstallLibrary());
    const std::uint32_t small = 1000 * 1000;
    const std::uint32_t large = 4000 * 3000;
    benchmark::RegisterBenchmark("Reference/BlendMask/86", ReferenceBlend);
    benchmark::RegisterBenchmark("Apply/Target/3000x2000", ApplyImage, 3000, 2000, TargetBlock(3000, 2000))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Apply/Default/1000x1000", ApplyImage, 1000, 1000,
                                 StyleBlock("Standard Styles", "Default", small, 0))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Apply/Default/4000x3000", ApplyImage, 4000, 3000,
                                 StyleBlock("Standard Styles", "Default", large, 0))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Apply/Dense/1000x1000", ApplyImage, 1000, 1000,
                                 StyleBlock("Standard Styles", "Default", small, 40000))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Apply/Dense/4000x3000", ApplyImage, 4000, 3000,
                                 StyleBlock("Standard Styles", "Default", large, 40000))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.referencePixelRate > 0 && reporter.targetSeconds > 0) {
        const ParameterBlock target = TargetBlock(3000, 2000);
        const std::int32_t strokes =
            StrokeTotal(3000, 2000, DensityFromCount(3000 * 2000, target.strokeCount));
        const double painted = static_cast<double>(strokes) * kStrokeSide * kStrokeSide;
        const double referenceSeconds = painted / reporter.referencePixelRate;
        std::printf("\n3000 x 2000 apply, %d strokes of %d pixels: %.3f s; the reference loop over the same %.0f "
                    "million pixels: %.3f s; ratio %.2f (target at most 1.5)\n",
                    strokes, kStrokeSide, reporter.targetSeconds, painted / 1e6, referenceSeconds,
                    reporter.targetSeconds / referenceSeconds);
    }
    return 0;
}
