// Ending a run on SIGINT (Ctrl-C), SIGTERM and SIGHUP without leaving
// anything behind. The signal only sets a flag; every phase polls it (the
// readers and writers between rows, the plug-in through the host's abort
// callback), stops, removes its temporary files and the command exits with
// 128 + the signal. Should the run not stop within a grace time (a phase
// that cannot be interrupted), or a second signal arrive, a watchdog thread
// removes the temporaries and ends the process itself.
#pragma once

#include <functional>
#include <thread>

namespace cli {

// Installs the handlers and starts the watchdog, and makes a closed pipe a
// write error rather than an end of the process. The handlers interrupt
// blocking reads (no SA_RESTART), so that a reader waiting on a pipe sees
// the signal at once.
void InstallCancelHandlers();

bool CancelRequested();

// 128 + the signal that cancelled the run (0 when none did).
int CancelExitStatus();

// A thread that never receives the cancel signals, so that they always
// reach the main thread and interrupt what it is waiting for.
std::thread ThreadWithoutSignals(std::function<void()> body);

}  // namespace cli
