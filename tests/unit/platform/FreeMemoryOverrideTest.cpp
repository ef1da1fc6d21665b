// The free memory the platform reports can be set for the process and, in
// front of that, for one thread: the tool gives each plug-in run on its own
// thread its own figure.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

std::uint64_t SeenOnAnotherThread()
{
    std::uint64_t seen = 0;
    std::thread([&] { seen = platform::FreePhysicalMemory(); }).join();
    return seen;
}

}  // namespace

TEST(FreeMemoryOverride, AThreadsFigureComesFirstOnThatThreadOnly)
{
    platform::SetFreeMemoryOverride(5000);
    EXPECT_EQ(platform::FreePhysicalMemory(), 5000u);
    platform::SetThreadFreeMemoryOverride(700);
    EXPECT_EQ(platform::FreePhysicalMemory(), 700u);
    EXPECT_EQ(SeenOnAnotherThread(), 5000u);
    std::uint64_t ownFigure = 0;
    std::thread([&] {
        platform::SetThreadFreeMemoryOverride(900);
        ownFigure = platform::FreePhysicalMemory();
    }).join();
    EXPECT_EQ(ownFigure, 900u);
    EXPECT_EQ(platform::FreePhysicalMemory(), 700u);
    platform::SetThreadFreeMemoryOverride(0);
    EXPECT_EQ(platform::FreePhysicalMemory(), 5000u);
    platform::SetFreeMemoryOverride(0);
}
