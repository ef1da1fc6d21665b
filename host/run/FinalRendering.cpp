/*
 * Renders the final picture in bands, one step for each ApplyStep call, in two passes over the
 * filter rectangle. BeginFinalRendering makes the brush image and sets the flags; the next step
 * starts the engine and requests the first band, and later steps use the delivered rows and
 * request the band below. The first pass only scans the input; EndPass then has the painting order
 * made and starts again from the top for the pass that writes pixels. The band requests travel in
 * the host record, the pass flags and the scanned band in gApply, and an error in gResult ends the
 * rendering.
 */
#include "host/run/FinalRendering.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/ApplyState.h"
#include "engine/BandRenderer.h"
#include "engine/BrushImage.h"
#include "engine/ParameterBlock.h"
#include "host/memory/Result.h"
#include "host/messages/Messages.h"
#include "host/run/MessageTexts.h"
#include "host/run/PaintingThreads.h"
#include "host/run/RunState.h"

#include <algorithm>
#include <cstddef>

namespace {

std::int32_t FilterWidth(const host::FilterRecord& record)
{
    return record.filterRect.right - record.filterRect.left;
}

std::int32_t FilterHeight(const host::FilterRecord& record)
{
    return record.filterRect.bottom - record.filterRect.top;
}

// The filter area moved to start at 0, 0, as the engine gets it; the host's rectangles keep their
// place in the image.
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
    // The rows are given in host coordinates together with bandOrigin, the top of the filter area.
    // FirstApplyStep sets that origin, so a band must not be described before it has run.
    return DescribeBand(rect.top, rect.bottom, data, rowBytes, FilterWidth(record), Painting().gApply.bandOrigin);
}

// The band widened by `margin` rows above and below, cut at the filter
// rectangle.
host::HostRect WithMargin(const host::FilterRecord& record, const host::HostRect& band, std::int32_t margin)
{
    const host::HostRect& filter = record.filterRect;
    host::HostRect widened = band;
    // With a filter area of rows 0 to 100 and a margin of 5, band 30 to 60 becomes 25 to 65, while
    // band 0 to 30 becomes 0 to 35 because nothing lies above it.
    widened.top = static_cast<std::int16_t>(std::max<std::int32_t>(filter.top, band.top - margin));
    widened.bottom = static_cast<std::int16_t>(std::min<std::int32_t>(filter.bottom, band.bottom + margin));
    return widened;
}

// The input of a first-pass band: the scanned band inside the rows the host
// delivered for it and its margin.
BandDescriptor DescribeScanned(const host::FilterRecord& record)
{
    const host::HostRect& band = Painting().gApply.scanBand;
    const std::int32_t above = band.top - record.inRect.top;
    auto* first = static_cast<std::uint8_t*>(record.inData);
    // The delivered rows start with the margin: for inRect.top 25 and a band from row 30, the
    // pointer moves down 5 rows. A null pointer stays null, so that it is not turned into an
    // address that looks valid.
    if (first)
        first += static_cast<std::ptrdiff_t>(above) * record.inRowBytes;
    BandDescriptor input = Describe(record, band, first, record.inRowBytes);
    input.rowsAbove = above;
    input.rowsBelow = record.inRect.bottom - band.bottom;
    return input;
}

// The engine's first step, its failures told as the run tells them.
void FirstApplyStep(host::FilterRecord& record)
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    const ApplyStart start = StartApply(painting, FilterWidth(record), FilterHeight(record), painting.gParams.density, PaintingThreads());
    // Where a message here has told the whole story, the host gets kStopped and stays quiet. The
    // worker failures show no message here, so they return kOutOfMemory for the host to report.
    switch (start.outcome) {
    case ApplyStartOutcome::NoMemoryForBands:
        run.gResult = ToHostResult(Result::kStopped);
        ShowMarkedMessage(texts::kNotEnoughMemoryToApply);
        return;
    case ApplyStartOutcome::NoBrushImage:
        ShowMarkedMessage(texts::kCouldNotCreateBrushImage);
        run.gResult = ToHostResult(Result::kOutOfMemory);
        return;
    case ApplyStartOutcome::NoWorkers:
    case ApplyStartOutcome::WorkerFailed:
        run.gResult = ToHostResult(Result::kOutOfMemory);
        return;
    case ApplyStartOutcome::NoStrokeList:
        ShowMarkedMessage(texts::kCouldNotAllocateBrushList);
        ShowMarkedMessage(texts::kCouldNotInitializeBrushEngine);
        run.gResult = ToHostResult(Result::kStopped);
        return;
    case ApplyStartOutcome::Started:
        break;
    }
    run.gResult = 0;
    record.inRect = record.filterRect;
    record.inRect.bottom = static_cast<std::int16_t>(record.filterRect.top + start.bandHeight);
    // Kept at full height, without a margin, because EndPass requests it again as the first band
    // of the painting pass.
    painting.gApply.firstBand = record.inRect;
    painting.gApply.bandOrigin = record.filterRect.top;
    // With a margin the band itself gives up the rows its margin takes, so
    // the first pass asks for no more rows at once than the memory allows.
    painting.gApply.scanMargin = FirstPassMargin(painting, painting.gParams.density);
    painting.gApply.scanBand = record.inRect;
    // A band height of 64 with a margin of 10 leaves 44 rows to scan, and at most 64 with both
    // margins. If the margins use up the band, as 16 - 20 = -4, one row is still scanned so that
    // the pass can move on.
    painting.gApply.scanBand.bottom = static_cast<std::int16_t>(
        record.filterRect.top + std::max<std::int32_t>(1, start.bandHeight - 2 * painting.gApply.scanMargin));
    record.inRect = WithMargin(record, painting.gApply.scanBand, painting.gApply.scanMargin);
    record.outRect = record.inRect;
}

