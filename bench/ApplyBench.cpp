// Speed of a whole apply through the entry point, as a host with memory to
// spare runs it (the filter alone, no files), with 1 painting thread and
// with more:
//  - the 3000 x 2000 apply of about 14 000 strokes 86 pixels across (Blend),
//    against a plain one-core loop that applies the Blend rule to an
//    unrotated mask over as many pixels as those strokes paint;
//  - the speed-up of density 4000 at 3000 x 2000 with 1, 2, 4, 8 and all
//    threads, and the cost per stroke at densities 1000 and 4000;
//  - megapixels and strokes per second for "Standard Styles/Default" on
//    1000 x 1000, 4000 x 3000 and 6000 x 4000 (24 megapixels) images, and
//    for a dense style on 1000 x 1000.
// It ends by printing these figures as ratios, and the reference loop's
// time for tools/bench.sh, which times the tool's whole runs beside it.
//
//   ApplyBench [benchmark flags]
//   ApplyBench --target-block FILE   writes the 3000 x 2000 case's block
#include "bench/InPlaceApply.h"
#include "editor/EditorFactory.h"
#include "engine/EngineValues.h"
#include "engine/MixingRules.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "filterhost/FilterHost.h"
#include "host/run/EntryPoint.h"
#include "host/run/PluginRun.h"
#include "platform/Platform.h"
#include "styles/CVApplication.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds parameter blocks, registers a benchmark for each combination of case and thread count,
// runs them and turns the times into ratios. The block builders hand ParameterBlocks to Register,
// whose ApplyImage runs time whole applies of a generated picture, while ReferenceBlend measures a
// pixel rate on one core. FigureReporter files the seconds under each benchmark's name, and
// PrintFigures builds the same names to find them again, so names must agree on both sides. The
// data directory has to be set before library styles are read, and the figures can only be printed
// after the run.
constexpr int kStrokeSide = 86;
constexpr int kTargetStrokes = 14000;
constexpr int kTargetWidth = 3000;
constexpr int kTargetHeight = 2000;
// The 1 has to stay: PrintFigures takes the one-thread time as the base of the speed-ups and of
// the cost per stroke.
constexpr std::int32_t kSpeedUpThreads[] = {1, 2, 4, 8};

std::int32_t AllThreads()
{
    const unsigned hardware = std::thread::hardware_concurrency();
    // The standard library may return 0 when it cannot tell the number of cores; one thread is
    // used then.
    return hardware == 0 ? 1 : static_cast<std::int32_t>(hardware);
}

std::string InstallLibrary()
{
    char pattern[] = "/tmp/corvelle-bench-XXXXXX";
    std::string directory = mkdtemp(pattern);
    if (InstallFactoryStyles(CORVELLE_SOURCE_DIR, directory, std::string(CORVELLE_GEN_DIR) + "/styles") != 0)
        std::fprintf(stderr, "could not install the factory styles\n");
    return directory;
}

// The library style as a block marked modified, with a stroke count.
ParameterBlock StyleBlock(const char* folder, const char* name, std::uint32_t area, std::int32_t density)
{
    CVApplication library;
    library.LoadStyles();
    StyleRecord style;
    // Stays as the result if no style in the library matches both folder and name.
    InitStyle(style, folder, name);
    library.VisitStyles([&](const StyleRecord& candidate) {
        if (std::strcmp(candidate.folderName, folder) == 0 && std::strcmp(candidate.styleName, name) == 0)
            CopyStyle(style, candidate);
    });
    // A density of 0 keeps the style's own stroke count. Otherwise the count depends on the area,
    // so callers must pass the area of the image the block will be applied to.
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
    // The count reaches the grid by way of a density, so the grid may hold fewer strokes than
    // asked for. The search climbs in steps of 100 and stops at the first count whose grid holds
    // at least 14000, so the total can end slightly above the target.
    std::int32_t count = kTargetStrokes;
    while (StrokeTotal(width, height, DensityFromCount(pixels, count)) < kTargetStrokes)
        count += 100;
    ParameterBlock block = TestBlock(count);
    const double area = static_cast<double>(width) * height;
    // For 3000 x 2000 this is 85.5 * 85.5 / 6000000, about 0.001218; times 9999 / 0.04 that gives
    // 304.56, which the cast below cuts to 304.
    const double fraction = (kStrokeSide - 0.5) * (kStrokeSide - 0.5) / area;
    block.sizeMode = 1;
    block.sizeValue1 = static_cast<std::int32_t>(fraction * 9999 / 0.04);
    // One size for all strokes, since PrintFigures counts every stroke as kStrokeSide squared
    // pixels.
    block.sizeVariation = 0;
    return block;
}

