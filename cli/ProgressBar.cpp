/*
 * Draws and redraws a status line on standard error from a background thread. Callers only store
 * the phase and the share done under the bar's own mutex; the thread turns them into text under
 * that mutex, then prints it under the lock of the shared tool state, which holds the turns of the
 * live bars and the width of the line on screen. The two locks are never held together here.
 * Destruction stops the thread before it gives up the turn.
 */
#include "cli/ProgressBar.h"

#include "cli/CancelSignal.h"
#include "cli/ToolState.h"

#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr int kBarWidth = 24;
constexpr int kSweepWidth = 6;
constexpr auto kFirstDrawAfter = std::chrono::milliseconds(400);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
// A phase tells its time left once it has run this long and done this much,
// when the estimate has something to stand on.
constexpr auto kEstimateAfter = std::chrono::seconds(5);
constexpr double kEstimateFrom = 0.02;
constexpr std::size_t kDefaultColumns = 80;

// Asked again for each draw, so a resized window is followed; a width of zero counts as unknown.
std::size_t TerminalColumns()
{
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultColumns;
}

std::string Duration(std::chrono::steady_clock::duration duration)
{
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// A block that sweeps to and fro, for a phase that tells no progress.
std::string Sweep(std::chrono::steady_clock::duration elapsed)
{
    const long long steps = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 100;
    const long long span = kBarWidth - kSweepWidth;
    // Position runs from 0 to 18 and back in 36 steps, so the block stays inside the bar: step 20
    // gives 36 - 20 = 16.
    const long long position = steps % (2 * span) < span ? steps % (2 * span) : 2 * span - steps % (2 * span);
    std::string bar(kBarWidth, '.');
    bar.replace(static_cast<std::size_t>(position), kSweepWidth, kSweepWidth, '=');
    return bar;
}

std::string Filled(double fraction)
{
    // Rounds to the nearest cell, so 0.98 already fills all 24. A fraction outside 0 to 1 would
    // make one of the two lengths negative.
    const int filled = static_cast<int>(fraction * kBarWidth + 0.5);
    return std::string(static_cast<std::size_t>(filled), '#') + std::string(static_cast<std::size_t>(kBarWidth - filled), '.');
}

}  // namespace

ProgressBar::ProgressBar(std::string label, Shown shown, std::string place, std::size_t turn)
    : mLabel(std::move(label)), mPlace(std::move(place)), mTurn(turn),
      mEnabled(shown == Shown::Yes && isatty(STDERR_FILENO) == 1), mStart(Clock::now()), mPhaseStart(mStart)
{
    if (!mEnabled)
        return;
    {
        ToolState& state = Tool();
        std::lock_guard<std::mutex> guard(state.lock);
        // Entered before the thread starts, because Draw reads the first turn without checking for
        // an empty set.
        state.progressTurns.insert(mTurn);
    }
    mThread = ThreadWithoutSignals([this] { Run(); });
}

ProgressBar::~ProgressBar()
{
    if (!mEnabled)
        return;
    {
        std::lock_guard<std::mutex> guard(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    // Joined before Clear, or a late Draw could print the line again after it was wiped.
    mThread.join();
    Clear();
}

void ProgressBar::BeginPhase(const std::string& name)
{
    std::lock_guard<std::mutex> guard(mMutex);
    mPhase = name;
    mPhaseStart = Clock::now();
    mFraction = -1;
}

void ProgressBar::Report(double fraction)
{
    std::lock_guard<std::mutex> guard(mMutex);
    // The clamp also keeps a negative share from passing for "nothing reported".
    mFraction = std::clamp(fraction, 0.0, 1.0);
}

void ProgressBar::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // A bar destroyed within this first wait never draws.
    if (mWake.wait_for(lock, kFirstDrawAfter, [this] { return mStop; }))
        return;
    while (!mStop) {
        const std::string line = Line(Clock::now());
        // Released so that a slow terminal doesn't hold up Report or BeginPhase.
        lock.unlock();
        Draw(line);
        lock.lock();
        mWake.wait_for(lock, kRedrawEvery, [this] { return mStop; });
    }
}

// Called with the mutex held.
std::string ProgressBar::Line(Clock::time_point now) const
{
    const auto inPhase = now - mPhaseStart;
    std::string line = mLabel + ": " + (mPlace.empty() ? "" : mPlace + ", ") + mPhase + " [";
    if (mFraction < 0) {
        line += Sweep(now - mStart) + "]      " + Duration(inPhase);
        return line;
    }
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(mFraction * 100));
    line += Filled(mFraction) + "] " + percent + "  " + Duration(inPhase);
    if (inPhase >= kEstimateAfter && mFraction >= kEstimateFrom && mFraction < 1) {
        // 30 seconds at a share of 0.25 leave 30 * 0.75 / 0.25 = 90 seconds.
        const auto left = std::chrono::duration_cast<Clock::duration>(inPhase * ((1 - mFraction) / mFraction));
        line += ", about " + Duration(left) + " left";
    }
    return line;
}

void ProgressBar::Draw(const std::string& line)
{
    // One column stays free so that the line doesn't wrap, since a carriage return goes back only
    // to the start of the current row.
    const std::size_t columns = TerminalColumns() - 1;
    // Cuts the front, keeping the share and the times.
    const std::string shown = line.size() > columns ? line.substr(line.size() - columns) : line;
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    if (*state.progressTurns.begin() != mTurn)
        return;
    // Blanks cover the rest of a longer line before: 60 wide, then 52, takes 8.
    const std::size_t padding = state.progressLineWidth > shown.size() ? state.progressLineWidth - shown.size() : 0;
    std::fprintf(stderr, "\r%s%*s", shown.c_str(), static_cast<int>(padding), "");
    std::fflush(stderr);
    state.progressLineWidth = shown.size();
}

// The line is this bar's to clear only when it is the one drawing it.
void ProgressBar::Clear()
{
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    // Must be read before the erase, which changes whose turn is first.
    const bool drawing = *state.progressTurns.begin() == mTurn;
    state.progressTurns.erase(state.progressTurns.find(mTurn));
    if (!drawing || state.progressLineWidth == 0)
        return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(state.progressLineWidth), "");
    std::fflush(stderr);
    state.progressLineWidth = 0;
}

}  // namespace cli
