// A one-line progress bar on standard error: the label, its place in a
// batch ("file 2 of 40") when it has one, the phase, a bar,
// the share done, the time so far and, once a phase has run a while, the
// time it has left. A thread redraws it ten times a second, so that it
// moves and counts the time from the first second on, also through phases
// that report nothing (the plug-in lays out and sorts its strokes without a
// word); such a phase shows a sweeping bar. It is drawn only when standard
// error is a terminal; messages clear it first (Complain).
// A batch that paints several pictures at once has a bar for each; they
// take turns by their place in the batch: the first of them alive draws the
// line, and the next one takes it over when it ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace cli {

class ProgressBar {
public:
    enum class Shown { Yes, No };

    // Shown::No, or standard error not a terminal, makes a bar that draws
    // nothing. `place` is shown before the phase when not empty; `turn` is
    // the bar's place among bars alive at the same time.
    ProgressBar(std::string label, Shown shown, std::string place = {}, std::size_t turn = 0);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // A new phase; it sweeps until its first Report.
    void BeginPhase(const std::string& name);
    // The share of the phase done, 0 to 1.
    void Report(double fraction);
    const std::string& Phase() const { return mPhase; }

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    std::string Line(Clock::time_point now) const;
    void Draw(const std::string& line);
    void Clear();

    const std::string mLabel;
    const std::string mPlace;
    const std::size_t mTurn;
    const bool mEnabled;
    const Clock::time_point mStart;

    std::mutex mMutex;  // guards the phase and the stop request
    std::condition_variable mWake;
    bool mStop = false;
    std::string mPhase;
    Clock::time_point mPhaseStart;
    double mFraction = -1;  // negative while the phase has reported nothing
    std::thread mThread;
};

}  // namespace cli