// Moves a band down by `rows`; its bottom stays inside the filter rectangle.
void MoveDown(host::HostRect& rect, std::int32_t newTop, std::int32_t rows, std::int16_t limit)
{
    // Added in 32 bits and cut to the limit before narrowing: 32000 + 1000 would not fit the
    // rectangle's 16-bit fields. The caller has checked that newTop lies above the limit.
    std::int32_t bottom = rect.bottom + rows;
    rect.top = static_cast<std::int16_t>(newTop);
    rect.bottom = static_cast<std::int16_t>(bottom > limit ? limit : bottom);
}

// The end of a pass. After the first pass the painting order is made and
// the first band asked for again; after the painting pass, a failure or a
// cancel the host is asked for nothing more.
void EndPass(host::FilterRecord& record)
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    if (run.gResult == 0 && painting.gApply.firstPassPending) {
        // Cleared before the painting order is made, so the next ApplyStep paints. If EndFirstPass
        // fails, control falls through to the empty rectangles below and the rendering ends.
        painting.gApply.firstPassPending = false;
        run.gResult = ToHostResult(EndFirstPass(painting, WholeArea(record), CallbacksOf(record)));
        if (run.gResult == 0) {
            record.inRect = painting.gApply.firstBand;
            record.outRect = record.inRect;
            return;
        }
    }
    record.inRect = host::HostRect{0, 0, 0, 0};
    record.outRect = record.inRect;
    painting.gApply.firstPassPending = false;
    painting.gApply.finalRendering = false;
}

// Handles one delivered band, scanning or painting it, then requests the next band or ends the
// pass. After an earlier error it does no work on the band and goes on to EndPass.
void LaterApplyStep(host::FilterRecord& record)
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    const std::int32_t width = FilterWidth(record);
    const std::int32_t height = FilterHeight(record);
    const bool scanning = painting.gApply.firstPassPending;
    const BandDescriptor input =
        scanning ? DescribeScanned(record) : Describe(record, record.inRect, record.inData, record.inRowBytes);
    const BandDescriptor output = Describe(record, record.outRect, record.outData, record.outRowBytes);
    const QDRect area = WholeArea(record);
    const HostCallbacks callbacks = CallbacksOf(record);

    // The step down is advance + input.rows - 1. A 30-row band at row 30 with advance 1 leads to
    // row 60; a scan that answers 11 skips ten more rows, to row 70. An advance of 0 ends the
    // pass.
    std::int32_t advance = 0;
    // The output is required only when painting, since the scan writes no pixels.
    if (run.gResult == 0 && !(IsUsable(input) && (painting.gApply.firstPassPending || IsUsable(output))))
        run.gResult = ToHostResult(Result::kStopped);
    if (run.gResult == 0) {
        if (scanning) {
            const BandScan scan = ScanBand(painting, input, area, width, height, callbacks);
            advance = scan.advance;
            run.gResult = ToHostResult(scan.result);
        } else {
            advance = 1;
            run.gResult = ToHostResult(PaintBand(painting, input, output, area, callbacks));
        }
    }
    // Every row is painted and every band with stroke centres scanned: the
    // pass goes on while the next band still starts inside the rectangle.
    const std::int32_t rows = advance + input.rows - 1;
    host::HostRect band = scanning ? painting.gApply.scanBand : record.inRect;
    const std::int32_t newTop = band.top + rows;
    if (newTop < record.filterRect.bottom && advance != 0 && run.gResult == 0) {
        MoveDown(band, newTop, rows, record.filterRect.bottom);
        // The band is stored without its margin, because the next step down is counted from the
        // band itself and not from the widened rectangle.
        if (scanning)
            painting.gApply.scanBand = band;
        record.inRect = scanning ? WithMargin(record, band, painting.gApply.scanMargin) : band;
        record.outRect = record.inRect;
        return;
    }
    EndPass(record);
}

}  // namespace

void BeginFinalRendering()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    painting.gApply.firstPassPending = true;
    painting.gApply.finalRendering = true;
    painting.gApply.engineInitialised = false;
    // Comes after finalRendering is set, because that flag switches the brush image from editing
    // to rendering; CreateBrushImage below then works with the right use.
    ShareRunWithBrushImage();
    const BrushImageResult made = CreateBrushImage(painting, painting.gBrushScreen);
    if (made.tellNumber)
        ShowErrorNumber(ToHostResult(made.code));
    // The code itself is shown as a number only when tellNumber asks for it; the run reports
    // kOutOfMemory whatever the code was.
    if (Failed(made.code)) {
        ShowMarkedMessage(texts::kCouldNotCreateBrushImage);
        run.gResult = ToHostResult(Result::kOutOfMemory);
    }
}

void ApplyStep()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    host::FilterRecord& record = *run.gFilterRecord;
    // BeginFinalRendering clears this flag, so a new rendering starts with the engine's first
    // step.
    if (!painting.gApply.engineInitialised)
        FirstApplyStep(record);
    else
        LaterApplyStep(record);
}

// Gives the brush image code the image area and the purpose of the run. It counts as editing only
// while the dialog is in use and no final rendering is under way. ContinueFilter calls it on each
// step to keep this current.
void ShareRunWithBrushImage()
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    const bool editing = run.gShowDialog && !painting.gApply.finalRendering;
    painting.gBrushImageRun = BrushImageRun{HostImageArea(), editing ? BrushImageUse::Editing : BrushImageUse::Rendering};
}

// Gives up the brush screen, the engine's apply state and the brush image, all held in the
// painting context.
void ReleaseFinalRendering()
{
    DisposeWorld(Painting().gBrushScreen);
    ReleaseApply(Painting());
    DisposeBrushImage(Painting());
}
