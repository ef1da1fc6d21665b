// The tool's commands. Each returns the process exit status: 0 done,
// 1 failed (with a message on standard error), 2 misused, 130 cancelled.
#pragma once

#include "cli/Options.h"

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCancelled = 130;

int ApplyCommand(const Options& options);
int StylesCommand(const Options& options);
int RenderAllCommand(const Options& options);
int AboutCommand(const Options& options);

// Prints "corvelle: <message>" on standard error.
void Complain(const std::string& message);

}  // namespace cli
