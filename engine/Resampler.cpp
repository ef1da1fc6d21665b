/*
 * Checks a scaling request, gathers its settings, tables and buffers in one job object, and hands
 * that job to one of five row loops chosen by comparing the two heights and by whether the mode is
 * filtered. A loop asks the source callback for a row, has the chosen line scaler bring it to the
 * destination width, and combines the scaled rows vertically into the address given by the
 * destination callback. Finished rows are reported before the next one is begun, and a small step
 * value carries a stop or an error code back up to the caller. The job owns all the memory, so a
 * loop may return at any point.
 */
#include "engine/Resampler.h"

#include "engine/LineScaler.h"
#include "engine/RealToInteger.h"
#include "engine/WeightTable.h"
#include "host/memory/Handles.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t kMaxPixelBytes = 255;
// Filtered enlargement needs all four: a current and a next row for each end of the picture. The
// other loops use one buffer or none.
constexpr int kLineBufferCount = 4;

// Everything one call works with; owns its tables and buffers.
struct Resampling {
    Resampling() = default;
    // Runs on each return from ResampleImage once the job exists, which is why the row loops leave
    // on an error without freeing anything themselves.
    ~Resampling()
    {
        DisposePtr(horizontalTable);
        DisposePtr(verticalTable);
        DisposePtr(accumulators);
        for (std::uint8_t*& buffer : buffers)
            DisposePtr(buffer);
    }
    // The pointers below are owning, so a copy would dispose of the same blocks a second time.
    Resampling(const Resampling&) = delete;
    Resampling& operator=(const Resampling&) = delete;

    std::int32_t sourceRow = 0;
    std::int32_t sourceHeight = 0;
    std::int32_t destinationRow = 0;
    std::int32_t destinationHeight = 0;
    ResampleLineFunction getSourceLine = nullptr;
    ResampleLineFunction getDestinationLine = nullptr;
    ResampleLineDone lineDone = nullptr;
    ResampleAbort abort = nullptr;
    void* sourceData = nullptr;
    void* destinationData = nullptr;
    LineScaler horizontal;
    std::size_t lineBytes = 0;  // destination width × pixel size

    // Stays null for nearest modes and for equal widths. The line scaler borrows this pointer as
    // its weights, so the table has to live as long as rows are being scaled.
    float* horizontalTable = nullptr;
    float* verticalTable = nullptr;
    std::int32_t* accumulators = nullptr;
    std::uint8_t* buffers[kLineBufferCount] = {};

    // When a later buffer cannot be had, the earlier ones stay in the array for the destructor.
    // The narrowing cast is sound because ResampleImage has already limited lineBytes to a quarter
    // of the 32-bit maximum.
    bool AllocateBuffers(int count)
    {
        for (int i = 0; i < count; ++i) {
            buffers[i] = reinterpret_cast<std::uint8_t*>(NewPtrClear(static_cast<std::int32_t>(lineBytes)));
            if (!buffers[i])
                return false;
        }
        return true;
    }
};

// The outcome of one step: go on, or stop the call with a result.
struct Step {
    bool stop;
    std::int16_t result;
};
// Carries kResampleDone so that a loop can return the result of its last step directly, whether or
// not that step stopped.
constexpr Step kGoOn{false, kResampleDone};

Step StopWith(std::int16_t result)
{
    return Step{true, result};
}

// Scales source row `index` (counted from the first source row, kept inside
// the source) into `line`.
Step ScaleSourceRow(Resampling& job, std::int32_t index, std::uint8_t* line)
{
    // Filtered enlargement relies on this clamp: with a single source row its next indices are 1
    // and -1, and both become row 0.
    index = std::min(std::max(index, 0), job.sourceHeight - 1);
    const std::uint8_t* source = job.getSourceLine(job.sourceRow + index, job.sourceData);
    if (!source)
        return StopWith(kResampleNoSourceLine);
    job.horizontal.scale(job.horizontal, source, line);
    return kGoOn;
}

