#include "host/run/PreviewRendering.h"

#include "engine/EngineState.h"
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

struct LockedScreen {
    explicit LockedScreen(GraphicsPort* world) : world(world), locked(world && !Failed(LockWorldPixels(world))) {}
    ~LockedScreen()
    {
        if (locked)
            UnlockWorldPixels(world);
    }
    LockedScreen(const LockedScreen&) = delete;
    LockedScreen& operator=(const LockedScreen&) = delete;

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
    const host::FilterRecord& record = *gFilterRecord;
    const PreviewTarget target{region, FromHostRect(record.filterRect), poll, record.abortProc,
                               FromHostResult(gResult), PaintingThreads()};
    const Result result = PaintPreview(before, after, target);
    // The layout's own failure: told at once, and the call fails with it.
    if (result == kStrokeListUnavailable) {
        ShowMarkedMessage(texts::kCouldNotAllocateBrushList);
        gResult = ToHostResult(result);
    }
    return result;
}

void RenderPreview(GraphicsPort* before, GraphicsPort* after, const QDRect& region, PollRate poll)
{
    Result result = Result::kNoError;
    {
        LockedScreen beforeScreen(before);
        LockedScreen afterScreen(after);
        if (beforeScreen.locked && afterScreen.locked)
            result = PreviewCore(beforeScreen.Pixels(), afterScreen.Pixels(), region, poll);
    }
    ReleaseStrokes();
    if (result == Result::kOutOfMemory)
        ShowMarkedMessage(texts::kCouldNotAllocateBrushList);
    if (gResult != 0) {
        ShowMarkedMessage(texts::kUnknownPreviewError);
        gResult = 0;
    }
}

void QuickPreview()
{
    const std::int32_t savedCount = gParams.strokeCount;
    const std::int32_t savedDensity = gParams.density;
    if (gParams.strokeCount >= kQuickPreviewStrokes) {
        gParams.strokeCount = kQuickPreviewStrokes;
        gParams.density = DensityFromCount(HostImageArea(), kQuickPreviewStrokes);
    }
    const bool locked = gThumbnail && !Failed(LockWorldPixels(gThumbnail));
    RenderPreview(gBeforeScreen, gAfterScreen, gPreviewRegion, PollRate::Rarely);
    if (locked)
        UnlockWorldPixels(gThumbnail);
    gParams.strokeCount = savedCount;
    gParams.density = savedDensity;
}
