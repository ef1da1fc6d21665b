#include "cli/BatchPainting.h"

#include "cli/BackgroundWriter.h"
#include "cli/BatchPlan.h"
#include "cli/BatchTally.h"
#include "cli/CancelSignal.h"
#include "cli/HeldMessages.h"
#include "cli/ParallelWork.h"
#include "cli/PathNames.h"
#include "cli/ProgressBar.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace cli {
namespace {

ProgressBar::Shown BarShown(const Options& options)
{
    return options.quiet ? ProgressBar::Shown::No : ProgressBar::Shown::Yes;
}

// "file 2 of 40", for a batch of more than one input.
std::string PlaceInBatch(std::size_t index, std::size_t count)
{
    return count > 1 ? "file " + std::to_string(index + 1) + " of " + std::to_string(count) : std::string();
}

// The end of a batch: a cancel, or the summary, a failure when any input
// was not painted, and shown with --quiet only then.
Status Summed(const Options& options, const BatchTally& tally)
{
    if (CancelRequested())
        return Status::Cancelled();
    if (!tally.AllPainted())
        return Status::Failed(tally.Summary());
    if (!options.quiet)
        Complain(tally.Summary());
    return Status::Ok();
}

// Each input in turn; a painting is written while the next is painted. An
// input that is skipped or fails is told and the others go on; a cancel
// ends the batch.
Status PaintOneAfterAnother(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                            const std::vector<PlannedJob>& jobs)
{
    BatchTally tally(jobs.size());
    bool writing = false;
    // Counts the painting the writer was writing, if any, by how that went.
    const auto written = [&](const Status& status) {
        if (!writing)
            return;
        writing = false;
        if (status.IsOk()) {
            tally.Painted();
        } else if (!status.IsCancelled()) {
            Complain(status.Message());
            tally.Failed();
        }
    };
    BackgroundWriter writer(options);
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        const PlannedJob& planned = jobs[index];
        if (!planned.skipped.empty()) {
            Complain(planned.skipped);
            tally.Skipped();
            continue;
        }
        Painting painting;
        Status painted = Status::Ok();
        {
            ProgressBar bar(NameOf(planned.job.input), BarShown(options), PlaceInBatch(index, jobs.size()));
            painted = PaintJob(options, library, limits, planned.job, bar, painting);
        }
        written(writer.Wait());
        if (painted.IsCancelled() || CancelRequested())
            return Status::Cancelled();
        if (!painted.IsOk()) {
            Complain(painted.Message());
            tally.Failed();
            continue;
        }
        writer.Start(std::move(painting));
        writing = true;
    }
    written(writer.Wait());
    return Summed(options, tally);
}

// What became of one input of a batch painted side by side, with what it
// had to say.
struct Outcome {
    enum class Kind { Painted, Skipped, Failed, Cancelled } kind = Kind::Painted;
    std::vector<std::string> messages;
};

// Tells the inputs' outcomes in the order of the inputs, each once every
// input before it has been told, and counts them; after a cancel it tells
// nothing more.
class InputOrder {
public:
    InputOrder(BatchTally& tally, std::size_t inputs) : mTally(tally), mOutcomes(inputs) {}

    void Finish(std::size_t index, Outcome outcome)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mOutcomes[index] = std::move(outcome);
        for (; mNext < mOutcomes.size() && mOutcomes[mNext] && !CancelRequested(); ++mNext)
            Tell(*mOutcomes[mNext]);
    }

private:
    void Tell(const Outcome& outcome)
    {
        for (const std::string& message : outcome.messages)
            Complain(message);
        switch (outcome.kind) {
        case Outcome::Kind::Painted: mTally.Painted(); break;
        case Outcome::Kind::Skipped: mTally.Skipped(); break;
        case Outcome::Kind::Failed: mTally.Failed(); break;
        case Outcome::Kind::Cancelled: break;
        }
    }

    std::mutex mLock;
    BatchTally& mTally;
    std::vector<std::optional<Outcome>> mOutcomes;
    std::size_t mNext = 0;
};

Outcome::Kind KindOf(const Status& status)
{
    if (status.IsOk())
        return Outcome::Kind::Painted;
    return status.IsCancelled() ? Outcome::Kind::Cancelled : Outcome::Kind::Failed;
}

