// Start and continue: the filter run as a small state machine. Each continue
// call does one step: ask the host for pixels, run the editor until the user
// needs the host, or render one band. A step of the UI stage may produce a
// user action (cancel, apply, fetch a preview, thumbnail complete), which the
// same call then carries out on the host's rectangles.
#include "engine/EngineState.h"
#include "engine/EngineValues.h"
#include "engine/Rasterizer.h"
#include "engine/ParameterBlock.h"
#include "host/memory/Result.h"
#include "host/run/EditorApplication.h"
#include "host/run/EditorLoop.h"
#include "host/run/FinalRendering.h"
#include "host/messages/Messages.h"
#include "host/run/ParameterStore.h"
#include "host/run/Phases.h"
#include "host/run/PreviewExchange.h"
#include "engine/RectGeometry.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {

constexpr int kTextSelectionTooSmall = 9;
constexpr int kTextMarqueeTooSmall = 10;
constexpr int kTextMarqueeAspect = 11;
constexpr std::int32_t kMinimumSelection = 4;
constexpr std::int32_t kMinimumMarqueeSelection = 20;
constexpr std::int32_t kMaximumAspect = 14;
constexpr std::int32_t kMaxDensity = 99999;

host::HostRect FirstRow(const host::HostRect& filter)
{
    host::HostRect row = filter;
    row.bottom = static_cast<std::int16_t>(filter.top + 1);
    return row;
}

void RequestFirstRow(host::FilterRecord& record)
{
    record.inRect = FirstRow(record.filterRect);
    record.outRect = record.inRect;
}

// Small or extreme selections lock the preview marquee; the run goes on.
void CheckMarquee(std::int32_t width, std::int32_t height)
{
    if (width < kMinimumMarqueeSelection || height < kMinimumMarqueeSelection) {
        ShowResourceError(kTextMarqueeTooSmall);
        gMarqueeLocked = true;
        return;
    }
    if (width / height > kMaximumAspect) {
        ShowResourceError(kTextMarqueeAspect);
        gMarqueeLocked = true;
    }
    if (height / width > kMaximumAspect) {
        ShowResourceError(kTextMarqueeAspect);
        gMarqueeLocked = true;
    }
}

void ReadOrDefaultParameters()
{
    if (gFilterRecord->parameters)
        gResult = ToHostResult(ReadParameters());
    else
        InitParams(gParams);
    if (gResult == 0) {
        std::int32_t density = DensityFromCount(HostImageArea(), gParams.strokeCount);
        gParams.density = density > kMaxDensity ? kMaxDensity : density;
    }
}

void OpenEditor()
{
    gWindowManager.reset();
    gWindowManager.reset(MakeEditorApplication());
    if (gWindowManager)
        gWindowManager->OpenMainWindow();
}

QDRect FilterArea()
{
    return FromHostRect(gFilterRecord->filterRect);
}

struct EditorRects {
    QDRect image{0, 0, 0, 0};
    QDRect preview{0, 0, 0, 0};
};

EditorRects TakeEditorRects()
{
    EditorRects rects;
    if (gWindowManager) {
        rects.image = gWindowManager->ImageWindowRect();
        rects.preview = gWindowManager->PreviewWindowRect();
    }
    return rects;
}

// --- stage steps -----------------------------------------------------------

void AllocatePictures(host::FilterRecord& record)
{
    const EditorRects rects = TakeEditorRects();
    const QDRect filter = FilterArea();
    const std::int32_t side = std::min(rects::Width(filter), rects::Height(filter));
    QDRect square = rects::SizedRect(side, side);
    rects::FitRect(square, rects.preview);
    const Result result = AllocateThumbnail(filter, rects.image, square);
    if (Failed(result)) {
        ShowMarkedMessage("pError allocating preview offscreens");
        gResult = ToHostResult(result);
    }
    gThumbnailRow = 0;
    RequestFirstRow(record);
    gUIStage = kStageLoadingThumbnail;
}

std::int16_t RunEditor(RenderFirst renderFirst)
{
    const EditorLoopResult loop = RunEditorLoop(renderFirst);
    gResult = loop.result;
    return loop.action;
}

std::int16_t StoreNewPreview(host::FilterRecord& record)
{
    gResult = ToHostResult(PreviewStoreImage(record.inData, record.inRowBytes));
    if (gResult != 0)
        ShowMarkedMessage("pPreviewStoreImage failed.\r\r(DoContinue)");
    // Every region keeps the size of the first.
    gPreviewRegion.right = static_cast<std::int16_t>(gPreviewRegion.left + rects::Width(gRememberedRegion));
    gPreviewRegion.bottom = static_cast<std::int16_t>(gPreviewRegion.top + rects::Height(gRememberedRegion));
    return gResult == 0 ? RunEditor(RenderFirst::Yes) : static_cast<std::int16_t>(kActionNone);
}

// The band delivered; after the last one the editor hears that the picture
// is there and its loop runs again.
std::int16_t StoreWholeImage(host::FilterRecord& record)
{
    if (StoreWholeImageBand(record) == WholeImage::State::Fetching)
        return kActionNone;
    gUIStage = kStageWaitingForUser;
    if (gWindowManager)
        gWindowManager->WholeImageArrived();
    return RunEditor(RenderFirst::No);
}

