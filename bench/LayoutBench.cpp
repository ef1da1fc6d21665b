// The cost of laying out the strokes of a whole area: about 100 000 strokes
// (1000 x 1000 pixels at density 20 000), with the default jitter, including
// the allocation of the list and the sort by row. Prints strokes per second.
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t kSide = 1000;
constexpr std::int32_t kDensity = 20000;

void LayoutOfAHundredThousandStrokes(benchmark::State& state)
{
    PaintingContext painting;
    InitParams(painting.gParams);
    std::int64_t strokes = 0;
    for (auto _ : state) {
        ReleaseStrokes(painting.gStrokes);
        benchmark::DoNotOptimize(LayoutStrokes(painting, kSide, kSide, kDensity, nullptr, 0));
        strokes += painting.gStrokes.count;
    }
    state.counters["strokes"] = static_cast<double>(painting.gStrokes.count);
    state.counters["strokes_per_second"] = benchmark::Counter(static_cast<double>(strokes), benchmark::Counter::kIsRate);
    ReleaseStrokes(painting.gStrokes);
}

void LayoutOfAPreviewRegion(benchmark::State& state)
{
    PaintingContext painting;
    InitParams(painting.gParams);
    const QDRect region = {426, 426, 574, 574};  // a 148-pixel square in the middle
    std::int64_t strokes = 0;
    for (auto _ : state) {
        ReleaseStrokes(painting.gStrokes);
        benchmark::DoNotOptimize(LayoutStrokes(painting, kSide, kSide, kDensity, &region, 0));
        strokes += painting.gStrokes.count;
    }
    state.counters["strokes"] = static_cast<double>(painting.gStrokes.count);
    state.counters["strokes_per_second"] = benchmark::Counter(static_cast<double>(strokes), benchmark::Counter::kIsRate);
    ReleaseStrokes(painting.gStrokes);
}

}  // namespace

BENCHMARK(LayoutOfAHundredThousandStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutOfAPreviewRegion)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
