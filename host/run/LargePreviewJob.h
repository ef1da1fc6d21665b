// The Large Preview's painting in the background: the region painted on a
// thread of its own (with its workers) from a plan prepared on the host's
// thread, while the editor's message loop goes on. Every start makes a new
// generation and cancels the painting still running, so a repaint that a
// newer change makes obsolete is dropped and only the newest result is ever
// handed out.
//
// The job's thread reads only the plan and the fetched picture, which stay
// unchanged while it runs (the plan is shared with the job; the picture is
// let go only at finish, after the window and its job have gone), and
// writes only its own result. Windows, the host's callbacks and the run's
// state stay on the host's thread: `finished` is called on the job's thread
// and should only post a message.
#pragma once

#include "host/run/LargePreviewPainting.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class LargePreviewJob {
public:
    explicit LargePreviewJob(std::function<void()> finished);
    // Cancels the painting still running and waits for its thread.
    ~LargePreviewJob();
    LargePreviewJob(const LargePreviewJob&) = delete;
    LargePreviewJob& operator=(const LargePreviewJob&) = delete;

    // Paints `region` of `source` with `plan` in the background, the one
    // running before cancelled.
    void Start(std::shared_ptr<const LargePreviewPlan> plan, const WholeImage& source, const QDRect& region);
    // Drops the painting running, if any; nothing is handed out for it.
    void Cancel();
    // Whether the newest painting is still under way.
    bool Running() const;
    // The newest painting once it is done: true with its result (kNoError,
    // or as PaintLargePreviewRegion says) and its picture, once; false while
    // it runs or when it was handed out already.
    bool TakeFinished(Result& result, LargePreviewPicture& picture);

private:
    void Paint(std::uint64_t generation, std::shared_ptr<const LargePreviewPlan> plan, const WholeImage* source,
               QDRect region);
    void Join();

    std::function<void()> mFinished;
    std::thread mThread;
    std::atomic<bool> mCancel{false};
    mutable std::mutex mMutex;  // guards what follows
    std::uint64_t mGeneration = 0;      // the newest painting started
    std::uint64_t mFinishedGeneration = 0;  // the newest finished (or cancelled)
    bool mHandedOut = true;
    Result mResult = Result::kNoError;
    LargePreviewPicture mPicture;
};
