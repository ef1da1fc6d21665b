// What a step of the tool came to, and the one way it is passed on: done,
// failed on bad input or a system error, misused (a wrong command line), or
// cancelled by a signal. Messages are one line for the user, without the
// "corvelle: " prefix that Report adds.
#pragma once

#include <string>
#include <utility>

namespace cli {

// Exit statuses: 0 done, 1 failed, 2 misused, 128 + the signal when
// cancelled (130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalBase = 128;

class Status {
public:
    enum class Kind { Ok, Failed, Misused, Cancelled };

    static Status Ok() { return Status(Kind::Ok, {}); }
    static Status Failed(std::string message) { return Status(Kind::Failed, std::move(message)); }
    static Status Misused(std::string message) { return Status(Kind::Misused, std::move(message)); }
    static Status Cancelled() { return Status(Kind::Cancelled, {}); }

    bool IsOk() const { return mKind == Kind::Ok; }
    bool IsCancelled() const { return mKind == Kind::Cancelled; }
    Kind GetKind() const { return mKind; }
    const std::string& Message() const { return mMessage; }

private:
    Status(Kind kind, std::string message) : mKind(kind), mMessage(std::move(message)) {}

    Kind mKind;
    std::string mMessage;
};

// Passes a status that is not Ok on to the caller.
#define CLI_TRY(expression)                  \
    do {                                     \
        ::cli::Status tried = (expression);  \
        if (!tried.IsOk())                   \
            return tried;                    \
    } while (false)

// Prints the status's message on standard error ("corvelle: ..."; a misuse
// with the hint to corvelle --help, a cancel as such) and returns its exit
// status.
int Report(const Status& status);

// Prints "corvelle: <message>" on standard error, clearing the progress line
// first when one is shown; on a thread that holds its messages
// (HeldMessages), keeps it for later instead.
void Complain(const std::string& message);

}  // namespace cli
