// Runs the resampler with sizes, pixel size, mode, first rows and callbacks
// taken from the input. Every source and destination row is its own
// allocation of exactly its length, so a byte read or written past a row is
// caught; callbacks hand out no row outside the pictures, refuse rows the
// input names and stop the call where the input says. The result must be the
// one the arguments call for, and a completed call must have finished every
// destination row exactly once; nearest-neighbour scaling and filtered
// enlarging of a single-colour picture must keep its colour.
//
// Layout of an input (little-endian, missing bytes read as 0):
//   0  source width, source height, destination width, destination height
//      (bytes; 0 is kept, so empty sizes are tried too)
//   4  pixel size (byte; flag 1 adds 256, so sizes above 255 are tried)
//   5  mode (signed byte: -1 to 4 matter)
//   6  flags: 1 large pixels, 2 no source function, 4 no destination
//      function, 8 single colour, 16 no lineDone, 32 no abort
//   7  source first row, destination first row (16-bit signed)
//  11  source row refused, destination row refused, lineDone stops at, abort
//      after (signed bytes; negative is never)
//  15  the source pixels, repeated as needed
#include "engine/Resampler.h"
#include "fuzz/FuzzInput.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Pictures stay small so that each run is quick: at most this many bytes.
constexpr std::size_t kMaxPictureBytes = 1 << 16;

enum Flag : std::uint8_t {
    kFlagLargePixels = 1,
    kFlagNoSourceFunction = 2,
    kFlagNoDestinationFunction = 4,
    kFlagSingleColour = 8,
    kFlagNoLineDone = 16,
    kFlagNoAbort = 32,
};

// A picture whose rows are separate exact allocations.
struct Picture {
    std::int32_t firstRow = 0;
    std::int32_t refusedRow = -1;
    std::vector<std::unique_ptr<std::uint8_t[]>> rows;
};

std::uint8_t* Line(std::int32_t row, void* data)
{
    Picture* picture = static_cast<Picture*>(data);
    const std::int64_t index = static_cast<std::int64_t>(row) - picture->firstRow;
    if (index < 0 || index >= static_cast<std::int64_t>(picture->rows.size()) || index == picture->refusedRow)
        return nullptr;
    return picture->rows[static_cast<std::size_t>(index)].get();
}

struct Progress {
    std::vector<int> finished;  // per destination row, how often lineDone saw it
    std::int32_t firstRow = 0;
    std::int32_t stopAt = -1;
    std::int32_t abortAfter = -1;
    std::int32_t calls = 0;
    bool stopped = false;
    bool aborted = false;
};
Progress* gProgress = nullptr;

std::int32_t LineDone(std::uint8_t*, std::int32_t row, void*)
{
    Progress& progress = *gProgress;
    const std::int64_t index = static_cast<std::int64_t>(row) - progress.firstRow;
    if (index < 0 || index >= static_cast<std::int64_t>(progress.finished.size()))
        std::abort();  // a row that is not the destination's
    ++progress.finished[static_cast<std::size_t>(index)];
    ++progress.calls;
    if (progress.calls - 1 == progress.stopAt) {
        progress.stopped = true;
        return 1;
    }
    return 0;
}

std::int32_t Abort()
{
    Progress& progress = *gProgress;
    if (progress.abortAfter >= 0 && progress.calls > progress.abortAfter) {
        progress.aborted = true;
        return 1;
    }
    return 0;
}

