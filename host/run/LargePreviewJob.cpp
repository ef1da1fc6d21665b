/*
 * Runs one region painting at a time on its own thread and passes the result across through fields
 * guarded by mMutex. Start stops and joins the previous thread, numbers the new painting and
 * launches Paint, which stores its result and then calls mFinished; TakeFinished moves it out
 * once. A painting counts as under way while mFinishedGeneration differs from mGeneration.
 */
#include "host/run/LargePreviewJob.h"

#include "host/memory/Result.h"

#include <utility>

LargePreviewJob::LargePreviewJob(std::function<void()> finished) : mFinished(std::move(finished)) {}

LargePreviewJob::~LargePreviewJob()
{
    Cancel();
}

void LargePreviewJob::Join()
{
    if (mThread.joinable())
        mThread.join();
}

void LargePreviewJob::Cancel()
{
    mCancel = true;
    Join();
    // Cleared only after the join: any earlier, the old painting could miss the stop; left set, it
    // would stop the next one.
    mCancel = false;
    const std::lock_guard<std::mutex> lock(mMutex);
    // Equal generations make Running false, and mHandedOut makes TakeFinished refuse a result
    // stored but not yet collected.
    mFinishedGeneration = ++mGeneration;
    mHandedOut = true;
}

void LargePreviewJob::Start(std::shared_ptr<const LargePreviewPlan> plan, const WholeImage& source,
                            const QDRect& region)
{
    Cancel();
    std::uint64_t generation = 0;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        generation = ++mGeneration;
    }
    mThread = std::thread(&LargePreviewJob::Paint, this, generation, std::move(plan), &source, region);
}

void LargePreviewJob::Paint(std::uint64_t generation, std::shared_ptr<const LargePreviewPlan> plan,
                            const WholeImage* source, QDRect region)
{
    LargePreviewPicture picture;
    // Nothing may leave the job's thread: memory that runs out here fails
    // the painting as it does on the host's thread.
    Result result = Result::kOutOfMemory;
    try {
        result = PaintLargePreviewRegion(*plan, *source, region, mCancel, picture);
    } catch (...) {
        picture = LargePreviewPicture{};
    }
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (generation != mGeneration || mCancel.load())
            return;
        mFinishedGeneration = generation;
        mHandedOut = false;
        mResult = result;
        mPicture = std::move(picture);
    }
    // Called with mMutex released, so the callback can use Running or TakeFinished without
    // deadlocking.
    if (mFinished)
        mFinished();
}

bool LargePreviewJob::Running() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mFinishedGeneration != mGeneration;
}

bool LargePreviewJob::TakeFinished(Result& result, LargePreviewPicture& picture)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mHandedOut || mFinishedGeneration != mGeneration)
        return false;
    mHandedOut = true;
    result = mResult;
    picture = std::move(mPicture);
    return true;
}
