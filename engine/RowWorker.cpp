#include "engine/RowWorker.h"

#include "engine/RowShares.h"
#include "engine/WorkerPool.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBytesPerPixel = 3;
constexpr double kScaleUnit = 1.0 / 255;
// The waiting host thread is woken after this many finished rows.
constexpr std::int32_t kRowsBetweenWakes = 8;

std::uint8_t* RowOf(const BandDescriptor& band, std::int32_t rowInBand)
{
    return band.pixels + static_cast<std::ptrdiff_t>(rowInBand) * band.rowBytes;
}

// The band preparation of one row: host pixels are red, green, blue and the
// rasterizer writes blue, green, red; the background replaces the picture
// when the style paints on one; the coverage row starts at its value.
void PrepareRow(const RowStart& start, std::uint8_t* input, std::uint8_t* output, std::int32_t width)
{
    for (std::int32_t x = 0; x < width; ++x) {
        std::uint8_t* pixel = input + x * kBytesPerPixel;
        const std::uint8_t red = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = red;
    }
    if (start.paintOnBackground)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* pixel = input + x * kBytesPerPixel;
            pixel[0] = start.background[0];
            pixel[1] = start.background[1];
            pixel[2] = start.background[2];
        }
    for (std::int32_t x = 0; x < width; ++x)
        output[x * kBytesPerPixel] = start.coverage;
}

// The band finish of one row: the painted pixels back into the output, red
// first again.
void FinishRow(const std::uint8_t* input, std::uint8_t* output, std::int32_t width)
{
    for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t* in = input + x * kBytesPerPixel;
        std::uint8_t* out = output + x * kBytesPerPixel;
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

// The first stroke of the list whose box starts on or below `top`.
std::int32_t FirstStartingAt(const StrokeList& strokes, std::int32_t top)
{
    const StrokeEntry* begin = strokes.entries;
    const StrokeEntry* end = strokes.entries + strokes.count;
    return static_cast<std::int32_t>(
        std::partition_point(begin, end, [top](const StrokeEntry& stroke) { return stroke.top < top; }) - begin);
}

}  // namespace

bool RowWorker::Reserve(std::int32_t mostActive)
{
    const std::int32_t room = std::max(mostActive, 1);
    if (mActive.Allocate(room) && mWaiting.Allocate(room))
        return true;
    Release();
    return false;
}

void RowWorker::Release()
{
    mActive.Release();
    mWaiting.Release();
    mCount = 0;
}

std::int64_t RowWorker::BytesFor(std::int32_t mostActive)
{
    const std::int64_t room = std::max(mostActive, 1);
    return room * static_cast<std::int64_t>(sizeof(ActiveStroke) + sizeof(Waiting));
}

// A stroke's raster state on `row`: begun, stepped to the area's top when it
// starts above it, then moved down the rows since its activation.
bool RowWorker::Build(const BandWork& work, const Waiting& waiting, std::int32_t row, ActiveStroke& active) const
{
    const StrokeEntry& stroke = work.strokes->entries[waiting.index];
    const double scale = stroke.scale * kScaleUnit;
    if (!BeginStroke(work.frame, &active.raster, stroke.angleIndex, scale, scale, stroke.x, stroke.y))
        return false;
    const std::int32_t firstRow = RowOnActivation(stroke.top, active.raster.row);
    SkipStrokeRows(active.raster, firstRow - active.raster.row + (row - ActivationRow(stroke.top)));
    active.paint = PaintOf(stroke);
    active.depth = waiting.depth;
    return true;
}

// The strokes at list positions [first, end) whose span `wanted` takes,
// into mWaiting in depth order; returns their number. More than the room
// set aside (which the painting order counted) is a fault: mOutOfRoom.
template <class Wanted>
std::int32_t RowWorker::Queue(const BandWork& work, std::int32_t first, std::int32_t end, Wanted wanted)
{
    std::int32_t waiting = 0;
    for (std::int32_t index = first; index < end; ++index) {
        const StrokeSpan& span = (*work.order)[index];
        if (!wanted(span))
            continue;
        if (waiting >= mWaiting.Count()) {
            mOutOfRoom = true;
            break;
        }
        mWaiting[waiting++] = Waiting{span.depth, index};
    }
    std::sort(mWaiting.Data(), mWaiting.Data() + waiting,
              [](const Waiting& a, const Waiting& b) { return a.depth < b.depth; });
    return waiting;
}

// The strokes that became active above `row` and still cross it, built and
// in depth order; returns their number. A stroke paints at most
// LongestStroke rows, so only the strokes starting that many rows above
// need looking at.
std::int32_t RowWorker::TakeUpActive(const BandWork& work, std::int32_t row)
{
    mCount = 0;
    if (row <= 0)
        return 0;
    const std::int32_t reach = row - work.order->LongestStroke() + 1;
    const std::int32_t from = reach <= 0 ? 0 : FirstStartingAt(*work.strokes, reach);
    const std::int32_t to = FirstStartingAt(*work.strokes, row);
    const std::int32_t waiting = Queue(work, from, to, [row](const StrokeSpan& span) { return span.lastRow >= row; });
    for (std::int32_t i = 0; i < waiting; ++i)
        if (Build(work, mWaiting[i], row, mActive[mCount]))
            ++mCount;
    return mCount;
}

