// Start and continue: the filter run as a small state machine. Each continue
// call does one step: ask the host for pixels, run the editor until the user
// needs the host, or render one band.
#include "engine/BandRenderer.h"
#include "engine/EngineValues.h"
#include "engine/Rasterizer.h"
#include "engine/ParameterBlock.h"
#include "host/EditorApplication.h"
#include "host/FinalRendering.h"
#include "host/Messages.h"
#include "host/ParameterStore.h"
#include "host/Phases.h"
#include "host/RunState.h"
#include "platform/Platform.h"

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
        gResult = ReadParameters();
    else
        InitParams(gParams);
    if (gResult == 0) {
        std::int32_t density = DensityFromCount(HostImageArea(), gParams.strokeCount);
        gParams.density = density > kMaxDensity ? kMaxDensity : density;
    }
}

void OpenEditor()
{
    delete gWindowManager;
    gWindowManager = CreateEditorApplication();
    if (gWindowManager)
        gWindowManager->OpenMainWindow();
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
        gResult = host::kResultStopped;
        return;
    }
    if (gShowDialog)
        CheckMarquee(width, height);

    RequestFirstRow(record);
    record.inLoPlane = record.outLoPlane = 0;
    record.inHiPlane = record.outHiPlane = 2;
    if (record.imageMode != host::kModeRGBColor)
        gResult = host::kResultWrongMode;

    if (gResult == 0) {
        FillAngleTables();
        ReadOrDefaultParameters();
        // The library is consulted even without the dialog, so that the style
        // the block names is found and its brush becomes the current brush.
        OpenEditor();
        gUIStage = gShowDialog ? kStageEditorStarted : kStageApplying;
    }
    if (gResult != 0)
        ReleaseFinalRendering();
}

void ContinueFilter()
{
    switch (gUIStage) {
    case kStageApplying:
        ApplyStep();
        break;
    default:
        platform::Beep();
        if (gResult != 0)
            ShowMarkedMessage("pInvalid UI Stage...");
        break;
    }
}