// The address of destination row `index` (counted from the first one).
std::uint8_t* DestinationLine(Resampling& job, std::int32_t index)
{
    return job.getDestinationLine(job.destinationRow + index, job.destinationData);
}

// Reports a finished destination row: lineDone, then abort.
Step FinishRow(Resampling& job, std::uint8_t* line, std::int32_t index)
{
    // The order matters to callers: when lineDone stops the call, abort is not asked for that row.
    // A stop by abort gives the same result as a completed call, so the result alone does not tell
    // them apart.
    if (job.lineDone && job.lineDone(line, job.destinationRow + index, job.destinationData) != 0)
        return StopWith(kResampleStoppedByLineDone);
    if (job.abort && job.abort() != 0)
        return StopWith(kResampleDone);
    return kGoOn;
}

// Writes `line` into destination row `index` and reports it.
Step EmitCopy(Resampling& job, const std::uint8_t* line, std::int32_t index)
{
    std::uint8_t* destination = DestinationLine(job, index);
    if (!destination)
        return StopWith(kResampleNoDestinationLine);
    std::memcpy(destination, line, job.lineBytes);
    return FinishRow(job, destination, index);
}

// Destination row `index` interpolated between two scaled rows.
Step EmitInterpolated(Resampling& job, const std::uint8_t* current, const std::uint8_t* next, float weight,
                      std::int32_t index)
{
    std::uint8_t* destination = DestinationLine(job, index);
    if (!destination)
        return StopWith(kResampleNoDestinationLine);
    for (std::size_t i = 0; i < job.lineBytes; ++i)
        destination[i] = Interpolate(current[i], next[i], weight);
    return FinishRow(job, destination, index);
}

// Equal heights: each source row scaled straight into its destination row.
std::int16_t KeepRows(Resampling& job)
{
    for (std::int32_t i = 0; i < job.destinationHeight; ++i) {
        const std::uint8_t* source = job.getSourceLine(job.sourceRow + i, job.sourceData);
        if (!source)
            return kResampleNoSourceLine;
        std::uint8_t* destination = DestinationLine(job, i);
        if (!destination)
            return kResampleNoDestinationLine;
        // No line buffer is needed, but the source address was fetched before the destination's
        // and is read after it, so both rows have to stay valid together.
        job.horizontal.scale(job.horizontal, source, destination);
        const Step step = FinishRow(job, destination, i);
        if (step.stop)
            return step.result;
    }
    return kResampleDone;
}

// Nearest reduction: destination row i from source row
// trunc((destinationRow + i) × (Hs / Hd) + 0.5).
std::int16_t NearestReduceRows(Resampling& job)
{
    const float ratio = static_cast<float>(job.sourceHeight) / static_cast<float>(job.destinationHeight);
    for (std::int32_t i = 0; i < job.destinationHeight; ++i) {
        const float position = static_cast<float>(job.destinationRow + i) * ratio;
        // With 10 rows reduced to 4 from destination row 0, the ratio is 2.5 and the positions
        // plus a half are 0.5, 3.0, 5.5 and 8.0, which picks source rows 0, 3, 5 and 8. Rows in
        // between are never requested.
        const std::uint8_t* source =
            job.getSourceLine(TruncateToInt32(static_cast<double>(position) + 0.5), job.sourceData);
        if (!source)
            return kResampleNoSourceLine;
        std::uint8_t* destination = DestinationLine(job, i);
        if (!destination)
            return kResampleNoDestinationLine;
        job.horizontal.scale(job.horizontal, source, destination);
        const Step step = FinishRow(job, destination, i);
        if (step.stop)
            return step.result;
    }
    return kResampleDone;
}

