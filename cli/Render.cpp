#include "cli/Render.h"

#include "cli/CancelSignal.h"
#include "cli/ParallelWork.h"
#include "cli/StyleSource.h"
#include "engine/EngineValues.h"
#include "host/run/PaintingThreads.h"
#include "host/run/PluginRun.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace cli {
namespace {

constexpr int kMinimumSide = 4;
constexpr std::int32_t kMaxDensity = 99999;
constexpr std::int64_t kBandsPerImage = 8;
// Every band ends with the painting threads waiting for the last rows and
// begins with each taking up the strokes crossing its first row, which
// costs about a row of a dense style: bands of this many rows keep that to a
// few per cent with all the cores of a large machine painting.
constexpr std::int64_t kFewestBandRows = 1024;
constexpr double kBandMemoryShare = 0.6;  // what the plug-in uses of the free memory

Status FilterArea(const Options& options, const Picture& picture, host::HostRect& area)
{
    area = host::HostRect{0, 0, static_cast<std::int16_t>(picture.Height()), static_cast<std::int16_t>(picture.Width())};
    if (options.selection) {
        const Selection& s = *options.selection;
        if (s.left + s.width > picture.Width() || s.top + s.height > picture.Height())
            return Status::Failed("the selection lies outside the image (" + std::to_string(picture.Width()) + " by "
                                  + std::to_string(picture.Height()) + " pixels).");
        area = host::HostRect{static_cast<std::int16_t>(s.top), static_cast<std::int16_t>(s.left),
                              static_cast<std::int16_t>(s.top + s.height), static_cast<std::int16_t>(s.left + s.width)};
    }
    if (area.right - area.left < kMinimumSide || area.bottom - area.top < kMinimumSide)
        return Status::Failed("the image or selection is too small: Corvelle paints areas of at least 4 by 4 pixels.");
    return Status::Ok();
}

// The bytes the plug-in needs besides its bands to paint the area: the
// stroke list and what the strokes being painted hold.
std::int64_t MemoryBesideBands(const ParameterBlock& block, std::uint32_t imageArea, const host::HostRect& area)
{
    const std::int32_t density = std::clamp(DensityFromCount(imageArea, block.strokeCount), 0, kMaxDensity);
    const std::int64_t need = EstimateMemory(density, ActiveStrokes::Included, area.right - area.left,
                                             area.bottom - area.top);
    return std::max<std::int64_t>(need, 0);
}

// The bytes of `rows` three-byte rows of the area's width, at the share of
// the free memory the plug-in makes its bands of.
std::uint64_t BandMemory(std::int64_t rows, const host::HostRect& area)
{
    const auto memoryRows = static_cast<std::uint64_t>(std::ceil(rows / kBandMemoryShare)) + 1;
    return memoryRows * 3u * static_cast<std::uint64_t>(area.right - area.left);
}

// The plug-in sizes its bands from the free memory, which on most machines
// would make one band of the whole image. The result is the same for any
// band height, so the tool shows the plug-in only enough memory for bands of
// an eighth of the image, or of kFewestBandRows when that is more: a large
// image then needs little more memory than the image itself.
std::uint64_t BandMemoryShown(const ParameterBlock& block, std::uint32_t imageArea, const host::HostRect& area)
{
    const std::int64_t rows = std::max(kFewestBandRows, (area.bottom - area.top) / kBandsPerImage);
    return static_cast<std::uint64_t>(MemoryBesideBands(block, imageArea, area)) + BandMemory(rows, area);
}

// The least free memory the plug-in can paint the area with: one band of a
// row beside the strokes.
std::uint64_t LeastMemory(const ParameterBlock& block, std::uint32_t imageArea, const host::HostRect& area)
{
    return static_cast<std::uint64_t>(MemoryBesideBands(block, imageArea, area)) + BandMemory(1, area);
}

// The free memory the plug-in sees, for the run on this thread only, so that
// pictures painted at the same time each see their own.
class ShownFreeMemory {
public:
    explicit ShownFreeMemory(std::uint64_t bytes) { platform::SetThreadFreeMemoryOverride(bytes); }
    ~ShownFreeMemory() { platform::SetThreadFreeMemoryOverride(0); }
    ShownFreeMemory(const ShownFreeMemory&) = delete;
    ShownFreeMemory& operator=(const ShownFreeMemory&) = delete;
};

// TEMPORARY, until each PluginRun owns its state: the plug-in's runs still
// share the module's one run and painting, which lasts from prepare to
// finish across the host's calls, so the runs of pictures painted at the
// same time take turns for their whole runs. Reading and writing the
// pictures goes on side by side meanwhile. Remove this (and its one use in
// RenderPicture) once PluginRun objects paint at the same time.
class OneRunAtATime {
public:
    // Waits for the turn, looking for a cancel every little while (the
    // thread may be the one the signals reach); false when cancelled.
    bool Wait()
    {
        Turns& turns = TheTurns();
        std::unique_lock<std::mutex> lock(turns.lock);
        while (turns.taken) {
            if (CancelRequested())
                return false;
            turns.given.wait_for(lock, kCancelLook);
        }
        turns.taken = mHeld = true;
        return true;
    }
    ~OneRunAtATime()
    {
        if (!mHeld)
            return;
        Turns& turns = TheTurns();
        {
            std::lock_guard<std::mutex> guard(turns.lock);
            turns.taken = false;
        }
        turns.given.notify_one();
    }

private:
    static constexpr std::chrono::milliseconds kCancelLook{20};

