// The tool's process-wide state, kept together in one place:
// - what a signal asked for, set by the signal handlers (which touch only
//   the atomic and the semaphore);
// - the temporary files and folders of the run, removed on every way out;
// - whether the progress line is on the terminal, so that a message can
//   clear it first, and which of the progress bars alive draws it.
// Everything but the atomic and the semaphore is guarded by `lock`.
#pragma once

#include <atomic>
#include <mutex>
#include <semaphore.h>
#include <set>
#include <string>
#include <vector>

namespace cli {

struct ToolState {
    ToolState();

    std::atomic<int> cancelSignal{0};  // the first SIGINT, SIGTERM or SIGHUP; 0 for none
    sem_t signalArrived;               // posted once per signal, for the watchdog

    std::mutex lock;
    std::vector<std::string> temporaries;  // paths, files or folders
    bool ending = false;                   // the watchdog is ending the process
    std::size_t progressLineWidth = 0;     // characters of the progress line shown, 0 for none
    std::multiset<std::size_t> progressTurns;  // the turns of the bars alive; the first draws the line
};

// The one instance. It is never destroyed, so that a signal arriving while
// the process exits still finds it.
ToolState& Tool();

}  // namespace cli
