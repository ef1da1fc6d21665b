/*
 * Paints the current style over the before-screen into the after-screen and turns failures into
 * messages. RenderPreview locks both screens, lets PreviewCore hand the engine the region, the
 * host's record and the threads, then releases the strokes. The run's gResult links the two:
 * PreviewCore sets it when the layout fails, and RenderPreview reports and clears it. QuickPreview
 * wraps this with a temporarily reduced stroke count.
 */
#include "host/run/PreviewRendering.h"

#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/StrokeList.h"
#include "host/messages/Messages.h"
#include "host/run/MessageTexts.h"
#include "host/run/PaintingThreads.h"
#include "host/run/PreviewExchange.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"

namespace {

constexpr std::int32_t kQuickPreviewStrokes = 200;

// Holds a world's pixel lock for one scope and gives back only a lock it obtained; a null world
// counts as not locked. Copying is disabled because a copy would unlock a second time.
struct LockedScreen {
    explicit LockedScreen(GraphicsPort* world) : world(world), locked(world && !Failed(LockWorldPixels(world))) {}
    ~LockedScreen()
    {
        if (locked)
            UnlockWorldPixels(world);
    }
    LockedScreen(const LockedScreen&) = delete;
    LockedScreen& operator=(const LockedScreen&) = delete;

    // Call this only when locked is true, and drop the result before this object ends, since it
    // carries the raw pixel address.
    PreviewPixels Pixels() const
    {
        return PreviewPixels{PixMapOf(world)->baseAddress, WorldRowBytes(world), WorldWidth(world), WorldHeight(world)};
    }

    GraphicsPort* world;
    bool locked;
};

}  // namespace

Result PreviewCore(const PreviewPixels& before, const PreviewPixels& after, const QDRect& region, PollRate poll)
{
    RunState& run = Run();
    const host::FilterRecord& record = *run.gFilterRecord;
    const PreviewTarget target{region, FromHostRect(record.filterRect), poll, record.abortProc,
                               FromHostResult(run.gResult), PaintingThreads()};
    const Result result = PaintPreview(Painting(), before, after, target);
    // The layout's own failure: told at once, and the call fails with it.
    if (result == kStrokeListUnavailable) {
        ShowMarkedMessage(texts::kCouldNotAllocateBrushList);
        run.gResult = ToHostResult(result);
    }
    return result;
}

void RenderPreview(GraphicsPort* before, GraphicsPort* after, const QDRect& region, PollRate poll)
{
    RunState& run = Run();
    Result result = Result::kNoError;
    {
        // The inner block ends both locks before the strokes are released and any message is
        // shown.
        LockedScreen beforeScreen(before);
        LockedScreen afterScreen(after);
        if (beforeScreen.locked && afterScreen.locked)
            result = PreviewCore(beforeScreen.Pixels(), afterScreen.Pixels(), region, poll);
    }
    ReleaseStrokes(Painting().gStrokes);
    if (result == Result::kOutOfMemory)
        ShowMarkedMessage(texts::kCouldNotAllocateBrushList);
    if (run.gResult != 0) {
        ShowMarkedMessage(texts::kUnknownPreviewError);
        run.gResult = 0;
    }
}

void QuickPreview()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    // The count and density are changed in the shared style itself, so both are saved here and
    // must be put back on every way out.
    const std::int32_t savedCount = painting.gParams.strokeCount;
    const std::int32_t savedDensity = painting.gParams.density;
    if (painting.gParams.strokeCount >= kQuickPreviewStrokes) {
        painting.gParams.strokeCount = kQuickPreviewStrokes;
        // The density is derived again so that it agrees with the reduced count. A style of 1000
        // strokes is painted with 200, while one of 150 keeps both values.
        painting.gParams.density = DensityFromCount(HostImageArea(), kQuickPreviewStrokes);
    }
    // The thumbnail stays locked during the whole rendering, but the preview is painted even if
    // this lock is not obtained.
    const bool locked = run.gThumbnail && !Failed(LockWorldPixels(run.gThumbnail));
    RenderPreview(run.gBeforeScreen, run.gAfterScreen, run.gPreviewRegion, PollRate::Rarely);
    if (locked)
        UnlockWorldPixels(run.gThumbnail);
    painting.gParams.strokeCount = savedCount;
    painting.gParams.density = savedDensity;
}
