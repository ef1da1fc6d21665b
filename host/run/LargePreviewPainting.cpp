// Until the engine paints a part of the filter area by itself, the Large
// Preview is painted by the final rendering's own steps (ApplyStep) over the
// whole filter area, fed from the fetched picture band by band as a host
// would, and the region is kept from the painted bands. The engine's
// module-wide state is lent for the painting and given back afterwards.
#include "host/run/LargePreviewPainting.h"

#include "engine/ApplyState.h"
#include "engine/BandRenderer.h"
#include "engine/BrushImage.h"
#include "engine/EngineState.h"
#include "engine/EngineValues.h"
#include "engine/Random.h"
#include "engine/StrokeList.h"
#include "host/run/FinalRendering.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int16_t kStopped = 1;
constexpr std::int16_t kOutOfMemory = -108;
constexpr std::int32_t kBytesPerPixel = 3;
constexpr std::int32_t kPictureBytesPerPixel = 4;

// The editor's engine state while the Large Preview paints, put back on
// destruction. The painting starts from a fresh apply state that borrows
// the run's workers, if it has any.
class LentEngineState {
public:
    LentEngineState()
        : mRecord(gFilterRecord), mResult(gResult), mApply(std::move(gApply)), mValues(gEngineValues),
          mRand(RandState()), mBrushImage(gBrushImage), mStrokes(gStrokes), mBrushRun(gBrushImageRun)
    {
        gApply = ApplyState{};
        gApply.workers = std::move(mApply.workers);
        gBrushImage = nullptr;
        gStrokes = StrokeList{};
    }
    ~LentEngineState()
    {
        std::unique_ptr<WorkerPool> workers = std::move(gApply.workers);
        ReleaseApply();
        DisposeBrushImage();
        gStrokes = mStrokes;
        gBrushImage = mBrushImage;
        gBrushImageRun = mBrushRun;
        SeedRand(mRand);
        gEngineValues = mValues;
        gApply = std::move(mApply);
        gApply.workers = std::move(workers);
        gResult = mResult;
        gFilterRecord = mRecord;
    }
    LentEngineState(const LentEngineState&) = delete;
    LentEngineState& operator=(const LentEngineState&) = delete;

private:
    host::FilterRecord* mRecord;
    std::int16_t mResult;
    ApplyState mApply;
    EngineValues mValues;
    std::uint32_t mRand;
    BrushImage* mBrushImage;
    StrokeList mStrokes;
    BrushImageRun mBrushRun;
};

bool IsEmpty(const host::HostRect& rect)
{
    return rect.bottom <= rect.top || rect.right <= rect.left;
}

QDRect Clipped(const QDRect& region, const WholeImage& source)
{
    QDRect clipped = region;
    clipped.left = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.left, 0, source.width));
    clipped.right = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.right, clipped.left, source.width));
    clipped.top = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.top, 0, source.height));
    clipped.bottom = static_cast<std::int16_t>(std::clamp<std::int32_t>(region.bottom, clipped.top, source.height));
    return clipped;
}

// A host of the final rendering whose image is the fetched picture: it hands
// over copies of the bands asked for and keeps the region's rows of what
// comes back.
class PictureHost {
public:
    PictureHost(const WholeImage& source, host::FilterRecord& record, LargePreviewPicture& picture)
        : mSource(source), mRecord(record), mPicture(picture)
    {
    }

    void Deliver()
    {
        const host::HostRect band = mRecord.inRect;
        const std::int32_t rows = band.bottom - band.top;
        const std::int32_t firstRow = band.top - mRecord.filterRect.top;
        const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(mSource.RowBytes());
        mInput.resize(bytes);
        mOutput.assign(bytes, 0);
        std::memcpy(mInput.data(), mSource.Row(firstRow), bytes);
        mRecord.inData = mInput.data();
        mRecord.outData = mOutput.data();
        mRecord.inRowBytes = mRecord.outRowBytes = mSource.RowBytes();
        mDelivered = band;
    }

    // The rows of the band that went back which lie in the region.
    void Keep()
    {
        const QDRect& region = mPicture.region;
        const std::int32_t bandTop = mDelivered.top - mRecord.filterRect.top;
        const std::int32_t bandBottom = mDelivered.bottom - mRecord.filterRect.top;
        const std::int32_t pictureRowBytes = mPicture.Width() * kPictureBytesPerPixel;
        for (std::int32_t row = std::max<std::int32_t>(bandTop, region.top);
             row < std::min<std::int32_t>(bandBottom, region.bottom); ++row) {
            const std::uint8_t* from = mOutput.data()
                + static_cast<std::size_t>(row - bandTop) * static_cast<std::size_t>(mSource.RowBytes())
                + static_cast<std::size_t>(region.left) * kBytesPerPixel;
            std::uint8_t* to = mPicture.pixels.data() + static_cast<std::size_t>(row - region.top) * pictureRowBytes;
            for (std::int32_t x = 0; x < mPicture.Width(); ++x, from += kBytesPerPixel, to += kPictureBytesPerPixel) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
                to[3] = 0;
            }
        }
    }

private:
    const WholeImage& mSource;
    host::FilterRecord& mRecord;
    LargePreviewPicture& mPicture;
    std::vector<std::uint8_t> mInput;
    std::vector<std::uint8_t> mOutput;
    host::HostRect mDelivered{0, 0, 0, 0};
};

// The continue calls of an apply, as a host makes them; each band of the
// painting pass is kept. Every band moves the rectangle down, so a pass over
// the rows ends; the bound only guards against a step that would not.
std::int16_t RunApplySteps(PictureHost& host, host::FilterRecord& record, std::int32_t rows)
{
    const std::int64_t mostSteps = 2 * static_cast<std::int64_t>(rows) + 4;
    ApplyStep();
    for (std::int64_t step = 0; gResult == 0 && !IsEmpty(record.inRect); ++step) {
        if (step > mostSteps)
            return kStopped;
        const bool painting = !gApply.firstPassPending;
        host.Deliver();
        ApplyStep();
        if (painting && gResult == 0)
            host.Keep();
    }
    return gResult;
}

}  // namespace

std::int16_t PaintLargePreview(const WholeImage& source, const QDRect& region, LargePreviewPicture& picture)
{
    picture.region = Clipped(region, source);
    picture.pixels.assign(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height())
                              * kPictureBytesPerPixel,
                          0);
    if (!gFilterRecord || source.state != WholeImage::State::Complete || picture.pixels.empty())
        return kStopped;

    LentEngineState lent;
    // Apply's brush image: the final rendering sizes it for the style's
    // largest stroke.
    gApply.finalRendering = true;
    ShareRunWithBrushImage();
    if (gBrushScreen && (CreateBrushImage(gBrushScreen).code != 0 || !gBrushImage || !gBrushImage->pixels))
        return kOutOfMemory;

    // The host's record as the run holds it, without its callbacks: nothing
    // here is the host's to hear.
    host::FilterRecord record = *gFilterRecord;
    record.abortProc = nullptr;
    record.progressProc = nullptr;
    gFilterRecord = &record;
    PictureHost host(source, record, picture);
    const std::int16_t result = RunApplySteps(host, record, source.height);
    return result;
}
