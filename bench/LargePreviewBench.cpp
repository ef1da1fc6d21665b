// The Large Preview's repaint: a 1000 x 800 region of the filter area painted
// as Apply paints it, with built-in brush 100 and about 14 000 strokes on the
// whole area, once where the region is the whole area (1000 x 800) and once
// in the middle of a 3000 x 2000 area. Prints the milliseconds a repaint
// takes after a change of style (the strokes' attributes and order over the
// whole area, then the region painted; the goal: under 100), and the
// region's painting alone from a prepared plan, as the background job paints
// it when only the region moved.
#include "bitmaps/brush/Brush.h"
#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "host/run/LargePreviewPainting.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int16_t kRegionWidth = 1000;
constexpr std::int16_t kRegionHeight = 800;
constexpr std::int32_t kStrokes = 14000;

// The state of the entry point's run with an editor open over a `width` x
// `height` image, its whole image fetched for the Large Preview.
class OpenEditor {
public:
    OpenEditor(std::int16_t width, std::int16_t height) : mRun(Run())
    {
        mRecord.imageSize = host::Point16{height, width};
        mRecord.filterRect = host::HostRect{0, 0, height, width};
        mRun.gFilterRecord = &mRecord;
        mRun.gShowDialog = true;
        const filterhost::RgbImage picture = TestPicture(width, height);
        mRun.gWholeImage = std::make_unique<WholeImage>();
        WholeImage& whole = *mRun.gWholeImage;
        whole.width = width;
        whole.height = height;
        whole.rowsStored = height;
        whole.state = WholeImage::State::Complete;
        whole.pixels = picture.pixels;
        PaintingContext& painting = mRun.painting;
        mBrush = Brush::BuiltIn(100, 0, FullBitmapAfterLoad::Keep);
        if (mBrush)
            mBrush->MakeCurrent(painting);
        InitParams(painting.gParams);
        painting.gParams.strokeCount = kStrokes;
        painting.gParams.density = DensityFromCount(HostImageArea(), painting.gParams.strokeCount);
    }
    ~OpenEditor()
    {
        mBrush.reset();
        mRun.gWholeImage.reset();
        DisposeWorld(mRun.painting.gBrushScreen);
        DisposeBrushImage(mRun.painting);
        mRun.gFilterRecord = nullptr;
        mRun.gShowDialog = false;
    }

    bool HasBrush() const { return mRun.painting.gBrushImage && mRun.painting.gBrushImage->pixels; }
    const WholeImage& Whole() const { return *mRun.gWholeImage; }

private:
    RunState& mRun;
    host::FilterRecord mRecord{};
    std::unique_ptr<Brush> mBrush;
};

// The 1000 x 800 region in the middle of a `width` x `height` area.
QDRect CentredRegion(std::int16_t width, std::int16_t height)
{
    const auto top = static_cast<std::int16_t>((height - kRegionHeight) / 2);
    const auto left = static_cast<std::int16_t>((width - kRegionWidth) / 2);
    return QDRect{top, left, static_cast<std::int16_t>(top + kRegionHeight),
                  static_cast<std::int16_t>(left + kRegionWidth)};
}

// What one repaint does: prepare the style's plan and paint (a change of
// style), or paint from a plan prepared once (the region moved).
enum class Repaint { AfterAChange, RegionAlone };

void Repaints(benchmark::State& state, Repaint repaint)
{
    const auto width = static_cast<std::int16_t>(state.range(0));
    const auto height = static_cast<std::int16_t>(state.range(1));
    OpenEditor editor(width, height);
    if (!editor.HasBrush()) {
        state.SkipWithError("built-in brush 100 is not in this build");
        return;
    }
    const QDRect region = CentredRegion(width, height);
    const WholeImage& whole = editor.Whole();
    LargePreviewPlan plan;
    if (repaint == Repaint::RegionAlone && PrepareLargePreview(whole, plan) != 0) {
        state.SkipWithError("the preparation failed");
        return;
    }
    const std::atomic<bool> never{false};
    LargePreviewPicture picture;
    for (auto _ : state) {
        const std::int16_t result = repaint == Repaint::AfterAChange
            ? PaintLargePreview(whole, region, picture)
            : PaintLargePreviewRegion(plan, whole, region, never, picture);
        if (result != 0) {
            state.SkipWithError("the repaint failed");
            return;
        }
    }
    state.counters["area width"] = static_cast<double>(width);
    state.counters["area height"] = static_cast<double>(height);
    state.counters["strokes"] = static_cast<double>(kStrokes);
}

void LargePreviewRepaint(benchmark::State& state)
{
    Repaints(state, Repaint::AfterAChange);
}

void LargePreviewRegionPainting(benchmark::State& state)
{
    Repaints(state, Repaint::RegionAlone);
}

}  // namespace

BENCHMARK(LargePreviewRegionPainting)
    ->Args({kRegionWidth, kRegionHeight})
    ->Args({3000, 2000})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK(LargePreviewRepaint)
    ->Args({kRegionWidth, kRegionHeight})
    ->Args({3000, 2000})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();