// Nearest enlargement: each scaled source row repeats until the threshold
// (stepping by Hd / Hs) is reached.
std::int16_t NearestEnlargeRows(Resampling& job)
{
    if (!job.AllocateBuffers(1))
        return kResampleOutOfMemory;
    std::uint8_t* line = job.buffers[0];
    std::int32_t index = 0;
    Step step = ScaleSourceRow(job, index, line);
    if (step.stop)
        return step.result;
    const float ratio = static_cast<float>(job.destinationHeight) / static_cast<float>(job.sourceHeight);
    float threshold = ratio;
    for (std::int32_t f = 0; f < job.destinationHeight; ++f) {
        // With 2 rows enlarged to 5 the ratio is 2.5: rows 0 to 2 repeat source row 0, row 3
        // passes the threshold and loads source row 1, and row 4 stays below the new threshold of
        // 5. One advance per destination row is enough because the ratio is above 1.
        if (static_cast<float>(f) >= threshold) {
            threshold += ratio;
            // The threshold is a running float sum and may be reached early through rounding; the
            // last source row then simply goes on repeating.
            if (index < job.sourceHeight - 1) {
                step = ScaleSourceRow(job, ++index, line);
                if (step.stop)
                    return step.result;
            }
        }
        step = EmitCopy(job, line, f);
        if (step.stop)
            return step.result;
    }
    return kResampleDone;
}

// Filtered reduction: rows are accumulated per byte in 32 bits and emitted
// with their table weights, scaled by g = Hd / Hs.
std::int16_t FilteredReduceRows(Resampling& job)
{
    if (!job.AllocateBuffers(1))
        return kResampleOutOfMemory;
    const std::int64_t accumulatorBytes = static_cast<std::int64_t>(job.lineBytes) * sizeof(std::int32_t);
    if (accumulatorBytes > std::numeric_limits<std::int32_t>::max())
        return kResampleOutOfMemory;
    // The cleared memory is part of the algorithm: the first source rows are added to these sums
    // without any other initialisation.
    job.accumulators = reinterpret_cast<std::int32_t*>(NewPtrClear(static_cast<std::int32_t>(accumulatorBytes)));
    if (!job.accumulators)
        return kResampleOutOfMemory;
    std::uint8_t* line = job.buffers[0];
    std::int32_t* accumulators = job.accumulators;
    // Turns a sum over Hs / Hd source rows back into an average.
    const float scale = static_cast<float>(job.destinationHeight) / static_cast<float>(job.sourceHeight);
    const std::int32_t lastDestination = job.destinationHeight - 1;
    std::int32_t emitted = 0;

    // Closes a destination row with the source row in `line`, which may straddle the boundary: the
    // share 1 - weight goes into this row and the rest is left in the accumulators for the next.
    // For source values 30, 60, 90 reduced to two rows, with weight 0.5 on the middle one, the
    // first result is (30 + 30) × 2/3 = 40 with 30 carried over, and the second is (90 + 30) × 2/3
    // = 80.
    auto emit = [&](float weight, std::int32_t index) {
        std::uint8_t* destination = DestinationLine(job, index);
        if (!destination)
            return StopWith(kResampleNoDestinationLine);
        for (std::size_t i = 0; i < job.lineBytes; ++i) {
            const std::int32_t value = line[i];
            // The source row ends on the boundary, so all of it belongs to this destination row
            // and nothing is carried.
            if (weight >= 1.0f) {
                destination[i] = RoundToByte(static_cast<float>(value + accumulators[i]) * scale);
                accumulators[i] = 0;
            } else {
                const float kept = static_cast<float>(value) * (1.0f - weight);
                destination[i] = RoundToByte((kept + static_cast<float>(accumulators[i])) * scale);
                // The carry is what `kept` left over, cut to a whole number, so the fraction is
                // lost. It replaces the old sum, which has just been written out.
                accumulators[i] = TruncateToInt32(static_cast<float>(value) - kept);
            }
        }
        return FinishRow(job, destination, index);
    };

    for (std::int32_t k = 0; k < job.sourceHeight - 1; ++k) {
        Step step = ScaleSourceRow(job, k, line);
        if (step.stop)
            return step.result;
        const float weight = job.verticalTable[k];
        // The row lies wholly within one destination row, so it is only summed. At 255 at most per
        // row, 32 bits hold more than eight million rows.
        if (weight == kInsideWeight) {
            for (std::size_t i = 0; i < job.lineBytes; ++i)
                accumulators[i] += line[i];
            continue;
        }
        // The last destination row is reserved for the last source row, handled after the loop, so
        // it is not written twice.
        if (emitted < lastDestination) {
            step = emit(weight, emitted++);
            if (step.stop)
                return step.result;
        }
    }
    Step step = ScaleSourceRow(job, job.sourceHeight - 1, line);
    if (step.stop)
        return step.result;
    // Weight 0 puts the whole final source row into the last destination row, together with
    // whatever the accumulators still hold.
    step = emit(0.0f, lastDestination);
    return step.result;
}

