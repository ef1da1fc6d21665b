// The final rendering, one band of rows per continue call. The first pass
// visits the bands that hold stroke centres and computes every stroke's
// attributes from the input pixels there; the second pass paints every band
// from the top, row by row, with all strokes that cross the row, and hands it
// back. Painting happens in the host's input buffer; the output buffer serves
// as the coverage row of Over and Under before it receives the pixels, so no
// image-sized buffer of the plug-in's own is needed.
#include "engine/BandRenderer.h"

#include "engine/ActiveStrokeList.h"
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/EdgeField.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/Rasterizer.h"
#include "engine/StrokeAttributes.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"
#include "host/memory/Handles.h"
#include "host/messages/Messages.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kBytesPerPixel = 3;

// The strokes crossing the current row of the painting pass.
ActiveStrokeList& ActiveList()
{
    static ActiveStrokeList active;
    return active;
}
constexpr double kUsableMemoryShare = 0.6;

std::int32_t FilterWidth()
{
    return gFilterRecord->filterRect.right - gFilterRecord->filterRect.left;
}

std::int32_t FilterHeight()
{
    return gFilterRecord->filterRect.bottom - gFilterRecord->filterRect.top;
}

QDRect WholeArea(std::int32_t width, std::int32_t height)
{
    return QDRect{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
}

BandDescriptor Describe(const host::HostRect& rect, void* data, std::int32_t rowBytes)
{
    BandDescriptor band{};
    band.rowBytes = rowBytes;
    band.width = FilterWidth();
    band.rows = rect.bottom - rect.top;
    band.lastColumn = band.width - 1;
    band.lastRow = rect.top - gApply.bandOrigin + band.rows - 1;
    band.pixels = static_cast<std::uint8_t*>(data);
    return band;
}

// A host that hands over no buffer, or rows too short for the band, gets no
// painting: the apply stops instead of writing outside its buffers.
bool Usable(const BandDescriptor& band)
{
    return band.pixels && band.rows > 0 && band.width > 0
        && static_cast<std::int64_t>(band.rowBytes) >= static_cast<std::int64_t>(band.width) * kBytesPerPixel;
}

// Rows of `width` three-byte pixels that 60 percent of the memory left after
// the stroke list can hold, never more than the filter's height less two. A
// filter rectangle that a host emptied after start holds no row: 0, so that
// the apply stops with the message instead of dividing by its width.
std::int64_t BandHeight(std::int32_t width, std::int32_t height)
{
    if (width < 1 || height < 1)
        return 0;
    const std::int64_t need = EstimateMemory(gParams.density, ActiveStrokes::Included, width, height);
    const std::uint64_t free = platform::FreePhysicalMemory();
    if (need < 0 || free < static_cast<std::uint64_t>(need))
        return 0;
    const std::uint64_t rows = (free - static_cast<std::uint64_t>(need)) / (3ull * static_cast<std::uint64_t>(width));
    const auto bandHeight = static_cast<std::int64_t>(static_cast<double>(rows) * kUsableMemoryShare);
    return bandHeight > height ? height - 2 : bandHeight;
}

// The band widened by `margin` rows above and below, cut at the filter
// rectangle.
host::HostRect WithMargin(const host::HostRect& band, std::int32_t margin)
{
    const host::HostRect& filter = gFilterRecord->filterRect;
    host::HostRect widened = band;
    widened.top = static_cast<std::int16_t>(std::max<std::int32_t>(filter.top, band.top - margin));
    widened.bottom = static_cast<std::int16_t>(std::min<std::int32_t>(filter.bottom, band.bottom + margin));
    return widened;
}

// The first pass's margin: the rows around a band that the edge measure of
// its strokes reads, so that it measures as over the whole image at any band
// height. None unless a variation follows the image's edges.
std::int32_t ScanMargin()
{
    if (gParams.density <= 0 || !gEngineValues.edgeNeeded)
        return 0;
    return EdgeReach(gEngineValues.edgeRadius);
}

void FirstApplyStep()
{
    host::FilterRecord& record = *gFilterRecord;
    const std::int32_t width = FilterWidth();
    const std::int32_t height = FilterHeight();
    const std::int64_t bandHeight = BandHeight(width, height);
    if (bandHeight < 1) {
        gResult = host::kResultStopped;
        ShowMarkedMessage("pThere is not enough memory to apply Corvelle.\r\r Try increasing the memory partition.");
        return;
    }
    // A brush whose image could not be made (memory ran out when a run
    // without the dialog installed it) would paint nothing and report
    // success: the run stops as the dialog's apply does.
    if (gParams.density > 0 && gBrushScreen && !(gBrushImage && gBrushImage->pixels)) {
        ShowMarkedMessage("pCould not create the brush image.\r\rTry increasing the memory partition.");
        gResult = host::kResultOutOfMemory;
        return;
    }
    gResult = 0;
    gApply.finalRendering = true;
    gApply.engineInitialised = true;
    ActiveList().Clear();
    if (gParams.density > 0) {
        std::int16_t result = LayoutStrokes(width, height, gParams.density, nullptr);
        if (result != 0) {
            ShowMarkedMessage("pCould not initialize the brush engine.\r\r Try increasing the memory partition.");
            gResult = result;
            return;
        }
    } else {
        DeriveEngineValues(gParams);
        ReleaseStrokes();
    }
    record.inRect = record.filterRect;
    record.inRect.bottom = static_cast<std::int16_t>(record.filterRect.top + bandHeight);
    gApply.firstBand = record.inRect;
    gApply.bandOrigin = record.filterRect.top;
    // With a margin the band itself gives up the rows its margin takes, so
    // the first pass asks for no more rows at once than the memory allows.
    gApply.scanMargin = ScanMargin();
    gApply.scanBand = record.inRect;
    gApply.scanBand.bottom = static_cast<std::int16_t>(
        record.filterRect.top + std::max<std::int64_t>(1, bandHeight - 2 * gApply.scanMargin));
    record.inRect = WithMargin(gApply.scanBand, gApply.scanMargin);
    record.outRect = record.inRect;
}

// A stroke the first pass never computes keeps its place in the list (the
// sort by top is not stable, so removing it would move others) but is never
// painted.
void Cull(StrokeEntry& stroke)
{
    stroke.culled = 1;
    stroke.raster = nullptr;
}

bool CentreOutside(const StrokeEntry& stroke, std::int32_t width, std::int32_t height)
{
    return stroke.x < 0 || stroke.x > width || stroke.y < 0 || stroke.y > height;
}

bool HostWantsAbort()
{
    host::AbortProc abort = gFilterRecord->abortProc;
    return abort && abort();
}

void ReportProgress(std::int32_t done, std::int32_t total)
{
    if (gFilterRecord->progressProc)
        gFilterRecord->progressProc(done, total);
}

}  // namespace

