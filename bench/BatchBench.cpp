// Speed of a batch of corvelle apply, files read and written: 40 photos of
// one megapixel (JPEG, made from the sample photographs) painted with the
// factory style "Standard Styles/Default" into a folder, one at a time with
// every thread against side by side as the tool chooses, its threads shared
// out among the pictures painted at once. It ends by printing both times
// and their ratio.
//
//   BatchBench [benchmark flags]
#include "cli/BatchPainting.h"
#include "cli/BatchPlan.h"
#include "cli/ImageFile.h"
#include "cli/Options.h"
#include "cli/StyleLibrary.h"
#include "cli/Temporaries.h"
#include "host/run/PaintingThreads.h"
#include "tests/support/RunProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 40;
constexpr int kSide = 1000;  // a megapixel
constexpr int kIterations = 3;
const char* const kSamples[] = {"coffee.png", "chelsea.png", "astronaut.png"};

std::string MakeFolder()
{
    char pattern[] = "/tmp/corvelle-batch-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

// The sample scaled to kSide x kSide (bilinear), shifted by `shift` pixels
// so that no two photos of the batch are alike.
cli::Picture Photo(const cli::Picture& sample, int shift)
{
    cli::Picture photo;
    photo.color = filterhost::RgbImage(kSide, kSide);
    const double across = (sample.Width() - 1.0) / (kSide + shift);
    const double down = (sample.Height() - 1.0) / kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double sx = (x + shift) * across, sy = y * down;
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, sample.Width() - 1), y1 = std::min(y0 + 1, sample.Height() - 1);
            const double fx = sx - x0, fy = sy - y0;
            for (int c = 0; c < 3; ++c) {
                const double top = sample.color.Pixel(x0, y0)[c] * (1 - fx) + sample.color.Pixel(x1, y0)[c] * fx;
                const double bottom = sample.color.Pixel(x0, y1)[c] * (1 - fx) + sample.color.Pixel(x1, y1)[c] * fx;
                photo.color.Pixel(x, y)[c] = static_cast<std::uint8_t>(top * (1 - fy) + bottom * fy + 0.5);
            }
        }
    return photo;
}

// The batch's photos in `folder`, and its jobs into folder/out.
std::vector<cli::PlannedJob> MakePhotos(const std::string& folder)
{
    std::vector<cli::Picture> samples;
    const cli::ImageLimits limits{kSide * kSide, true};
    for (const char* name : kSamples) {
        cli::Picture sample;
        if (!cli::ReadImage(std::string(CORVELLE_SOURCE_DIR) + "/samples/" + name, limits, sample).IsOk())
            std::fprintf(stderr, "cannot read the sample %s\n", name);
        samples.push_back(std::move(sample));
    }
    std::filesystem::create_directories(folder + "/out");
    std::vector<cli::PlannedJob> jobs;
    for (int i = 0; i < kPhotos; ++i) {
        const std::string name = "photo" + std::to_string(i) + ".jpg";
        const cli::Picture photo = Photo(samples[i % 3], i * 7);
        if (!cli::WriteImage(folder + "/" + name, photo, cli::WriteOptions{90}).IsOk())
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
        jobs.push_back({{folder + "/" + name, folder + "/out/" + name}, {}});
    }
    return jobs;
}

struct Batch {
    cli::Options options;
    std::unique_ptr<cli::StyleLibrary> library;
    std::vector<cli::PlannedJob> jobs;
    std::size_t atOnce = 1;  // what the tool chooses for it
    int threads = 1;         // all the machine's
};

// Both with every thread, as the tool paints when --threads is not given.
void PaintTheBatch(benchmark::State& state, const Batch* batch, std::size_t atOnce)
{
    const cli::ImageLimits limits = cli::DefaultImageLimits();
    for (auto _ : state) {
        SetPaintingThreads(batch->threads);
        if (!cli::PaintBatchAtOnce(batch->options, *batch->library, limits, batch->jobs, atOnce).IsOk())
            state.SkipWithError("the batch failed");
    }
    state.counters["at once"] = static_cast<double>(atOnce);
    state.counters["photos"] = benchmark::Counter(kPhotos, benchmark::Counter::kIsIterationInvariantRate);
}

// Seconds per iteration of every benchmark, by its name as registered.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

const char kOneAtATime[] = "Batch/40x1MP/OneAtATime";
const char kSideBySide[] = "Batch/40x1MP/SideBySide";

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = MakeFolder();
    if (folder.empty() || InstallFactoryStyles(CORVELLE_SOURCE_DIR, folder + "/library", std::string(CORVELLE_GEN_DIR) + "/styles") != 0) {
        std::fprintf(stderr, "could not install the factory styles\n");
        return 1;
    }
    Batch batch;
    batch.options.command = "apply";
    batch.options.library = folder + "/library";
    batch.options.outDir = folder + "/out";
    batch.options.quiet = true;
    if (!cli::StyleLibrary::Open(batch.options.library, batch.library).IsOk()) {
        std::fprintf(stderr, "could not open the library\n");
        return 1;
    }
    batch.jobs = MakePhotos(folder);
    const int threads = PaintingThreads();
    batch.threads = threads;
    std::vector<cli::Job> painted;
    for (const cli::PlannedJob& planned : batch.jobs)
        painted.push_back(planned.job);
    batch.atOnce = cli::PicturesAtOnce(batch.options, *batch.library, painted, threads);

    benchmark::RegisterBenchmark(kOneAtATime, PaintTheBatch, &batch, std::size_t{1})
        ->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kSideBySide, PaintTheBatch, &batch, batch.atOnce)
        ->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double one = reporter.seconds[kOneAtATime];
    const double side = reporter.seconds[kSideBySide];
    std::printf("\n== figures (the tool's batch, files read and written, in this process)\n");
    std::printf("%d photos of one megapixel, JPEG in and out, Standard Styles/Default, all %d threads:\n", kPhotos,
                threads);
    std::printf("  one at a time:  %.3f s\n", one);
    std::printf("  side by side:   %.3f s (%zu at once, %d to %d threads each)\n", side, batch.atOnce,
                cli::ThreadShareOf(batch.atOnce - 1, batch.atOnce, threads), cli::ThreadShareOf(0, batch.atOnce, threads));
    std::printf("  side by side is %.2f x as fast (target at least 1.5)\n", side > 0 ? one / side : 0.0);
    cli::RemoveAllTemporaries();
    std::filesystem::remove_all(folder);
    return 0;
}
