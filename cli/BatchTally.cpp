/*
 * Words a batch's counts and running time as one line: Summary takes the time from the tally's
 * construction to its own call, and SpokenDuration picks the units.
 */
#include "cli/BatchTally.h"

#include <cstdio>

namespace cli {
namespace {

constexpr long long kHundredthsShownBelow = 1000;  // milliseconds: below 1 s
constexpr long long kTenthsShownBelow = 100;       // tenths of a second: below 10 s

}  // namespace

std::string SpokenDuration(std::chrono::steady_clock::duration duration)
{
    const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    // Each division drops the remainder, so no value rounds up into the next unit: 59,960 ms gives
    // 599 tenths and 59 s, not 60 s.
    const long long tenths = milliseconds / 100;
    const long long seconds = tenths / 10;
    char text[48];
    if (milliseconds < kHundredthsShownBelow)
        std::snprintf(text, sizeof text, "0.%02lld s", milliseconds / 10);
    else if (tenths < kTenthsShownBelow)
        std::snprintf(text, sizeof text, "%lld.%lld s", seconds, tenths % 10);
    else if (seconds < 60)
        std::snprintf(text, sizeof text, "%lld s", seconds);
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%lld min %lld s", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld h %02lld min", seconds / 3600, seconds / 60 % 60);
    return text;
}

std::string BatchTally::Summary() const
{
    // The noun follows the number of inputs, not of paintings: "0 of 1 image".
    std::string line = "painted " + std::to_string(mPainted) + " of " + std::to_string(mInputs)
        + (mInputs == 1 ? " image" : " images") + " in " + SpokenDuration(std::chrono::steady_clock::now() - mStart);
    if (mSkipped > 0)
        line += "; " + std::to_string(mSkipped) + " skipped";
    // The first count shown follows a semicolon, so failures take a comma only after skips.
    if (mFailed > 0)
        line += (mSkipped > 0 ? ", " : "; ") + std::to_string(mFailed) + " failed";
    return line + ".";
}

}  // namespace cli
