// The time of the editor's Preview: the current style rendered over the
// 148 x 148 preview region with 200, 5 000 and 50 000 strokes, with built-in
// brush 100 at the size the editor prepares it. Twice: on a 148 x 148 image,
// where the region is the whole image and every stroke is painted, and in
// the middle of a 1000 x 1000 image, where only the strokes that can touch
// the region are laid out and painted. Then a preview of 5 000 large strokes
// (each about a tenth of the image) with 1 thread and with all, where the
// workers share out the region's rows. Prints the previews per second.
#include "bitmaps/brush/Brush.h"
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "host/run/FinalRendering.h"
#include "host/run/PreviewExchange.h"
#include "host/run/PreviewRendering.h"
#include "host/run/PluginRun.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr std::int32_t kRegionSide = 148;

// The state of the entry point's run with an editor open over the image,
// its first region fetched.
class OpenEditor {
public:
    explicit OpenEditor(std::int16_t imageSide) : mRun(Run())
    {
        mRecord.imageSize = host::Point16{imageSide, imageSide};
        mRecord.filterRect = host::HostRect{0, 0, imageSide, imageSide};
        mRun.gFilterRecord = &mRecord;
        mRun.gShowDialog = true;
        ShareRunWithBrushImage();
        const QDRect filter{0, 0, imageSide, imageSide};
        mRun.gPreviewRegion = InitialPreviewRegion(filter, kRegionSide);
        AllocatePreviewScreens(mRun.gPreviewRegion);
        const filterhost::RgbImage picture = TestPicture(kRegionSide, kRegionSide);
        mRecord.inRect = ToHostRect(mRun.gPreviewRegion);
        PreviewStoreImage(picture.pixels.data(), kRegionSide * 3);
        mBrush = Brush::BuiltIn(100, 0, FullBitmapAfterLoad::Keep);
        if (mBrush)
            mBrush->MakeCurrent(mRun.painting);
    }
    ~OpenEditor()
    {
        mBrush.reset();
        DisposePreviewPictures();
        DisposeWorld(mRun.painting.gBrushScreen);
        DisposeBrushImage(mRun.painting);
        mRun.gFilterRecord = nullptr;
        mRun.gShowDialog = false;
        mRun.painting.gBrushImageRun = BrushImageRun{};
    }

    bool HasBrush() const { return mRun.painting.gBrushImage && mRun.painting.gBrushImage->pixels; }

    // The run's style and its preview.
    ParameterBlock& Params() { return mRun.painting.gParams; }
    void Render() { RenderPreview(mRun.gBeforeScreen, mRun.gAfterScreen, mRun.gPreviewRegion, PollRate::EveryStroke); }

private:
    RunState& mRun;
    host::FilterRecord mRecord{};
    std::unique_ptr<Brush> mBrush;
};

void PreviewOfTheRegion(benchmark::State& state)
{
    OpenEditor editor(static_cast<std::int16_t>(state.range(1)));
    if (!editor.HasBrush()) {
        state.SkipWithError("built-in brush 100 is not in this build");
        return;
    }
    ParameterBlock& params = editor.Params();
    InitParams(params);
    params.strokeCount = static_cast<std::int32_t>(state.range(0));
    params.density = DensityFromCount(HostImageArea(), params.strokeCount);
    for (auto _ : state)
        editor.Render();
    state.counters["strokes"] = static_cast<double>(state.range(0));
    state.counters["image side"] = static_cast<double>(state.range(1));
    state.counters["previews/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PreviewOfLargeStrokes(benchmark::State& state)
{
    OpenEditor editor(kRegionSide);
    if (!editor.HasBrush()) {
        state.SkipWithError("built-in brush 100 is not in this build");
        return;
    }
    ParameterBlock& params = editor.Params();
    InitParams(params);
    params.strokeCount = 5000;
    params.density = DensityFromCount(HostImageArea(), params.strokeCount);
    params.sizeMode = 2;
    params.sizeValue1 = 15000;
    params.sizeValue2 = 25000;
    EntryPointRun().SetPaintingThreads(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        editor.Render();
    EntryPointRun().SetPaintingThreads(0);
    Painting().gApply.workers.reset();
    state.counters["threads"] = static_cast<double>(state.range(0));
    state.counters["previews/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(PreviewOfLargeStrokes)->Arg(1)->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->ArgName("threads")->Unit(benchmark::kMillisecond);

BENCHMARK(PreviewOfTheRegion)
    ->ArgsProduct({{200, 5000, 50000}, {kRegionSide, 1000}})
    ->ArgNames({"strokes", "image"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
