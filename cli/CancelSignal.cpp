#include "cli/CancelSignal.h"

#include <csignal>
#include <unistd.h>

namespace cli {
namespace {

volatile std::sig_atomic_t gCancelRequested = 0;

void OnInterrupt(int)
{
    if (gCancelRequested)
        _exit(130);
    gCancelRequested = 1;
}

}  // namespace

void InstallCancelHandler()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool CancelRequested()
{
    return gCancelRequested != 0;
}

}  // namespace cli
