// The time of the editor's Preview: the current style rendered over the
// 148 x 148 preview region with 200, 5 000 and 50 000 strokes, with built-in
// brush 100 at the size the editor prepares it. Twice: on a 148 x 148 image,
// where the region is the whole image and every stroke is painted, and in
// the middle of a 1000 x 1000 image, where only the strokes that can touch
// the region are laid out and painted. Then a preview of 5 000 large strokes
// (each about a tenth of the image) with 1 thread and with all, where the
// workers share out the region's rows. Prints the previews per second.
#include "bitmaps/brush/Brush.h"
#include "engine/AngleTables.h"
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "host/run/FinalRendering.h"
#include "host/run/PaintingThreads.h"
#include "host/run/PreviewExchange.h"
#include "host/run/PreviewRendering.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr std::int32_t kRegionSide = 148;

// The run state of an editor open over the image, with its first region
// fetched.
class OpenEditor {
public:
    explicit OpenEditor(std::int16_t imageSide)
    {
        mRecord.imageSize = host::Point16{imageSide, imageSide};
        mRecord.filterRect = host::HostRect{0, 0, imageSide, imageSide};
        gFilterRecord = &mRecord;
        gShowDialog = true;
        ShareRunWithBrushImage();
        FillAngleTables();
        const QDRect filter{0, 0, imageSide, imageSide};
        gPreviewRegion = InitialPreviewRegion(filter, kRegionSide);
        AllocatePreviewScreens(gPreviewRegion);
        const filterhost::RgbImage picture = TestPicture(kRegionSide, kRegionSide);
        mRecord.inRect = ToHostRect(gPreviewRegion);
        PreviewStoreImage(picture.pixels.data(), kRegionSide * 3);
        mBrush = Brush::BuiltIn(100, 0, FullBitmapAfterLoad::Keep);
        if (mBrush)
            mBrush->MakeCurrent();
    }
    ~OpenEditor()
    {
        mBrush.reset();
        DisposePreviewPictures();
        DisposeWorld(gBrushScreen);
        DisposeBrushImage();
        gFilterRecord = nullptr;
        gShowDialog = false;
        gBrushImageRun = BrushImageRun{};
    }

    bool HasBrush() const { return gBrushImage && gBrushImage->pixels; }

private:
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
    InitParams(gParams);
    gParams.strokeCount = static_cast<std::int32_t>(state.range(0));
    gParams.density = DensityFromCount(HostImageArea(), gParams.strokeCount);
    for (auto _ : state)
        RenderPreview(gBeforeScreen, gAfterScreen, gPreviewRegion, PollRate::EveryStroke);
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
    InitParams(gParams);
    gParams.strokeCount = 5000;
    gParams.density = DensityFromCount(HostImageArea(), gParams.strokeCount);
    gParams.sizeMode = 2;
    gParams.sizeValue1 = 15000;
    gParams.sizeValue2 = 25000;
    SetPaintingThreads(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        RenderPreview(gBeforeScreen, gAfterScreen, gPreviewRegion, PollRate::EveryStroke);
    SetPaintingThreads(0);
    gApply.workers.reset();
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
