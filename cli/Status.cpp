/*
 * Turns the outcome of a command into one line on standard error and an exit status: Report words
 * the message and Complain prints it or leaves it held.
 */
#include "cli/Status.h"

#include "cli/CancelSignal.h"
#include "cli/HeldMessages.h"
#include "cli/StandardStreams.h"
#include "cli/ToolState.h"

#include <csignal>
#include <cstdio>

namespace cli {

void Complain(const std::string& message)
{
    if (HoldMessage(message))
        return;
    // The lock spans clearing and printing, so threads cannot mix their lines or act on an
    // outdated width.
    ToolState& state = Tool();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.progressLineWidth > 0)
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(state.progressLineWidth), "");
    state.progressLineWidth = 0;
    std::fprintf(stderr, "corvelle: %s\n", WithStreamNames(message).c_str());
    std::fflush(stderr);
}

int Report(const Status& status)
{
    switch (status.GetKind()) {
    case Status::Kind::Ok: return kExitOk;
    case Status::Kind::Failed: Complain(status.Message()); return kExitFailed;
    case Status::Kind::Misused: Complain(status.Message() + "; corvelle --help shows how"); return kExitUsage;
    case Status::Kind::Cancelled:
        Complain("cancelled; no partial file was written.");
        // A cancelled status without a recorded signal counts as Ctrl-C: 128 + 2 = 130.
        return CancelRequested() ? CancelExitStatus() : kExitSignalBase + SIGINT;
    }
    return kExitFailed;
}

}  // namespace cli