// One input read, painted and written on this thread, its messages held
// for their turn.
Outcome PaintAndWrite(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                      const std::vector<PlannedJob>& jobs, std::size_t index)
{
    const PlannedJob& planned = jobs[index];
    if (!planned.skipped.empty())
        return Outcome{Outcome::Kind::Skipped, {planned.skipped}};
    HeldMessages held;
    Status status = Status::Ok();
    try {
        ProgressBar bar(NameOf(planned.job.input), BarShown(options), PlaceInBatch(index, jobs.size()), index);
        Painting painting;
        status = PaintJob(options, library, limits, planned.job, bar, painting);
        if (status.IsOk()) {
            bar.BeginPhase("writing");
            status = WritePainting(options, painting);
        }
    } catch (const std::bad_alloc&) {
        status = Status::Failed("not enough memory to paint " + planned.job.input + ".");
    }
    if (!status.IsOk() && !status.IsCancelled())
        Complain(status.Message());
    return Outcome{KindOf(status), held.Take()};
}

// The threads that paint beside this one, waited for in short waits so that
// this thread, the one the cancel signals reach, stays ready for them.
// When the system gives fewer threads than asked, those it gave do the work.
class HelperThreads {
public:
    ~HelperThreads() { Wait(); }

    void Start(std::function<void()> work)
    {
        try {
            std::lock_guard<std::mutex> guard(mLock);
            mThreads.push_back(ThreadWithoutSignals([this, work = std::move(work)] {
                work();
                std::lock_guard<std::mutex> done(mLock);
                ++mEnded;
                mEnd.notify_all();
            }));
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }

    void Wait()
    {
        {
            std::unique_lock<std::mutex> lock(mLock);
            while (mEnded < mThreads.size())
                mEnd.wait_for(lock, kLookAgain);
        }
        for (std::thread& thread : mThreads)
            if (thread.joinable())
                thread.join();
    }

private:
    static constexpr std::chrono::milliseconds kLookAgain{20};

    std::mutex mLock;
    std::condition_variable mEnd;
    std::vector<std::thread> mThreads;
    std::size_t mEnded = 0;
};

// The pictures painted at once share the threads, and the free memory
// --free-memory gives.
Options SlotOptions(const Options& options, std::size_t atOnce)
{
    Options slot = options;
    if (options.freeMemory)
        slot.freeMemory = *options.freeMemory / atOnce;
    return slot;
}

// `atOnce` inputs at a time, each read, painted and written on a thread of
// its own (this one among them) with its share of the threads; each thread
// takes the next input when it is done. A cancel stops them all: each
// thread's painting, reading or writing stops at once and removes its
// temporary file, and no thread takes another input.
Status PaintSideBySide(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                       const std::vector<PlannedJob>& jobs, std::size_t atOnce)
{
    BatchTally tally(jobs.size());
    InputOrder order(tally, jobs.size());
    const Options slotOptions = SlotOptions(options, atOnce);
    const int threads = WorkThreads();
    std::atomic<std::size_t> next{0};
    const auto paintInTurn = [&](std::size_t slot) {
        const ThreadShare share(ThreadShareOf(slot, atOnce, threads));
        try {
            for (std::size_t index = next++; index < jobs.size() && !CancelRequested(); index = next++)
                order.Finish(index, PaintAndWrite(slotOptions, library, limits, jobs, index));
        } catch (const std::bad_alloc&) {
            // Too little memory to tell an outcome: the other threads go on.
        }
    };
    HelperThreads helpers;
    for (std::size_t slot = 1; slot < atOnce; ++slot)
        helpers.Start([&paintInTurn, slot] { paintInTurn(slot); });
    paintInTurn(0);
    helpers.Wait();
    return Summed(options, tally);
}

// The inputs that are painted, not skipped: what the plan weighs.
std::vector<Job> PaintedJobs(const std::vector<PlannedJob>& jobs)
{
    std::vector<Job> painted;
    for (const PlannedJob& planned : jobs)
        if (planned.skipped.empty())
            painted.push_back(planned.job);
    return painted;
}

}  // namespace

Status PaintBatch(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                  const std::vector<PlannedJob>& jobs)
{
    return PaintBatchAtOnce(options, library, limits, jobs,
                            PicturesAtOnce(options, library, PaintedJobs(jobs), WorkThreads()));
}

Status PaintBatchAtOnce(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                        const std::vector<PlannedJob>& jobs, std::size_t atOnce)
{
    if (atOnce <= 1)
        return PaintOneAfterAnother(options, library, limits, jobs);
    return PaintSideBySide(options, library, limits, jobs, atOnce);
}

}  // namespace cli