// Filtered enlargement: rows from both ends toward the middle, each end with
// a current and a next scaled row.
std::int16_t FilteredEnlargeRows(Resampling& job)
{
    if (!job.AllocateBuffers(kLineBufferCount))
        return kResampleOutOfMemory;
    std::uint8_t* topCurrent = job.buffers[0];
    std::uint8_t* topNext = job.buffers[1];
    std::uint8_t* bottomCurrent = job.buffers[2];
    std::uint8_t* bottomNext = job.buffers[3];
    const std::int32_t lastSource = job.sourceHeight - 1;
    const std::int32_t lastDestination = job.destinationHeight - 1;
    std::int32_t topNextIndex = 1;
    std::int32_t bottomNextIndex = lastSource - 1;

    Step step = kGoOn;
    if ((step = ScaleSourceRow(job, 0, topCurrent)).stop)
        return step.result;
    if ((step = EmitCopy(job, topCurrent, 0)).stop)
        return step.result;
    if ((step = ScaleSourceRow(job, lastSource, bottomCurrent)).stop)
        return step.result;
    // The destination is taller than the source here, so it has at least two rows and this one is
    // distinct from row 0.
    if ((step = EmitCopy(job, bottomCurrent, lastDestination)).stop)
        return step.result;
    if ((step = ScaleSourceRow(job, topNextIndex, topNext)).stop)
        return step.result;
    if ((step = ScaleSourceRow(job, bottomNextIndex, bottomNext)).stop)
        return step.result;

    float previous = 0.0f;
    std::int32_t k = 1;
    // The two ends mirror each other, so one weight serves both rows of a pair; the table starts
    // at row 1, hence k - 1. A falling weight means that a source row was passed. If the weights
    // for 5 source rows run 0.57, 0.14, the drop at k = 2 moves the top pair from rows 0 and 1 to
    // 1 and 2, and the bottom pair from 4 and 3 to 3 and 2.
    for (; k < lastDestination - k; ++k) {
        const float weight = job.verticalTable[k - 1];
        if (weight < previous) {
            // Swapping the pointers makes each next row current without copying or rescaling it,
            // and frees the old buffer for the row loaded below. The job still holds the buffers
            // in its own array, so disposal is unaffected.
            std::swap(topCurrent, topNext);
            std::swap(bottomCurrent, bottomNext);
            if ((step = ScaleSourceRow(job, ++topNextIndex, topNext)).stop)
                return step.result;
            if ((step = ScaleSourceRow(job, --bottomNextIndex, bottomNext)).stop)
                return step.result;
        }
        previous = weight;
        if ((step = EmitInterpolated(job, topCurrent, topNext, weight, k)).stop)
            return step.result;
        if ((step = EmitInterpolated(job, bottomCurrent, bottomNext, weight, lastDestination - k)).stop)
            return step.result;
    }
    // Reached only for an odd destination height. With 4 source and 5 destination rows, row 2 lies
    // at source position 1.5, between rows 1 and 2, which topNext and bottomNext already hold, so
    // nothing more is loaded.
    if (k == lastDestination - k) {
        // A single middle row: when the weight drops it lies between the two
        // ends' next rows.
        const float weight = job.verticalTable[k - 1];
        step = weight < previous ? EmitInterpolated(job, topNext, bottomNext, weight, k)
                                 : EmitInterpolated(job, topCurrent, topNext, weight, k);
    }
    // With two destination rows neither the loop nor the middle case runs, and `step` is still the
    // successful one from loading bottomNext.
    return step.result;
}

}  // namespace

