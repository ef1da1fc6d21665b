// Speed of the tool's PNG encoder on a painted 24-megapixel picture: the
// sample photograph enlarged to 6000 x 4000 and painted once, then encoded
// with 1 thread and with all the machine's, in megapixels a second, with
// the file's size. The bytes go to a writer that only counts them, so that
// no disk is timed.
#include "bench/InPlaceApply.h"
#include "cli/PngEncoder.h"
#include "cli/PngFile.h"
#include "editor/EditorFactory.h"
#include "host/run/PaintingThreads.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr std::int32_t kStrokes = 40000;

// `small` stretched to width x height, each sample a bilinear mix of four.
filterhost::RgbImage Enlarged(const filterhost::RgbImage& small, int width, int height)
{
    filterhost::RgbImage large(width, height);
    auto source = [](int at, int count, int smallCount, int& first, int& second) {
        const double position = std::clamp((at + 0.5) * smallCount / count - 0.5, 0.0, smallCount - 1.0);
        first = static_cast<int>(position);
        second = std::min(first + 1, smallCount - 1);
        return position - first;
    };
    for (int y = 0; y < height; ++y) {
        int top = 0, bottom = 0;
        const double down = source(y, height, small.height, top, bottom);
        for (int x = 0; x < width; ++x) {
            int left = 0, right = 0;
            const double across = source(x, width, small.width, left, right);
            for (int channel = 0; channel < 3; ++channel) {
                const double upper = small.Pixel(left, top)[channel] * (1 - across) + small.Pixel(right, top)[channel] * across;
                const double lower
                    = small.Pixel(left, bottom)[channel] * (1 - across) + small.Pixel(right, bottom)[channel] * across;
                large.Pixel(x, y)[channel] = static_cast<std::uint8_t>(std::lround(upper * (1 - down) + lower * down));
            }
        }
    }
    return large;
}

// The painting, made once for all the runs; empty when the sample cannot
// be read.
const cli::Picture& Painting()
{
    static const cli::Picture painting = [] {
        cli::Picture picture;
        const std::string path = std::string(CORVELLE_SOURCE_DIR) + "/samples/coffee.png";
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file || !cli::ReadPng(file, path, cli::ImageLimits{1u << 30, true}, picture).IsOk())
            std::fprintf(stderr, "could not read %s\n", path.c_str());
        if (file)
            std::fclose(file);
        if (picture.Height() > 0)
            picture.color = ApplyInPlace(Enlarged(picture.color, kWidth, kHeight), TestBlock(kStrokes));
        return picture;
    }();
    return painting;
}

void EncodePainting(benchmark::State& state, int threads)
{
    const cli::Picture& painting = Painting();
    std::size_t fileBytes = 0;
    auto count = [&](const std::uint8_t*, std::size_t bytes) {
        fileBytes += bytes;
        return true;
    };
    for (auto _ : state) {
        fileBytes = 0;
        if (cli::EncodePng(painting, threads, count) != cli::PngEncoding::Written)
            state.SkipWithError("the encoder failed");
    }
    state.counters["threads"] = threads;
    state.counters["megapixels"] = benchmark::Counter(painting.Width() * static_cast<double>(painting.Height()) / 1e6,
                                                      benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file MB"] = fileBytes / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    // The applies' runs make the build's editor, as in the tool.
    SetEditorFactory(&CreateEditorApplication);
    benchmark::Initialize(&argc, argv);
    std::vector<int> threadCounts{1};
    if (std::thread::hardware_concurrency() > 1)
        threadCounts.push_back(static_cast<int>(std::thread::hardware_concurrency()));
    for (int threads : threadCounts)
        benchmark::RegisterBenchmark(("EncodePng/6000x4000/threads:" + std::to_string(threads)).c_str(),
                                     EncodePainting, threads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