    struct Turns {
        std::mutex lock;
        std::condition_variable given;
        bool taken = false;
    };
    static Turns& TheTurns()
    {
        static Turns turns;
        return turns;
    }

    bool mHeld = false;
};

// --free-memory below what a band of one row needs would make the plug-in
// stop with its own advice (to give a host more memory, which means nothing
// here): the tool says what the least is instead.
Status CheckFreeMemoryOption(std::uint64_t freeMemory, const ParameterBlock& block, std::uint32_t imageArea,
                             const host::HostRect& area)
{
    const std::uint64_t least = LeastMemory(block, imageArea, area);
    if (freeMemory >= least)
        return Status::Ok();
    return Status::Failed("--free-memory " + std::to_string(freeMemory) + " is too little to paint "
                          + std::to_string(area.right - area.left) + " by " + std::to_string(area.bottom - area.top)
                          + " pixels with this style; the plug-in needs at least " + std::to_string(least) + " bytes.");
}

// Follows a run's phases for the bar. The plug-in lays out its strokes
// without reporting; reports per stroke while it shapes them, band by band;
// sorts them without reporting once the last band is shaped; and paints
// band by band from the top again, reporting (rows painted, rows) where the
// plug-in does so.
class RunPhases {
public:
    RunPhases(ProgressBar& bar, const host::HostRect& area) : mBar(bar), mBottom(area.bottom) { Enter(Phase::Layout); }

    void OnProgress(std::int32_t done, std::int32_t total)
    {
        if (total <= 0)
            return;
        if (mPhase == Phase::Layout)
            Enter(Phase::Shaping);
        else if (mPhase != Phase::Painting && (total != mTotal || done < mDone))
            Enter(Phase::Painting);
        mDone = done;
        mTotal = total;
        mBar.Report(static_cast<double>(done) / total);
    }

    void OnBand(const host::HostRect& band)
    {
        if (band.bottom <= band.top)
            return;
        if (mPhase != Phase::Painting && band.top < mPreviousTop)
            Enter(Phase::Painting);
        else if (mPhase == Phase::Shaping && band.bottom >= mBottom)
            Enter(Phase::LastBand);
        mPreviousTop = band.top;
    }

private:
    enum class Phase { Layout, Shaping, LastBand, Painting };

    void Enter(Phase phase)
    {
        static const char* const names[] = {"laying out strokes", "shaping strokes", "shaping and sorting strokes",
                                            "painting"};
        mPhase = phase;
        mBar.BeginPhase(names[static_cast<int>(phase)]);
    }

    ProgressBar& mBar;
    const int mBottom;
    Phase mPhase = Phase::Layout;
    std::int32_t mDone = 0;
    std::int32_t mTotal = 0;
    int mPreviousTop = -1;
};

}  // namespace

Status RenderPicture(const Options& options, const StyleLibrary& library, Picture& picture, ProgressBar& bar,
                     std::vector<std::uint8_t>& usedBlock)
{
    host::HostRect area{};
    CLI_TRY(FilterArea(options, picture, area));
    const std::uint32_t imageArea = static_cast<std::uint32_t>(picture.Width()) * static_cast<std::uint32_t>(picture.Height());
    ParameterBlock block;
    CLI_TRY(BuildParameterBlock(options, library, imageArea, block));

    if (options.freeMemory)
        CLI_TRY(CheckFreeMemoryOption(*options.freeMemory, block, imageArea, area));
    const ShownFreeMemory shown(options.freeMemory ? *options.freeMemory : BandMemoryShown(block, imageArea, area));
    // A run of its own for each picture, as a host that filters one image
    // after another with the last filter.
    PluginRun run;
    filterhost::HostOptions hostOptions;
    hostOptions.input = filterhost::HostOptions::Input::InPlace;
    hostOptions.rowPadding = 0;
    filterhost::FilterHost host(
        [&run](std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result) {
            run.Call(selector, record, data, result);
        },
        hostOptions);
    host.SetImage(std::move(picture.color));
    host.SetSelection(area);
    host.SetParameters(&block, sizeof block);
    host.SetAbortCheck([] { return CancelRequested(); });
    RunPhases phases(bar, area);
    host.OnProgress([&](std::int32_t done, std::int32_t total) { phases.OnProgress(done, total); });
    host.OnContinue([&](int) { phases.OnBand(host.Record().inRect); });
    filterhost::RunReport report;
    {
        OneRunAtATime turn;  // TEMPORARY: see OneRunAtATime
        if (!turn.Wait() || CancelRequested())
            return Status::Cancelled();
        // TEMPORARY: while the runs take turns, each paints with every
        // thread (the module's number, which PluginRun still sets); once
        // they paint at the same time, each takes its share: WorkThreads().
        run.SetPaintingThreads(PaintingThreads());
        report = host.Run();
    }
    picture.color = host.TakeImage();
    usedBlock = host.ParameterBytes();
    if (CancelRequested())
        return Status::Cancelled();
    if (report.result != 0)
        return Status::Failed("the plug-in stopped with result " + std::to_string(report.result) + ".");
    return Status::Ok();
}

Status LeastFreeMemory(const Options& options, const StyleLibrary& library, const PictureSize& size,
                       std::uint64_t& least)
{
    const std::uint32_t imageArea = static_cast<std::uint32_t>(size.Pixels());
    ParameterBlock block;
    CLI_TRY(BuildParameterBlock(options, library, imageArea, block));
    const host::HostRect area{0, 0, static_cast<std::int16_t>(size.height), static_cast<std::int16_t>(size.width)};
    least = LeastMemory(block, imageArea, area);
    return Status::Ok();
}

}  // namespace cli