std::int16_t ResampleImage(std::int32_t sourceColumn, std::int32_t sourceRow, std::int32_t sourceWidth,
                           std::int32_t sourceHeight, std::int32_t destinationColumn, std::int32_t destinationRow,
                           std::int32_t destinationWidth, std::int32_t destinationHeight, std::int32_t pixelBytes,
                           ResampleLineFunction getSourceLine, ResampleLineFunction getDestinationLine,
                           std::int16_t mode, ResampleLineDone lineDone, void* sourceData, void* destinationData,
                           ResampleAbort abort)
{
    (void)sourceColumn;
    (void)destinationColumn;
    // Tested first, so mode 0 succeeds even without callbacks. The later tests are ordered too: a
    // missing callback is reported ahead of a bad pixel size, and both ahead of an unknown mode or
    // an empty size, which count as done.
    if (mode == kResampleNothing)
        return kResampleDone;
    if (!getSourceLine || !getDestinationLine)
        return kResampleNoLineFunction;
    if (pixelBytes < 1 || pixelBytes > kMaxPixelBytes)
        return kResamplePixelSize;
    if (mode > kResampleCosine || mode < kResampleNothing || sourceWidth < 1 || sourceHeight < 1 ||
        destinationWidth < 1 || destinationHeight < 1)
        return kResampleDone;
    const std::int64_t lineBytes = static_cast<std::int64_t>(destinationWidth) * pixelBytes;
    // The product is formed in 64 bits, and the limit is divided by four because filtered
    // reduction needs a 32-bit sum for each line byte, whose total must also fit a signed 32-bit
    // size.
    if (lineBytes > std::numeric_limits<std::int32_t>::max() / static_cast<std::int64_t>(sizeof(std::int32_t)))
        return kResampleOutOfMemory;

    Resampling job;
    job.sourceRow = sourceRow;
    job.sourceHeight = sourceHeight;
    job.destinationRow = destinationRow;
    job.destinationHeight = destinationHeight;
    job.getSourceLine = getSourceLine;
    job.getDestinationLine = getDestinationLine;
    job.lineDone = lineDone;
    job.abort = abort;
    job.sourceData = sourceData;
    job.destinationData = destinationData;
    job.lineBytes = static_cast<std::size_t>(lineBytes);

    const bool filtered = mode == kResampleLinear || mode == kResampleCosine;
    const WeightShape shape = mode == kResampleCosine ? WeightShape::Cosine : WeightShape::Linear;
    ChooseLineScaler(job.horizontal, sourceWidth, destinationWidth, pixelBytes,
                     filtered ? ScaleFilter::Filtered : ScaleFilter::Nearest);
    if (filtered && sourceWidth != destinationWidth) {
        job.horizontalTable = BuildWeightTable(sourceWidth, destinationWidth, shape);
        if (!job.horizontalTable)
            return kResampleOutOfMemory;
        job.horizontal.weights = job.horizontalTable;
    }

    // Comes before the vertical table is built, since equal heights need none; this path serves
    // nearest and filtered modes alike, and only the line scaler differs.
    if (sourceHeight == destinationHeight)
        return KeepRows(job);
    if (!filtered)
        return destinationHeight < sourceHeight ? NearestReduceRows(job) : NearestEnlargeRows(job);
    job.verticalTable = BuildWeightTable(sourceHeight, destinationHeight, shape);
    if (!job.verticalTable)
        return kResampleOutOfMemory;
    return destinationHeight < sourceHeight ? FilteredReduceRows(job) : FilteredEnlargeRows(job);
}