Picture MakePicture(std::int32_t width, std::int32_t height, std::int32_t pixelBytes, std::int32_t firstRow)
{
    Picture picture;
    picture.firstRow = firstRow;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBytes);
    for (std::int32_t row = 0; row < height; ++row)
        picture.rows.emplace_back(new std::uint8_t[rowBytes > 0 ? rowBytes : 1]());
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::int32_t sourceWidth = input.U8();
    std::int32_t sourceHeight = input.U8();
    std::int32_t destinationWidth = input.U8();
    std::int32_t destinationHeight = input.U8();
    std::int32_t pixelBytes = input.U8();
    const std::int16_t mode = input.I8();
    const std::uint8_t flags = input.U8();
    if (flags & kFlagLargePixels)
        pixelBytes += 256;
    const std::int32_t sourceRow = input.I16();
    const std::int32_t destinationRow = input.I16();
    const std::int32_t refusedSource = input.I8();
    const std::int32_t refusedDestination = input.I8();
    const std::int32_t stopAt = input.I8();
    const std::int32_t abortAfter = input.I8();
    const std::size_t sourceBytes = static_cast<std::size_t>(sourceWidth) * sourceHeight * pixelBytes;
    const std::size_t destinationBytes = static_cast<std::size_t>(destinationWidth) * destinationHeight * pixelBytes;
    if (sourceBytes > kMaxPictureBytes || destinationBytes > kMaxPictureBytes)
        return 0;

    Picture source = MakePicture(sourceWidth, sourceHeight, pixelBytes, sourceRow);
    Picture destination = MakePicture(destinationWidth, destinationHeight, pixelBytes, destinationRow);
    source.refusedRow = refusedSource;
    destination.refusedRow = refusedDestination;
    const std::uint8_t* rest = input.Rest();
    const std::size_t restBytes = input.Remaining();
    const std::size_t rowBytes = static_cast<std::size_t>(sourceWidth) * pixelBytes;
    for (std::size_t row = 0; row < source.rows.size(); ++row)
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const std::size_t at = (flags & kFlagSingleColour) ? i % static_cast<std::size_t>(pixelBytes)
                                                                : row * rowBytes + i;
            source.rows[row][i] = restBytes ? rest[at % restBytes] : 0;
        }

    Progress progress;
    progress.finished.assign(static_cast<std::size_t>(destinationHeight), 0);
    progress.firstRow = destinationRow;
    progress.stopAt = (flags & kFlagNoLineDone) ? -1 : stopAt;
    progress.abortAfter = (flags & kFlagNoAbort) ? -1 : abortAfter;
    gProgress = &progress;
    const std::int16_t result = ResampleImage(
        0, sourceRow, sourceWidth, sourceHeight, 0, destinationRow, destinationWidth, destinationHeight, pixelBytes,
        (flags & kFlagNoSourceFunction) ? nullptr : Line, (flags & kFlagNoDestinationFunction) ? nullptr : Line, mode,
        (flags & kFlagNoLineDone) ? nullptr : LineDone, &source, &destination, (flags & kFlagNoAbort) ? nullptr : Abort);
    gProgress = nullptr;

    // The result the arguments call for.
    const bool scaling = mode >= kResampleNearest && mode <= kResampleCosine;
    if (mode == kResampleNothing) {
        if (result != kResampleDone || progress.calls != 0)
            std::abort();
        return 0;
    }
    if ((flags & (kFlagNoSourceFunction | kFlagNoDestinationFunction)) != 0) {
        if (result != kResampleNoLineFunction)
            std::abort();
        return 0;
    }
    if (pixelBytes < 1 || pixelBytes > 255) {
        if (result != kResamplePixelSize)
            std::abort();
        return 0;
    }
    const bool empty = sourceWidth < 1 || sourceHeight < 1 || destinationWidth < 1 || destinationHeight < 1;
    if (!scaling || empty) {
        if (result != kResampleDone || progress.calls != 0)
            std::abort();
        return 0;
    }
    if (result == kResampleStoppedByLineDone && !progress.stopped)
        std::abort();
    const bool refused = result == kResampleNoSourceLine || result == kResampleNoDestinationLine;
    if (result != kResampleDone && result != kResampleStoppedByLineDone && !refused)
        std::abort();
    for (int count : progress.finished)
        if (count > 1)
            std::abort();  // a destination row finished twice
    if (result != kResampleDone || progress.aborted || (flags & kFlagNoLineDone))
        return 0;

    // A completed call finished every row.
    for (int count : progress.finished)
        if (count != 1)
            std::abort();
    const bool keepsColour = mode == kResampleNearest
        || (sourceWidth <= destinationWidth && sourceHeight <= destinationHeight);
    if ((flags & kFlagSingleColour) && keepsColour) {
        const std::size_t destinationRowBytes = static_cast<std::size_t>(destinationWidth) * pixelBytes;
        for (const auto& row : destination.rows)
            for (std::size_t i = 0; i < destinationRowBytes; ++i)
                if (row[i] != source.rows[0][i % static_cast<std::size_t>(pixelBytes)])
                    std::abort();
    }
    return 0;
}