std::int32_t StrokesOf(const ParameterBlock& block, int width, int height)
{
    // Takes the same path from count to density to grid as the search in TargetBlock, so the
    // result is the grid's total and not the block's strokeCount.
    return StrokeTotal(width, height, DensityFromCount(static_cast<std::uint32_t>(width * height), block.strokeCount));
}

void RunApply(const filterhost::RgbImage& picture, const ParameterBlock& block)
{
    // The time covers setting up the test host as well as the filter, as ApplyInPlace makes a new
    // host per call. The picture is const, so each iteration starts from the same pixels.
    benchmark::DoNotOptimize(ApplyInPlace(picture, block).pixels.data());
}

void ApplyImage(benchmark::State& state, int width, int height, ParameterBlock block, std::int32_t threads)
{
    const filterhost::RgbImage picture = TestPicture(width, height);
    const double strokes = StrokesOf(block, width, height);
    EntryPointRun().SetPaintingThreads(threads);
    for (auto _ : state)
        RunApply(picture, block);
    EntryPointRun().SetPaintingThreads(0);
    state.counters["threads"] = threads;
    state.counters["megapixels"] = benchmark::Counter(width * height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["strokes"] = benchmark::Counter(strokes, benchmark::Counter::kIsIterationInvariantRate);
}

// The yardstick: Blend on an unrotated kStrokeSide mask, pixel for pixel.
void ReferenceBlend(benchmark::State& state)
{
    std::vector<std::uint8_t> mask(kStrokeSide * kStrokeSide);
    for (int row = 0; row < kStrokeSide; ++row)
        for (int column = 0; column < kStrokeSide; ++column) {
            // 42.5 is the middle of columns and rows 0 to 85.
            const double dx = column - 42.5, dy = row - 42.5;
            const double d = std::sqrt(dx * dx + dy * dy) / 43.0;
            // The value falls with the square of the distance. The four middle pixels have d of
            // about 0.016 and get 254; a corner has d of about 1.4 and gets 0. Corners are still
            // visited and counted in the loop below.
            mask[row * kStrokeSide + column] = d >= 1.0 ? 0 : static_cast<std::uint8_t>(255 * (1.0 - d * d));
        }
    std::vector<std::uint8_t> pixels(kStrokeSide * kStrokeSide * 3, 128);
    const StrokePaint paint{{30, 120, 240}, 200};
    for (auto _ : state) {
        for (int i = 0; i < kStrokeSide * kStrokeSide; ++i)
            BlendRule::Apply(&pixels[i * 3], nullptr, mask[i], paint);
        benchmark::DoNotOptimize(pixels.data());
    }
    // The amount is per iteration, 86 * 86 = 7396 pixels; the library multiplies it by the
    // iterations and divides by the time.
    state.counters["pixels"] = benchmark::Counter(kStrokeSide * kStrokeSide, benchmark::Counter::kIsIterationInvariantRate);
}

// Seconds per run of every benchmark, by name (the median with repetitions).
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Mean, deviation and other aggregates share the run's name and would overwrite its
            // time. With repetitions the median arrives after the single runs and replaces them.
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            // Equals the name given to RegisterBenchmark only because no option such as MinTime is
            // set there; the library appends those to the name.
            const std::string name = run.run_name.str();
            seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            // The counter is already a rate here, in pixels per second.
            if (name == "Reference/BlendMask/86")
                referencePixelRate = run.counters.at("pixels").value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Seconds(const std::string& name) const
    {
        const auto found = seconds.find(name);
        // 0.0 stands for a benchmark that did not run, for example one left out by a filter flag.
        return found == seconds.end() ? 0.0 : found->second;
    }
    std::map<std::string, double> seconds;
    double referencePixelRate = 0;
};

std::string Name(const char* what, std::int32_t threads)
{
    return std::string(what) + "/threads:" + std::to_string(threads);
}

void Register(const char* what, int width, int height, const ParameterBlock& block, std::int32_t threads)
{
    // The library keeps copies of the arguments, so callers may pass a temporary block.
    benchmark::RegisterBenchmark(Name(what, threads).c_str(), ApplyImage, width, height, block, threads)
        ->Unit(benchmark::kMillisecond);
}

