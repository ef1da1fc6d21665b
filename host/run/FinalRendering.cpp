#include "host/run/FinalRendering.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/ApplyState.h"
#include "engine/BandRenderer.h"
#include "engine/BrushImage.h"
#include "engine/ParameterBlock.h"
#include "host/messages/Messages.h"
#include "host/run/MessageTexts.h"
#include "host/run/PaintingThreads.h"
#include "host/run/RunState.h"

namespace {

std::int32_t FilterWidth(const host::FilterRecord& record)
{
    return record.filterRect.right - record.filterRect.left;
}

std::int32_t FilterHeight(const host::FilterRecord& record)
{
    return record.filterRect.bottom - record.filterRect.top;
}

QDRect WholeArea(const host::FilterRecord& record)
{
    return QDRect{0, 0, static_cast<std::int16_t>(FilterHeight(record)), static_cast<std::int16_t>(FilterWidth(record))};
}

HostCallbacks CallbacksOf(const host::FilterRecord& record)
{
    return HostCallbacks{record.abortProc, record.progressProc};
}

BandDescriptor Describe(const host::FilterRecord& record, const host::HostRect& rect, void* data,
                        std::int32_t rowBytes)
{
    return DescribeBand(rect.top, rect.bottom, data, rowBytes, FilterWidth(record), gApply.bandOrigin);
}

// The engine's first step, its failures told as the run tells them.
void FirstApplyStep(host::FilterRecord& record)
{
    const ApplyStart start = StartApply(FilterWidth(record), FilterHeight(record), gParams.density, PaintingThreads());
    switch (start.outcome) {
    case ApplyStartOutcome::NoMemoryForBands:
        gResult = host::kResultStopped;
        ShowMarkedMessage(texts::kNotEnoughMemoryToApply);
        return;
    case ApplyStartOutcome::NoBrushImage:
        ShowMarkedMessage(texts::kCouldNotCreateBrushImage);
        gResult = host::kResultOutOfMemory;
        return;
    case ApplyStartOutcome::NoWorkers:
        gResult = host::kResultOutOfMemory;
        return;
    case ApplyStartOutcome::NoStrokeList:
        ShowMarkedMessage(texts::kCouldNotAllocateBrushList);
        ShowMarkedMessage(texts::kCouldNotInitializeBrushEngine);
        gResult = host::kResultStopped;
        return;
    case ApplyStartOutcome::Started:
        break;
    }
    gResult = 0;
    record.inRect = record.filterRect;
    record.inRect.bottom = static_cast<std::int16_t>(record.filterRect.top + start.bandHeight);
    record.outRect = record.inRect;
    gApply.firstBand = record.inRect;
    gApply.bandOrigin = record.filterRect.top;
}

// Moves a band down by `rows`; its bottom stays inside the filter rectangle.
void MoveDown(host::HostRect& rect, std::int32_t newTop, std::int32_t rows, std::int16_t limit)
{
    std::int32_t bottom = rect.bottom + rows;
    rect.top = static_cast<std::int16_t>(newTop);
    rect.bottom = static_cast<std::int16_t>(bottom > limit ? limit : bottom);
}

// The end of a pass. After the first pass the painting order is made and
// the first band asked for again; after the painting pass, a failure or a
// cancel the host is asked for nothing more.
void EndPass(host::FilterRecord& record)
{
    if (gResult == 0 && gApply.firstPassPending) {
        gApply.firstPassPending = false;
        gResult = EndFirstPass(WholeArea(record), CallbacksOf(record));
        if (gResult == 0) {
            record.inRect = gApply.firstBand;
            record.outRect = record.inRect;
            return;
        }
    }
    record.inRect = host::HostRect{0, 0, 0, 0};
    record.outRect = record.inRect;
    gApply.firstPassPending = false;
    gApply.finalRendering = false;
}

void LaterApplyStep(host::FilterRecord& record)
{
    const std::int32_t width = FilterWidth(record);
    const std::int32_t height = FilterHeight(record);
    const BandDescriptor input = Describe(record, record.inRect, record.inData, record.inRowBytes);
    const BandDescriptor output = Describe(record, record.outRect, record.outData, record.outRowBytes);
    const QDRect area = WholeArea(record);
    const HostCallbacks callbacks = CallbacksOf(record);

    std::int32_t advance = 0;
    if (gResult == 0 && !(IsUsable(input) && (gApply.firstPassPending || IsUsable(output))))
        gResult = host::kResultStopped;
    if (gResult == 0) {
        if (gApply.firstPassPending) {
            const BandScan scan = ScanBand(input, area, width, height, callbacks);
            advance = scan.advance;
            gResult = scan.result;
        } else {
            advance = 1;
            gResult = PaintBand(input, output, area, callbacks);
        }
    }
    // Every row is painted and every band with stroke centres scanned: the
    // pass goes on while the next band still starts inside the rectangle.
    const std::int32_t rows = advance + input.rows - 1;
    const std::int32_t newTop = record.inRect.top + rows;
    if (newTop < record.filterRect.bottom && advance != 0 && gResult == 0) {
        MoveDown(record.inRect, newTop, rows, record.filterRect.bottom);
        record.outRect = record.inRect;
        return;
    }
    EndPass(record);
}

}  // namespace

void BeginFinalRendering()
{
    gApply.firstPassPending = true;
    gApply.finalRendering = true;
    gApply.engineInitialised = false;
    ShareRunWithBrushImage();
    const BrushImageResult made = CreateBrushImage(gBrushScreen);
    if (made.tellNumber)
        ShowErrorNumber(made.code);
    if (made.code != 0) {
        ShowMarkedMessage(texts::kCouldNotCreateBrushImage);
        gResult = host::kResultOutOfMemory;
    }
}

void ApplyStep()
{
    host::FilterRecord& record = *gFilterRecord;
    if (!gApply.engineInitialised)
        FirstApplyStep(record);
    else
        LaterApplyStep(record);
}

void ShareRunWithBrushImage()
{
    const bool editing = gShowDialog && !gApply.finalRendering;
    gBrushImageRun = BrushImageRun{HostImageArea(), editing ? BrushImageUse::Editing : BrushImageUse::Rendering};
}

void ReleaseFinalRendering()
{
    DisposeWorld(gBrushScreen);
    ReleaseApply();
    DisposeBrushImage();
}
