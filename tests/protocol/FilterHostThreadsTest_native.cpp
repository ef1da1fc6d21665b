// Several test hosts running at once, each on a thread of its own, as the
// tool runs them for pictures painted side by side: the callbacks a plug-in
// calls on a host's thread reach that host, and the handles the hosts make
// and free at the same time stay each host's own.
#include "filterhost/FilterHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kHosts = 4;
constexpr int kCallsEach = 2000;

// A stand-in for a plug-in's entry point: on every call it reports progress
// with the host's number as the total, asks the abort callback, and makes,
// grows, fills and frees a handle, checking that it holds what it wrote.
struct FakePlugin {
    int number = 0;
    std::atomic<int>* handleFaults = nullptr;
    int aborts = 0;

    void operator()(std::int16_t, void* record, std::intptr_t*, std::int16_t* result)
    {
        auto* filter = static_cast<host::FilterRecord*>(record);
        filter->progressProc(1, number);
        aborts += filter->abortProc() ? 1 : 0;
        const host::HandleProcs* procs = filter->handleProcs;
        host::Handle handle = procs->newProc(8);
        if (procs->setSizeProc(handle, 64) != 0 || procs->getSizeProc(handle) != 64)
            ++*handleFaults;
        char* data = procs->lockProc(handle, 0);
        std::memset(data, number, 64);
        for (int i = 0; i < 64; ++i)
            if (procs->lockProc(handle, 0)[i] != static_cast<char>(number))
                ++*handleFaults;
        procs->disposeProc(handle);
        *result = 0;
    }
};

}  // namespace

TEST(FilterHostThreads, EachHostGetsTheCallbacksOfItsOwnThread)
{
    std::atomic<int> handleFaults{0};
    std::vector<int> reports(kHosts, 0);
    std::vector<int> foreignReports(kHosts, 0);
    std::vector<int> aborts(kHosts, 0);
    std::vector<std::thread> threads;
    for (int number = 0; number < kHosts; ++number)
        threads.emplace_back([&, number] {
            FakePlugin plugin{number, &handleFaults};
            // Only the odd hosts ask to stop.
            filterhost::FilterHost host([&plugin](std::int16_t selector, void* record, std::intptr_t* data,
                                                  std::int16_t* result) { plugin(selector, record, data, result); });
            host.SetImage(filterhost::RgbImage(8, 8));
            host.SetAbortCheck([number] { return number % 2 == 1; });
            host.OnProgress([&, number](std::int32_t, std::int32_t total) {
                if (total == number)
                    ++reports[number];
                else
                    ++foreignReports[number];
            });
            for (int call = 0; call < kCallsEach; ++call)
                host.Call(host::kSelectorContinue);
            aborts[number] = plugin.aborts;
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int number = 0; number < kHosts; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(reports[number], kCallsEach);
        EXPECT_EQ(foreignReports[number], 0);
        EXPECT_EQ(aborts[number], number % 2 == 1 ? kCallsEach : 0);
    }
    EXPECT_EQ(handleFaults.load(), 0);
}
