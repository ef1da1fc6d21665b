// The rows of a band shared out among the workers that paint it. Each
// worker starts with an even stretch and takes its rows top down, one at a
// time; a worker whose stretch is done takes the lower half of the largest
// stretch left, so the workers finish together however unevenly the rows
// cost. A worker carries its strokes from a row to the next while its rows
// follow on, and takes up the strokes crossing the first row of a half it
// took, which costs about as much as painting a dense row: halves shorter
// than kLeastTakenRows are not worth it and are left to their owner.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class RowShares {
public:
    static constexpr std::int32_t kLeastTakenRows = 2;

    // Rows 0 .. rows - 1 among `workers` (at least 1).
    RowShares(std::int32_t rows, std::int32_t workers);

    // The next row for `worker`, or -1 when no row is left for it.
    std::int32_t Next(std::int32_t worker);

private:
    // Rows [first, end) not yet taken, packed first << 32 | end, so that the
    // owner's take from the top and a take of the lower half are one
    // compare-and-swap each. One cache line each: owners take often.
    struct alignas(64) Stretch {
        std::atomic<std::uint64_t> rows{0};
    };

    bool TakeHalf(std::int32_t worker);

    std::int32_t mWorkers;
    std::unique_ptr<Stretch[]> mStretches;
};