std::int32_t ScanBand(const BandDescriptor& input, const QDRect& area, std::int32_t width, std::int32_t height)
{
    const std::int32_t last = input.lastRow;
    const std::int32_t first = last - input.rows + 1;
    StrokeList& list = gStrokes;
    if (list.current >= list.count)
        return 0;
    if (list.entries[list.current].y > last)
        return list.entries[list.current].y - last;
    while (list.current < list.count && list.entries[list.current].y < first)
        Cull(list.entries[list.current++]);

    // The colour is read in the band, the edge measure also in its margin.
    const SampleSource source{input.pixels - static_cast<std::ptrdiff_t>(input.rowsAbove) * input.rowBytes,
                              input.rowBytes,
                              kBytesPerPixel,
                              input.width,
                              input.rows + input.rowsAbove + input.rowsBelow,
                              first - input.rowsAbove,
                              SampleOrder::RedGreenBlue};
    while (list.current < list.count && list.entries[list.current].y <= last && gResult == 0) {
        if (HostWantsAbort()) {
            gResult = host::kResultStopped;
            return 0;
        }
        ReportProgress(list.current, list.count);
        StrokeEntry& stroke = list.entries[list.current];
        if (CentreOutside(stroke, width, height)) {
            stroke.culled = 1;
        } else {
            ComputeStrokeAttributes(stroke, source, width, height);
            if (!StrokeBounds(stroke, area))
                stroke.culled = 1;
        }
        stroke.raster = nullptr;
        ++list.current;
    }
    return list.current < list.count ? list.entries[list.current].y - last : 1;
}

