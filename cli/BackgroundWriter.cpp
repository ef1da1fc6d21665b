/*
 * Hands a painting to a thread and collects its status after the join, so mPainting and mResult
 * need no lock.
 */
#include "cli/BackgroundWriter.h"

#include "cli/CancelSignal.h"

namespace cli {

void BackgroundWriter::Start(Painting painting)
{
    mPainting = std::make_unique<Painting>(std::move(painting));
    // Assigning over a thread that is still joinable would end the process, hence the Wait
    // beforehand.
    mThread = ThreadWithoutSignals([this] { mResult = WritePainting(mOptions, *mPainting); });
}

Status BackgroundWriter::Wait()
{
    if (!mThread.joinable())
        return Status::Ok();
    mThread.join();
    mPainting.reset();
    Status result = mResult;
    mResult = Status::Ok();
    return result;
}

}  // namespace cli