std::int16_t StageStep(host::FilterRecord& record)
{
    switch (gUIStage) {
    case kStageEditorStarted:
        AllocatePictures(record);
        return kActionNone;
    case kStageWaitingForUser:
        return RunEditor(RenderFirst::No);
    case kStageApplying:
        ApplyStep();
        return kActionNone;
    case kStagePreviewRequested:
        return StoreNewPreview(record);
    case kStageLoadingThumbnail: {
        const std::int16_t action = StoreThumbnailRow(record.inData, gThumbnailRow);
        ++gThumbnailRow;
        return action;
    }
    case kStageFirstPreviewRequested:
        gResult = ToHostResult(PreviewStoreImage(record.inData, record.inRowBytes));
        gUIStage = kStageWaitingForUser;
        return kActionNone;
    case kStageWholeImageRequested:
        return StoreWholeImage(record);
    default:
        platform::Beep();
        if (gResult != 0)
            ShowMarkedMessage("pInvalid UI Stage...");
        return kActionNone;
    }
}

// --- action steps ----------------------------------------------------------

void Cancel(host::FilterRecord& record)
{
    record.inRect = host::HostRect{0, 0, 0, 0};
    record.outRect = record.inRect;
    gResult = ToHostResult(Result::kStopped);
}

void BeginApply()
{
    gUIStage = kStageApplying;
    BeginFinalRendering();
}

void FetchPreview(host::FilterRecord& record)
{
    QDRect request = gPreviewRegion;
    ClampPreviewRequest(request);
    record.inRect = ToHostRect(request);
    DisposeWorld(gBeforeScreen);
    DisposeWorld(gAfterScreen);
    QDRect size = rects::SizedRect(rects::Width(gPreviewRegion), rects::Height(gPreviewRegion));
    if (gWindowManager)
        rects::FitRect(size, gWindowManager->PreviewWindowRect());
    const Result result = AllocatePreviewScreens(size);
    if (Failed(result)) {
        ShowMarkedMessage("pError allocating preview offscreens.\r\r(DoContinue kGetPreview)");
        gResult = ToHostResult(result);
    }
    gUIStage = kStagePreviewRequested;
}

// The picture is fetched once; a failure is told once, and the editor goes
// on without it.
void FetchWholeImage(host::FilterRecord& record)
{
    if (gWholeImage) {
        gUIStage = kStageWaitingForUser;
        return;
    }
    if (Failed(BeginWholeImage(record))) {
        ShowMarkedMessage("pThere is not enough memory for the Large Preview.\r\rThe editor goes on without it.");
        gUIStage = kStageWaitingForUser;
        if (gWindowManager)
            gWindowManager->WholeImageArrived();
        return;
    }
    gUIStage = kStageWholeImageRequested;
}

void BeginFirstPreview(host::FilterRecord& record)
{
    gThumbnailRow = 0;
    const EditorRects rects = TakeEditorRects();
    if (gResult == 0) {
        const QDRect filter = FilterArea();
        const QDRect region = InitialPreviewRegion(filter, rects::Width(rects.preview));
        record.inRect = ToHostRect(region);
        record.outRect = host::HostRect{0, 0, 1, 0};
        gPreviewRegion = region;
        gRememberedRegion = region;
        gMarqueeRect = MarqueeRectFor(filter, rects.image, region);
    }
    gUIStage = kStageFirstPreviewRequested;
}

void ActionStep(host::FilterRecord& record, std::int16_t action)
{
    switch (action) {
    case kActionNone:
        return;
    case kActionCancel:
        Cancel(record);
        return;
    case kActionApply:
        BeginApply();
        return;
    case kActionGetPreview:
        FetchPreview(record);
        return;
    case kActionThumbnailDone:
        BeginFirstPreview(record);
        return;
    case kActionGetWholeImage:
        FetchWholeImage(record);
        return;
    default:
        ShowMarkedMessage("pUserAction is invalid.");
        return;
    }
}

}  // namespace

void StartFilter()
{
    host::FilterRecord& record = *gFilterRecord;
    gResult = 0;
    gMarqueeLocked = false;
    const std::int32_t width = record.filterRect.right - record.filterRect.left;
    const std::int32_t height = record.filterRect.bottom - record.filterRect.top;
    if (width < kMinimumSelection || height < kMinimumSelection) {
        ShowResourceError(kTextSelectionTooSmall);
        gResult = ToHostResult(Result::kStopped);
        return;
    }
    if (gShowDialog)
        CheckMarquee(width, height);

    RequestFirstRow(record);
    record.inLoPlane = record.outLoPlane = 0;
    record.inHiPlane = record.outHiPlane = 2;
    if (record.imageMode != host::kModeRGBColor)
        gResult = ToHostResult(Result::kWrongImageMode);

    if (gResult == 0) {
        FillAngleTables();
        ReadOrDefaultParameters();
        ShareRunWithBrushImage();
        // The library is consulted even without the dialog, so that the style
        // the block names is found and its brush becomes the current brush.
        OpenEditor();
        gUIStage = gShowDialog ? kStageEditorStarted : kStageApplying;
    }
    if (gResult != 0)
        FinishFilter();
}

void ContinueFilter()
{
    host::FilterRecord& record = *gFilterRecord;
    ShareRunWithBrushImage();
    const std::int16_t action = StageStep(record);
    // Apply chosen in the editor stores the parameters before the rendering
    // starts, so that they stay stored even if the rendering is cancelled.
    const bool fromEditor = gUIStage == kStageWaitingForUser || gUIStage == kStagePreviewRequested;
    if (fromEditor && action == kActionApply && gResult == 0 && Failed(SaveParameters()))
        ShowMarkedMessage("pProblem saving parameters.\r\r(DoContinue)");
    ActionStep(record, action);
}