void ActivateStroke(StrokeEntry& stroke)
{
    // Ordered layering puts the newest stroke first; random layering at a
    // random depth after the head, never first nor last once there are two
    // strokes behind the head.
    ActiveStrokeList& active = ActiveList();
    if (active.Size() == 0 || gEngineValues.orderedLayering) {
        active.InsertAt(0, &stroke);
        return;
    }
    const std::size_t after = active.Size() - 1;
    std::size_t depth = 0;
    if (after > 1)
        depth = static_cast<std::uint32_t>(Rand()) % static_cast<std::uint32_t>(after);
    active.InsertAt(depth + 1, &stroke);
}

namespace {

StrokeRaster* BeginRaster(StrokeEntry& stroke)
{
    auto* raster = reinterpret_cast<StrokeRaster*>(NewPtrClear(sizeof(StrokeRaster)));
    if (!raster)
        return nullptr;
    if (!BeginStroke(raster, stroke.angleIndex, stroke.scale * (1.0 / 255), stroke.scale * (1.0 / 255), stroke.x,
                     stroke.y)) {
        DisposePtr(raster);
        return nullptr;
    }
    return raster;
}

void FreeRaster(StrokeEntry& stroke)
{
    DisposePtr(stroke.raster);
    stroke.raster = nullptr;
}

// Activates the strokes whose boxes start on or above row `row`. Strokes
// that start above the area are first stepped down to its top row.
void ActivateStrokesFor(std::int32_t row, std::uint8_t* inputRow, std::uint8_t* outputRow, const QDRect& area)
{
    StrokeList& list = gStrokes;
    while (list.current < list.count && list.entries[list.current].top < row) {
        StrokeEntry& stroke = list.entries[list.current++];
        if (stroke.culled || !(stroke.raster = BeginRaster(stroke)))
            continue;
        bool finished = false;
        while (!finished && stroke.raster->row < area.top)
            finished = PaintStrokeRow(stroke, inputRow, outputRow, area);
        if (finished)
            FreeRaster(stroke);
        else
            ActivateStroke(stroke);
    }
    while (list.current < list.count && list.entries[list.current].top <= row) {
        StrokeEntry& stroke = list.entries[list.current++];
        if (!stroke.culled && (stroke.raster = BeginRaster(stroke)))
            ActivateStroke(stroke);
    }
}

void PaintActiveStrokes(std::uint8_t* inputRow, std::uint8_t* outputRow, const QDRect& area)
{
    ActiveList().VisitAndRemove([&](StrokeEntry& stroke) {
        if (!stroke.raster || !PaintStrokeRow(stroke, inputRow, outputRow, area))
            return false;
        FreeRaster(stroke);
        return true;
    });
}

}  // namespace

void PaintBand(const BandDescriptor& input, const BandDescriptor& output, const QDRect& area)
{
    std::uint8_t* inputRow = input.pixels;
    std::uint8_t* outputRow = output.pixels;
    const std::int32_t first = input.lastRow - input.rows + 1;
    for (std::int32_t row = first; row <= input.lastRow && gResult == 0; ++row) {
        ActivateStrokesFor(row, inputRow, outputRow, area);
        PaintActiveStrokes(inputRow, outputRow, area);
        inputRow += input.rowBytes;
        outputRow += output.rowBytes;
    }
}

