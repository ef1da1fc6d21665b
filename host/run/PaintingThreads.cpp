/*
 * Takes the thread count from the first source that gives one: the run's chosenThreads, then the
 * environment variable, then the hardware count, with the last two limited to 1 ..
 * kMostPaintingThreads.
 */
#include "host/run/PaintingThreads.h"

#include "host/run/RunState.h"

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace {

constexpr const char kThreadsVariable[] = "CORVELLE_THREADS";

std::int32_t Limited(long long threads)
{
    if (threads < 1)
        return 1;
    return threads > kMostPaintingThreads ? kMostPaintingThreads : static_cast<std::int32_t>(threads);
}

// The variable's number when it holds a positive integer, else 0.
std::int32_t ThreadsFromEnvironment()
{
    const char* text = std::getenv(kThreadsVariable);
    if (!text || !*text)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long long threads = std::strtoll(text, &end, 10);
    // Trailing text rejects the whole value: "8x" stops at the x and gives 0, while "1000" passes
    // and is limited to 256.
    if (errno != 0 || *end != 0 || threads < 1)
        return 0;
    return Limited(threads);
}

}  // namespace

std::int32_t PaintingThreads()
{
    if (const std::int32_t chosen = Run().chosenThreads; chosen > 0)
        return chosen;
    if (const std::int32_t fromEnvironment = ThreadsFromEnvironment())
        return fromEnvironment;
    const unsigned hardware = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the count is unknown; one thread paints then.
    return Limited(hardware == 0 ? 1 : static_cast<long long>(hardware));
}

std::int32_t LimitedPaintingThreads(std::int32_t threads)
{
    return Limited(threads);
}
