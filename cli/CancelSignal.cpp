#include "cli/CancelSignal.h"

#include "cli/Status.h"
#include "cli/Temporaries.h"
#include "cli/ToolState.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP};
// How long a cancelled run may take to stop by itself.
constexpr int kGraceSeconds = 2;

void OnSignal(int signal)
{
    int none = 0;
    Tool().cancelSignal.compare_exchange_strong(none, signal);
    sem_post(&Tool().signalArrived);
}

sigset_t CancelSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCancelSignals)
        sigaddset(&set, signal);
    return set;
}

void WaitForSignal()
{
    while (sem_wait(&Tool().signalArrived) != 0 && errno == EINTR) {
    }
}

// Returns when a second signal arrives or the grace time has run out.
void WaitForSecondSignalOrGrace()
{
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kGraceSeconds;
    while (sem_timedwait(&Tool().signalArrived, &deadline) != 0 && errno == EINTR) {
    }
}

void EndProcess()
{
    {
        ToolState& state = Tool();
        std::lock_guard<std::mutex> guard(state.lock);
        state.ending = true;
    }
    RemoveAllTemporaries();
    _exit(Report(Status::Cancelled()));
}

void Watch()
{
    WaitForSignal();
    WaitForSecondSignalOrGrace();
    EndProcess();
}

}  // namespace

void InstallCancelHandlers()
{
    Tool();  // made before any handler can run
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : kCancelSignals)
        sigaction(signal, &action, nullptr);
    // A reader that goes away (corvelle styles | head) makes writes fail
    // instead of ending the process before it has removed its temporaries.
    std::signal(SIGPIPE, SIG_IGN);
    ThreadWithoutSignals(Watch).detach();
}

bool CancelRequested()
{
    return Tool().cancelSignal.load() != 0;
}

int CancelExitStatus()
{
    const int signal = Tool().cancelSignal.load();
    return signal ? kExitSignalBase + signal : 0;
}

std::thread ThreadWithoutSignals(std::function<void()> body)
{
    const sigset_t blocked = CancelSignalSet();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    // The new thread starts with this thread's mask; this thread gets its
    // own back whether or not the system gave a thread.
    struct Restore {
        const sigset_t& mask;
        ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{previous};
    return std::thread(std::move(body));
}

}  // namespace cli
