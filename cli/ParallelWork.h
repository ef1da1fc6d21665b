// Work shared out among the tool's threads for the readers and writers,
// which convert pixels on as many cores as the painting uses.
#pragma once

#include "cli/CancelSignal.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

// The threads the work on this thread's picture may use: its share when
// the batch paints several pictures at once (ThreadShare), else every
// painting thread (PaintingThreads). The readers, the writers and the
// plug-in's run all ask this.
int WorkThreads();

// Gives the calling thread a share of the threads for as long as it lives.
class ThreadShare {
public:
    explicit ThreadShare(int threads);
    ~ThreadShare();
    ThreadShare(const ThreadShare&) = delete;
    ThreadShare& operator=(const ThreadShare&) = delete;

private:
    int mPrevious;
};

// Runs work(i) for every i in [0, count) on up to `threads` threads, this
// one among them; the others leave the cancel signals to the main thread.
// When the system gives fewer threads, those it gave do the work. False
// when memory ran out in any of them.
template <typename Work>
bool RunParallel(std::size_t count, int threads, const Work& work)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto drain = [&] {
        try {
            for (std::size_t i = next++; i < count && !failed; i = next++)
                work(i);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)));
    try {
        helpers.reserve(wanted);
        for (std::size_t t = 1; t < wanted; ++t)
            helpers.push_back(ThreadWithoutSignals(drain));
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    drain();
    for (std::thread& helper : helpers)
        helper.join();
    return !failed;
}

}  // namespace cli
