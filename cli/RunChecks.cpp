/*
 * Stops a run at its first unusable setting: the sizes from the command line are compared first,
 * then the thread count in the environment is parsed.
 */
#include "cli/RunChecks.h"

#include "host/run/PaintingThreads.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace cli {
namespace {

constexpr const char kThreadsVariable[] = "CORVELLE_THREADS";

Status CheckSizes(const StyleOverrides& overrides)
{
    // Equal sizes pass, so 5,5 is accepted and 9,4 refused; with either one absent there is
    // nothing to compare.
    if (!overrides.sizeMin || !overrides.sizeMax || *overrides.sizeMin <= *overrides.sizeMax)
        return Status::Ok();
    const std::string given = std::to_string(*overrides.sizeMin) + "," + std::to_string(*overrides.sizeMax);
    return Status::Misused("--size " + given + " puts the smallest size above the largest (--size MIN,MAX)");
}

bool IsThreadCount(const char* text)
{
    // strtoll sets errno on overflow but never clears it, hence the reset. "8x" fails because end
    // stops at the x, and text without digits because end stays at text.
    errno = 0;
    char* end = nullptr;
    const long long threads = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == 0 && threads >= 1 && threads <= kMostPaintingThreads;
}

// The plug-in reads the variable too (host/run/PaintingThreads.cpp), and
// paints with every core when it cannot use it; the tool says so instead.
Status CheckThreadsVariable(const Options& options)
{
    const char* text = std::getenv(kThreadsVariable);
    // An empty variable counts as unset, and --threads makes its value irrelevant.
    if (options.threads || !text || !*text || IsThreadCount(text))
        return Status::Ok();
    return Status::Misused(std::string(kThreadsVariable) + "=" + text + " is not a number of threads from 1 to "
                           + std::to_string(kMostPaintingThreads) + "; unset it or give --threads N");
}

}  // namespace

Status CheckRunSettings(const Options& options)
{
    CLI_TRY(CheckSizes(options.overrides));
    return CheckThreadsVariable(options);
}

}  // namespace cli
