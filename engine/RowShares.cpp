#include "engine/RowShares.h"

#include <algorithm>

namespace {

std::uint64_t Pack(std::int32_t first, std::int32_t end)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32 | static_cast<std::uint32_t>(end);
}

std::int32_t FirstOf(std::uint64_t rows)
{
    return static_cast<std::int32_t>(rows >> 32);
}

std::int32_t EndOf(std::uint64_t rows)
{
    return static_cast<std::int32_t>(rows & 0xFFFFFFFFu);
}

}  // namespace

RowShares::RowShares(std::int32_t rows, std::int32_t workers)
    : mWorkers(std::max(workers, 1)), mStretches(new Stretch[static_cast<std::size_t>(mWorkers)])
{
    for (std::int32_t w = 0; w < mWorkers; ++w) {
        const auto first = static_cast<std::int32_t>(static_cast<std::int64_t>(rows) * w / mWorkers);
        const auto end = static_cast<std::int32_t>(static_cast<std::int64_t>(rows) * (w + 1) / mWorkers);
        mStretches[w].rows.store(Pack(first, end), std::memory_order_relaxed);
    }
}

std::int32_t RowShares::Next(std::int32_t worker)
{
    std::atomic<std::uint64_t>& own = mStretches[worker].rows;
    for (;;) {
        std::uint64_t rows = own.load();
        const std::int32_t first = FirstOf(rows);
        if (first < EndOf(rows)) {
            if (own.compare_exchange_weak(rows, Pack(first + 1, EndOf(rows))))
                return first;
            continue;
        }
        if (!TakeHalf(worker))
            return -1;
    }
}

// Moves the lower half of the largest stretch left to the worker's own,
// which is empty; false when no stretch has enough rows left to halve.
bool RowShares::TakeHalf(std::int32_t worker)
{
    for (;;) {
        std::int32_t largest = -1;
        std::int32_t most = 0;
        std::uint64_t seen = 0;
        for (std::int32_t w = 0; w < mWorkers; ++w) {
            const std::uint64_t rows = mStretches[w].rows.load();
            const std::int32_t left = EndOf(rows) - FirstOf(rows);
            if (w != worker && left > most) {
                largest = w;
                most = left;
                seen = rows;
            }
        }
        const std::int32_t taken = most / 2;
        if (largest < 0 || taken < kLeastTakenRows)
            return false;
        const std::int32_t end = EndOf(seen);
        if (mStretches[largest].rows.compare_exchange_strong(seen, Pack(FirstOf(seen), end - taken))) {
            // Only the owner adds rows to a stretch, and only when it is
            // empty, so no other worker can be changing this one.
            mStretches[worker].rows.store(Pack(end - taken, end));
            return true;
        }
    }
}