namespace {

// Host pixels are red, green, blue; the rasterizer writes blue, green, red.
void SwapRedAndBlue(std::uint8_t* row, std::int32_t width)
{
    for (std::int32_t x = 0; x < width; ++x, row += kBytesPerPixel) {
        std::uint8_t red = row[0];
        row[0] = row[2];
        row[2] = red;
    }
}

void PrepareBand(const BandDescriptor& input, const BandDescriptor& output)
{
    const EngineValues& values = gEngineValues;
    const std::uint8_t coverage = values.underMode ? 255 : 0;
    for (std::int32_t r = 0; r < input.rows; ++r) {
        std::uint8_t* in = input.pixels + static_cast<std::int64_t>(r) * input.rowBytes;
        SwapRedAndBlue(in, input.width);
        if (values.paintOnBackground)
            for (std::int32_t x = 0; x < input.width; ++x) {
                in[x * 3 + 0] = values.backgroundRGB[2];
                in[x * 3 + 1] = values.backgroundRGB[1];
                in[x * 3 + 2] = values.backgroundRGB[0];
            }
        std::uint8_t* out = output.pixels + static_cast<std::int64_t>(r) * output.rowBytes;
        for (std::int32_t x = 0; x < output.width; ++x)
            out[x * 3] = coverage;
    }
}

void FinishBand(const BandDescriptor& input, const BandDescriptor& output)
{
    for (std::int32_t r = 0; r < input.rows; ++r) {
        const std::uint8_t* in = input.pixels + static_cast<std::int64_t>(r) * input.rowBytes;
        std::uint8_t* out = output.pixels + static_cast<std::int64_t>(r) * output.rowBytes;
        for (std::int32_t x = 0; x < input.width; ++x) {
            out[x * 3 + 0] = in[x * 3 + 2];
            out[x * 3 + 1] = in[x * 3 + 1];
            out[x * 3 + 2] = in[x * 3 + 0];
        }
    }
}

// Moves a band down by `rows`; its bottom stays inside the filter rectangle.
void MoveDown(host::HostRect& rect, std::int32_t newTop, std::int32_t rows, std::int16_t limit)
{
    std::int32_t bottom = rect.bottom + rows;
    rect.top = static_cast<std::int16_t>(newTop);
    rect.bottom = static_cast<std::int16_t>(bottom > limit ? limit : bottom);
}

void EndPass()
{
    host::FilterRecord& record = *gFilterRecord;
    const host::HostRect empty{0, 0, 0, 0};
    if (gResult != 0) {
        record.inRect = empty;
        gApply.firstPassPending = false;
        gApply.finalRendering = false;
    } else if (gApply.firstPassPending) {
        // Strokes below every band the first pass reached were never given
        // attributes: they must not be painted.
        for (std::int32_t i = gStrokes.current; i < gStrokes.count; ++i)
            Cull(gStrokes.entries[i]);
        record.inRect = gApply.firstBand;
        gApply.firstPassPending = false;
        SortStrokesByTop();
        ActiveList().Clear();
    } else {
        record.inRect = empty;
        gApply.finalRendering = false;
    }
    record.outRect = record.inRect;
}

// The input of a first-pass band: the scanned band inside the rows the host
// delivered for it and its margin.
BandDescriptor DescribeScanned(const host::FilterRecord& record)
{
    const host::HostRect& band = gApply.scanBand;
    const std::int32_t above = band.top - record.inRect.top;
    auto* first = static_cast<std::uint8_t*>(record.inData);
    if (first)
        first += static_cast<std::ptrdiff_t>(above) * record.inRowBytes;
    BandDescriptor input = Describe(band, first, record.inRowBytes);
    input.rowsAbove = above;
    input.rowsBelow = record.inRect.bottom - band.bottom;
    return input;
}

void LaterApplyStep()
{
    host::FilterRecord& record = *gFilterRecord;
    const std::int32_t width = FilterWidth();
    const std::int32_t height = FilterHeight();
    const bool scanning = gApply.firstPassPending;
    const BandDescriptor input
        = scanning ? DescribeScanned(record) : Describe(record.inRect, record.inData, record.inRowBytes);
    const BandDescriptor output = Describe(record.outRect, record.outData, record.outRowBytes);
    const QDRect area = WholeArea(width, height);

    std::int32_t advance = 0;
    if (gResult == 0 && !(Usable(input) && (gApply.firstPassPending || Usable(output))))
        gResult = host::kResultStopped;
    if (gResult == 0) {
        if (gApply.firstPassPending) {
            advance = ScanBand(input, area, width, height);
        } else {
            advance = 1;
            PrepareBand(input, output);
            if (gStrokes.count > 0)
                PaintBand(input, output, area);
            if (gResult == 0)
                FinishBand(input, output);
        }
    }
    // Every row is painted and every band with stroke centres scanned: the
    // pass goes on while the next band still starts inside the rectangle.
    const std::int32_t rows = advance + input.rows - 1;
    host::HostRect band = scanning ? gApply.scanBand : record.inRect;
    const std::int32_t newTop = band.top + rows;
    if (newTop < record.filterRect.bottom && advance != 0 && gResult == 0) {
        MoveDown(band, newTop, rows, record.filterRect.bottom);
        if (scanning)
            gApply.scanBand = band;
        record.inRect = scanning ? WithMargin(band, gApply.scanMargin) : band;
        record.outRect = record.inRect;
        return;
    }
    EndPass();
}

}  // namespace

void ApplyStep()
{
    if (!gApply.engineInitialised)
        FirstApplyStep();
    else
        LaterApplyStep();
}
