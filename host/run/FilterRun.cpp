// Start and continue: the filter run as a small state machine. Each continue
// call does one step: ask the host for pixels, run the editor until the user
// needs the host, or render one band. A step of the UI stage may produce a
// user action (cancel, apply, fetch a preview, thumbnail complete), which the
// same call then carries out on the host's rectangles.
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
// Compared with a whole-number quotient, so the limit is reached only at 15 to 1: 299 x 20 gives
// 14 and passes, 300 x 20 gives 15 and locks the marquee.
constexpr std::int32_t kMaximumAspect = 14;
constexpr std::int32_t kMaxDensity = 99999;

// The bottom edge is exclusive, so top + 1 makes a rectangle exactly one row high over the full
// width of the filter area.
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
    RunState& run = Run();
    if (width < kMinimumMarqueeSelection || height < kMinimumMarqueeSelection) {
        ShowResourceError(kTextMarqueeTooSmall);
        run.gMarqueeLocked = true;
        return;
    }
    // Both sides are at least 20 here, so neither division can meet a zero. At most one of the two
    // tests can succeed, since the quotient the other way round is then 0.
    if (width / height > kMaximumAspect) {
        ShowResourceError(kTextMarqueeAspect);
        run.gMarqueeLocked = true;
    }
    if (height / width > kMaximumAspect) {
        ShowResourceError(kTextMarqueeAspect);
        run.gMarqueeLocked = true;
    }
}

// Fills gParams from the host's stored parameters, or with defaults when the host has none. The
// density is then worked out again from the stroke count and the area of the present image, so a
// density held in the stored block does not survive: the same count on an image of another size
// needs its own density. The result is capped at 99999. After a failed read the density is left as
// it is.
void ReadOrDefaultParameters()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    if (run.gFilterRecord->parameters)
        run.gResult = ToHostResult(ReadParameters());
    else
        InitParams(painting.gParams);
    if (run.gResult == 0) {
        std::int32_t density = DensityFromCount(HostImageArea(), painting.gParams.strokeCount);
        painting.gParams.density = density > kMaxDensity ? kMaxDensity : density;
    }
}

void OpenEditor()
{
    RunState& run = Run();
    // The old editor is destroyed before the factory is called. With the second reset alone, the
    // new editor would be made while the old one still existed.
    run.gWindowManager.reset();
    run.gWindowManager.reset(MakeEditorApplication());
    if (run.gWindowManager)
        run.gWindowManager->OpenMainWindow();
}

QDRect FilterArea()
{
    return FromHostRect(Run().gFilterRecord->filterRect);
}

struct EditorRects {
    QDRect image{0, 0, 0, 0};
    QDRect preview{0, 0, 0, 0};
};

// Both rectangles stay empty when the run has no editor, so callers need no check of their own.
EditorRects TakeEditorRects()
{
    RunState& run = Run();
    EditorRects rects;
    if (run.gWindowManager) {
        rects.image = run.gWindowManager->ImageWindowRect();
        rects.preview = run.gWindowManager->PreviewWindowRect();
    }
    return rects;
}

// --- stage steps -----------------------------------------------------------

void AllocatePictures(host::FilterRecord& record)
{
    RunState& run = Run();
    const EditorRects rects = TakeEditorRects();
    const QDRect filter = FilterArea();
    // The preview picture starts as a square on the shorter side, so a 640 x 400 selection gives
    // 400 x 400, which is then fitted to the preview window.
    const std::int32_t side = std::min(rects::Width(filter), rects::Height(filter));
    QDRect square = rects::SizedRect(side, side);
    rects::FitRect(square, rects.preview);
    const Result result = AllocateThumbnail(filter, rects.image, square);
    if (Failed(result)) {
        ShowMarkedMessage("pError allocating preview offscreens");
        run.gResult = ToHostResult(result);
    }
    // The row counter and the requested rectangle go back to the top together, because StageStep
    // takes the delivered row to be the one gThumbnailRow counts.
    run.gThumbnailRow = 0;
    RequestFirstRow(record);
    run.gUIStage = kStageLoadingThumbnail;
}

std::int16_t RunEditor(RenderFirst renderFirst)
{
    const EditorLoopResult loop = RunEditorLoop(renderFirst);
    Run().gResult = loop.result;
    return loop.action;
}

