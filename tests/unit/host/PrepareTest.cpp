// Prepare's request for buffer space from a host without usable suites: the
// free memory less a row's worth, kept between the minimum and the memory a
// dense style needs. The machine's free memory is set through the
// platform's test knob.
#include "engine/EngineValues.h"
#include "filterhost/FilterHost.h"
#include "host/run/Phases.h"
#include "platform/Platform.h"
#include "tests/support/PluginEntry.h"

#include <gtest/gtest.h>

using filterhost::FilterHost;
using filterhost::HostOptions;
using filterhost::RgbImage;
using filterhost::SuiteState;

TEST(Prepare, AsksForTheFreeMemoryWithinItsLimits)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    constexpr std::uint32_t kRow = 3 * kWidth + 28;
    const std::uint32_t maximum = static_cast<std::uint32_t>(
        EstimateMemory(10000, ActiveStrokes::Included, kWidth, kHeight) + kMinimumBufferSpace);
    ASSERT_GT(maximum, kMinimumBufferSpace + 2 * kRow);
    // The host's figure is the machine's free memory times 0.85, truncated.
    const std::uint64_t between = (std::uint64_t{kMinimumBufferSpace} + maximum) / 2 * 100 / 85;
    const std::uint32_t usableBetween = static_cast<std::uint32_t>(static_cast<double>(between) * 0.85);
    struct Case {
        const char* name;
        std::uint64_t freeMemory;  // as the machine reports it, before the 0.85 share
        std::uint32_t expected;
    } cases[] = {
        {"less than a row: the maximum", 100, maximum},
        {"between the limits: less a row", between, usableBetween - kRow},
        {"above the minimum only by less than a row: the minimum",
         static_cast<std::uint64_t>(kMinimumBufferSpace + kRow / 2) * 100 / 85, kMinimumBufferSpace},
        {"plenty: the maximum", std::uint64_t{maximum} * 4, maximum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options;
        options.bufferSuite = SuiteState::Absent;
        options.handleSuite = SuiteState::Absent;
        options.maxSpace = 0;
        FilterHost host(PluginEntry(), options);
        host.SetImage(RgbImage(kWidth, kHeight));
        platform::SetFreeMemoryOverride(c.freeMemory);
        EXPECT_EQ(host.Call(host::kSelectorPrepare), 0);
        platform::SetFreeMemoryOverride(0);
        EXPECT_EQ(static_cast<std::uint32_t>(host.Record().bufferSpace), c.expected);
    }
}