// The strokes that become active on `row`, from the list position `cursor`
// on, into mWaiting in depth order; returns their number.
std::int32_t RowWorker::GatherStarting(const BandWork& work, std::int32_t row, std::int32_t& cursor)
{
    const StrokeList& strokes = *work.strokes;
    const std::int32_t first = cursor;
    while (cursor < strokes.count && ActivationRow(strokes.entries[cursor].top) <= row)
        ++cursor;
    return Queue(work, first, cursor, [](const StrokeSpan& span) { return span.lastRow != kNeverPainted; });
}

// One row: the active strokes and the `starting` ones merged by depth, each
// painting its row; those with rows left go on to the next row in order.
RowsOutcome RowWorker::PaintRow(const BandWork& work, std::int32_t row, std::int32_t starting,
                                const std::atomic<bool>& stop)
{
    const std::int32_t rowInBand = row - work.firstRow;
    std::uint8_t* input = RowOf(work.input, rowInBand);
    std::uint8_t* output = RowOf(work.output, rowInBand);
    if (mCount + starting > mActive.Count())
        return RowsOutcome::OutOfRoom;
    // The strokes kept are written back from the start while the merge
    // reads ahead of them: the active ones are first moved up by the number
    // starting.
    ActiveStroke* strokes = mActive.Data();
    if (starting > 0 && mCount > 0)
        std::memmove(strokes + starting, strokes, static_cast<std::size_t>(mCount) * sizeof(ActiveStroke));
    std::int32_t next = starting;
    const std::int32_t end = starting + mCount;
    std::int32_t waiting = 0;
    std::int32_t kept = 0;
    ActiveStroke arriving;
    while (next < end || waiting < starting) {
        if (stop.load(std::memory_order_relaxed))
            return RowsOutcome::Stopped;
        ActiveStroke* stroke = nullptr;
        if (waiting < starting && (next >= end || mWaiting[waiting].depth < strokes[next].depth)) {
            if (!Build(work, mWaiting[waiting++], row, arriving))
                continue;
            stroke = &arriving;
        } else {
            stroke = &strokes[next++];
        }
        if (PaintStrokeRow(work.painter, stroke->paint, stroke->raster, input, output, work.area))
            continue;
        if (&strokes[kept] != stroke)
            strokes[kept] = *stroke;
        ++kept;
    }
    mCount = kept;
    return RowsOutcome::Painted;
}

RowsOutcome RowWorker::PaintRows(const BandWork& work, std::int32_t first, std::int32_t end, RunStart start,
                                 const std::atomic<bool>& stop, RowCount& rows)
{
    const bool anyStrokes = work.strokes->entries && work.strokes->count > 0 && work.order;
    mOutOfRoom = false;
    if (start == RunStart::TakeUp) {
        mCount = 0;
        mCursor = 0;
        if (anyStrokes) {
            TakeUpActive(work, first);
            mCursor = first <= 0 ? 0 : FirstStartingAt(*work.strokes, first);
        }
    }
    for (std::int32_t row = first; row < end; ++row) {
        const std::int32_t rowInBand = row - work.firstRow;
        std::uint8_t* input = RowOf(work.input, rowInBand);
        std::uint8_t* output = RowOf(work.output, rowInBand);
        PrepareRow(work.start, input, output, work.input.width);
        if (anyStrokes) {
            const std::int32_t starting = GatherStarting(work, row, mCursor);
            if (mOutOfRoom)
                return RowsOutcome::OutOfRoom;
            const RowsOutcome outcome = PaintRow(work, row, starting, stop);
            if (outcome != RowsOutcome::Painted)
                return outcome;
        }
        FinishRow(input, output, work.input.width);
        if (rows.done.fetch_add(1, std::memory_order_relaxed) % kRowsBetweenWakes == kRowsBetweenWakes - 1
            && rows.wake)
            rows.wake->Wake();
    }
    return RowsOutcome::Painted;
}

RowsOutcome RowWorker::PaintShare(const BandWork& work, RowShares& shares, std::int32_t worker, std::int32_t first,
                                  const std::atomic<bool>& stop, RowCount& rows)
{
    std::int32_t previous = -1;
    for (std::int32_t row = shares.Next(worker); row >= 0; row = shares.Next(worker)) {
        if (stop.load())
            return RowsOutcome::Stopped;
        const RunStart start = previous >= 0 && row == previous + 1 ? RunStart::Continue : RunStart::TakeUp;
        const RowsOutcome outcome = PaintRows(work, first + row, first + row + 1, start, stop, rows);
        if (outcome != RowsOutcome::Painted)
            return outcome;
        previous = row;
    }
    return RowsOutcome::Painted;
}