// Stores the delivered pixels and, if that worked, renders the preview and runs the editor within
// the same call. The stage stays kStagePreviewRequested while the editor runs, which is why
// ContinueFilter counts that stage as the editor's when Apply comes back.
std::int16_t StoreNewPreview(host::FilterRecord& record)
{
    RunState& run = Run();
    run.gResult = ToHostResult(PreviewStoreImage(record.inData, record.inRowBytes));
    if (run.gResult != 0)
        ShowMarkedMessage("pPreviewStoreImage failed.\r\r(DoContinue)");
    // Every region keeps the size of the first.
    run.gPreviewRegion.right = static_cast<std::int16_t>(run.gPreviewRegion.left + rects::Width(run.gRememberedRegion));
    run.gPreviewRegion.bottom = static_cast<std::int16_t>(run.gPreviewRegion.top + rects::Height(run.gRememberedRegion));
    return run.gResult == 0 ? RunEditor(RenderFirst::Yes) : static_cast<std::int16_t>(kActionNone);
}

// The band delivered; after the last one the editor hears that the picture
// is there and its loop runs again.
std::int16_t StoreWholeImage(host::FilterRecord& record)
{
    RunState& run = Run();
    if (StoreWholeImageBand(record) == WholeImage::State::Fetching)
        return kActionNone;
    // Set before the editor runs, because ContinueFilter reads the stage after this step: an Apply
    // chosen in this loop must count as coming from the editor, or the parameters would not be
    // saved.
    run.gUIStage = kStageWaitingForUser;
    if (run.gWindowManager)
        run.gWindowManager->WholeImageArrived();
    return RunEditor(RenderFirst::No);
}

// Does the work of the current stage with the pixels the host has just delivered, and returns the
// action that ActionStep carries out next. kActionNone means that the step has already left the
// rectangles and the stage as the next call needs them.
std::int16_t StageStep(host::FilterRecord& record)
{
    RunState& run = Run();
    switch (run.gUIStage) {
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
        // The row index is passed before it is advanced, so it names the row now in inData. The
        // answer goes on to ActionStep, where kActionThumbnailDone leads to the first preview.
        const std::int16_t action = StoreThumbnailRow(record.inData, run.gThumbnailRow);
        ++run.gThumbnailRow;
        return action;
    }
    case kStageFirstPreviewRequested:
        run.gResult = ToHostResult(PreviewStoreImage(record.inData, record.inRowBytes));
        // The editor does not run in this call; the next continue call finds the waiting stage and
        // starts the loop.
        run.gUIStage = kStageWaitingForUser;
        return kActionNone;
    case kStageWholeImageRequested:
        return StoreWholeImage(record);
    default:
        platform::Beep();
        if (run.gResult != 0)
            ShowMarkedMessage("pInvalid UI Stage...");
        return kActionNone;
    }
}

// --- action steps ----------------------------------------------------------

void Cancel(host::FilterRecord& record)
{
    // Empty rectangles ask the host for no more pixels, and kStopped ends the run without an error
    // message from the host.
    record.inRect = host::HostRect{0, 0, 0, 0};
    record.outRect = record.inRect;
    Run().gResult = ToHostResult(Result::kStopped);
}

// Only prepares the rendering and switches the stage; the first ApplyStep comes with the next
// continue call.
void BeginApply()
{
    Run().gUIStage = kStageApplying;
    BeginFinalRendering();
}

// Asks the host for the pixels of gPreviewRegion and makes new before and after screens for them;
// StoreNewPreview takes over when the pixels arrive.
void FetchPreview(host::FilterRecord& record)
{
    RunState& run = Run();
    // Only this copy is clamped. gPreviewRegion keeps its own position and size, and the screens
    // below are sized from it, not from the clamped request.
    QDRect request = run.gPreviewRegion;
    ClampPreviewRequest(request);
    record.inRect = ToHostRect(request);
    // The old screens go first, so that the two pairs never take up memory at the same time.
    DisposeWorld(run.gBeforeScreen);
    DisposeWorld(run.gAfterScreen);
    QDRect size = rects::SizedRect(rects::Width(run.gPreviewRegion), rects::Height(run.gPreviewRegion));
    if (run.gWindowManager)
        rects::FitRect(size, run.gWindowManager->PreviewWindowRect());
    const Result result = AllocatePreviewScreens(size);
    if (Failed(result)) {
        ShowMarkedMessage("pError allocating preview offscreens.\r\r(DoContinue kGetPreview)");
        run.gResult = ToHostResult(result);
    }
    run.gUIStage = kStagePreviewRequested;
}