void PrintFigures(const FigureReporter& reporter, const ParameterBlock& target, const ParameterBlock& density1000,
                  const ParameterBlock& density4000)
{
    const std::int32_t all = AllThreads();
    const std::int32_t strokes = StrokesOf(target, kTargetWidth, kTargetHeight);
    // Whole squares, with overlaps counted again: 14000 strokes make about 104 million pixels on
    // an image of 6 million.
    const double painted = static_cast<double>(strokes) * kStrokeSide * kStrokeSide;
    const double reference = reporter.referencePixelRate > 0 ? painted / reporter.referencePixelRate : 0.0;
    std::printf("\n== figures (filter alone, in this process)\n");
    std::printf("reference seconds: %.4f\n", reference);
    std::printf("3000 x 2000, %d strokes of %d pixels, Blend; the one-core reference loop over the same %.0f million "
                "pixels: %.3f s\n",
                strokes, kStrokeSide, painted / 1e6, reference);
    for (std::int32_t threads : {1, all}) {
        const double seconds = reporter.Seconds(Name("Apply/Target/3000x2000", threads));
        std::printf("  %2d threads: %.3f s, %.2f x the reference loop\n", threads, seconds,
                    reference > 0 ? seconds / reference : 0.0);
    }
    const double one = reporter.Seconds(Name("Apply/Density4000/3000x2000", 1));
    std::printf("density 4000 at 3000 x 2000, speed-up against 1 thread:");
    // A speed-up is the one-thread time divided by this one, so 2 s against 0.5 s prints 4.00.
    for (std::int32_t threads : kSpeedUpThreads)
        std::printf(" %d: %.2f,", threads, one / reporter.Seconds(Name("Apply/Density4000/3000x2000", threads)));
    std::printf(" %d (all): %.2f\n", all, one / reporter.Seconds(Name("Apply/Density4000/3000x2000", all)));
    const double per1000 = reporter.Seconds(Name("Apply/Density1000/3000x2000", 1))
        / StrokesOf(density1000, kTargetWidth, kTargetHeight);
    // Both costs divide by the grid's own stroke total, so a ratio near 1 means that time grows in
    // step with the number of strokes.
    const double per4000 = one / StrokesOf(density4000, kTargetWidth, kTargetHeight);
    std::printf("cost per stroke on 1 thread: density 1000 %.1f us, density 4000 %.1f us, ratio %.2f (target at most "
                "1.2)\n",
                per1000 * 1e6, per4000 * 1e6, per4000 / per1000);
    std::printf("Default on 6000 x 4000 (24 megapixels), %d threads: %.3f s\n", all,
                reporter.Seconds(Name("Apply/Default/6000x4000", all)));
}

}  // namespace

int main(int argc, char** argv)
{
    // The applies' runs make the build's editor, as in the tool.
    SetEditorFactory(&CreateEditorApplication);
    if (argc == 3 && std::strcmp(argv[1], "--target-block") == 0) {
        const ParameterBlock block = TargetBlock(kTargetWidth, kTargetHeight);
        FILE* file = std::fopen(argv[2], "wb");
        const bool written = file && std::fwrite(&block, sizeof(block), 1, file) == 1;
        if (file)
            std::fclose(file);
        return written ? 0 : 1;
    }
    platform::SetDataDirectory(InstallLibrary());
    const std::int32_t all = AllThreads();
    const std::uint32_t small = 1000 * 1000;
    const std::uint32_t large = 4000 * 3000;
    const std::uint32_t huge = 6000 * 4000;
    const std::uint32_t target = kTargetWidth * kTargetHeight;
    const ParameterBlock targetBlock = TargetBlock(kTargetWidth, kTargetHeight);
    const ParameterBlock density1000 = StyleBlock("Standard Styles", "Default", target, 1000);
    const ParameterBlock density4000 = StyleBlock("Standard Styles", "Default", target, 4000);
    benchmark::RegisterBenchmark("Reference/BlendMask/86", ReferenceBlend);
    for (std::int32_t threads : {1, all})
        Register("Apply/Target/3000x2000", kTargetWidth, kTargetHeight, targetBlock, threads);
    Register("Apply/Density1000/3000x2000", kTargetWidth, kTargetHeight, density1000, 1);
    for (std::int32_t threads : kSpeedUpThreads)
        Register("Apply/Density4000/3000x2000", kTargetWidth, kTargetHeight, density4000, threads);
    Register("Apply/Density4000/3000x2000", kTargetWidth, kTargetHeight, density4000, all);
    Register("Apply/Default/1000x1000", 1000, 1000, StyleBlock("Standard Styles", "Default", small, 0), all);
    Register("Apply/Default/4000x3000", 4000, 3000, StyleBlock("Standard Styles", "Default", large, 0), all);
    Register("Apply/Default/6000x4000", 6000, 4000, StyleBlock("Standard Styles", "Default", huge, 0), all);
    Register("Apply/Dense/1000x1000", 1000, 1000, StyleBlock("Standard Styles", "Default", small, 40000), all);
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter, targetBlock, density1000, density4000);
    return 0;
}