// The picture is fetched once; a failure is told once, and the editor goes
// on without it.
void FetchWholeImage(host::FilterRecord& record)
{
    RunState& run = Run();
    // The picture is already there, so the host is asked for nothing and the next continue call
    // returns to the editor.
    if (run.gWholeImage) {
        run.gUIStage = kStageWaitingForUser;
        return;
    }
    if (Failed(BeginWholeImage(record))) {
        ShowMarkedMessage("pThere is not enough memory for the Large Preview.\r\rThe editor goes on without it.");
        run.gUIStage = kStageWaitingForUser;
        // The editor is told after a failure as well, since it asked for the picture and would
        // otherwise not learn that none is coming.
        if (run.gWindowManager)
            run.gWindowManager->WholeImageArrived();
        return;
    }
    run.gUIStage = kStageWholeImageRequested;
}

// Follows the last thumbnail row: chooses the first preview region from the filter area and the
// width of the preview window, and requests its pixels. The region is also kept as
// gRememberedRegion, whose width and height StoreNewPreview gives to later regions. An earlier
// error skips the request but not the change of stage.
void BeginFirstPreview(host::FilterRecord& record)
{
    RunState& run = Run();
    run.gThumbnailRow = 0;
    const EditorRects rects = TakeEditorRects();
    if (run.gResult == 0) {
        const QDRect filter = FilterArea();
        const QDRect region = InitialPreviewRegion(filter, rects::Width(rects.preview));
        record.inRect = ToHostRect(region);
        // One side is 1 and the other 0, so the rectangle holds no pixels: this step reads from
        // the image and writes nothing to it.
        record.outRect = host::HostRect{0, 0, 1, 0};
        run.gPreviewRegion = region;
        run.gRememberedRegion = region;
        run.gMarqueeRect = MarqueeRectFor(filter, rects.image, region);
    }
    run.gUIStage = kStageFirstPreviewRequested;
}

// Carries out an action in the same call that produced it, so the rectangles set here are the ones
// the host sees when the continue call returns.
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

// Checks the selection and the colour mode, reads the parameters, opens the editor and chooses the
// first stage. gResult is cleared here because Dispatch does not do it for this selector.
void StartFilter()
{
    RunState& run = Run();
    host::FilterRecord& record = *run.gFilterRecord;
    run.gResult = 0;
    run.gMarqueeLocked = false;
    const std::int32_t width = record.filterRect.right - record.filterRect.left;
    const std::int32_t height = record.filterRect.bottom - record.filterRect.top;
    // Either side below 4 pixels ends the run. The message has told the user why, so the host gets
    // the quiet stop.
    if (width < kMinimumSelection || height < kMinimumSelection) {
        ShowResourceError(kTextSelectionTooSmall);
        run.gResult = ToHostResult(Result::kStopped);
        return;
    }
    if (run.gShowDialog)
        CheckMarquee(width, height);

    RequestFirstRow(record);
    record.inLoPlane = record.outLoPlane = 0;
    // Planes 0 to 2 are the three channels of an RGB image; an image in another mode is turned
    // away just below.
    record.inHiPlane = record.outHiPlane = 2;
    if (record.imageMode != host::kModeRGBColor)
        run.gResult = ToHostResult(Result::kWrongImageMode);

    if (run.gResult == 0) {
        
        ReadOrDefaultParameters();
        // Must come before OpenEditor, which makes a brush current: the brush image data has to
        // describe this run by then, not the one before.
        ShareRunWithBrushImage();
        // The library is consulted even without the dialog, so that the style
        // the block names is found and its brush becomes the current brush.
        OpenEditor();
        // With the dialog the first continue call allocates the pictures; without it that call
        // goes straight to ApplyStep.
        run.gUIStage = run.gShowDialog ? kStageEditorStarted : kStageApplying;
    }
    if (run.gResult != 0)
        FinishFilter();
}

// One step of the run: the stage does its work, then the action it returned is carried out. The
// order matters, because an action may change the stage and the rectangles for the next call.
void ContinueFilter()
{
    RunState& run = Run();
    host::FilterRecord& record = *run.gFilterRecord;
    ShareRunWithBrushImage();
    const std::int16_t action = StageStep(record);
    // Apply chosen in the editor stores the parameters before the rendering
    // starts, so that they stay stored even if the rendering is cancelled.
    const bool fromEditor = run.gUIStage == kStageWaitingForUser || run.gUIStage == kStagePreviewRequested;
    // A failed save is only reported; the Apply still goes ahead with the parameters in memory.
    if (fromEditor && action == kActionApply && run.gResult == 0 && Failed(SaveParameters()))
        ShowMarkedMessage("pProblem saving parameters.\r\r(DoContinue)");
    ActionStep(record, action);
}
