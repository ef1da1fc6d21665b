// The rows of a band reach the painting threads each exactly once, however
// the threads race for them.
#include "engine/RowShares.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(RowShares, OneWorkerTakesEveryRowInOrder)
{
    RowShares shares(7, 1);
    for (std::int32_t row = 0; row < 7; ++row)
        EXPECT_EQ(shares.Next(0), row);
    EXPECT_EQ(shares.Next(0), -1);
}

TEST(RowShares, AWorkerDoneEarlyTakesTheLowerHalfOfTheLargestStretch)
{
    // Stretches of 5 and 5 rows: worker 0 takes two of its own, worker 1
    // all of its own and then the lower half of the 3 rows left to worker 0.
    RowShares shares(10, 2);
    EXPECT_EQ(shares.Next(0), 0);
    EXPECT_EQ(shares.Next(0), 1);
    for (std::int32_t row = 5; row < 10; ++row)
        EXPECT_EQ(shares.Next(1), row);
    EXPECT_EQ(shares.Next(1), -1);  // one row of three is not worth taking up
    EXPECT_EQ(shares.Next(0), 2);
    EXPECT_EQ(shares.Next(0), 3);
    EXPECT_EQ(shares.Next(0), 4);
    EXPECT_EQ(shares.Next(0), -1);
}

TEST(RowShares, RacingWorkersTakeEveryRowOnce)
{
    for (const auto& [rows, workers] : {std::pair{1, 1}, {3, 7}, {250, 15}, {2000, 16}}) {
        SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(workers) + " workers");
        RowShares shares(rows, workers);
        std::vector<std::atomic<int>> taken(static_cast<std::size_t>(rows));
        std::vector<std::thread> threads;
        for (std::int32_t w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                for (std::int32_t row = shares.Next(w); row >= 0; row = shares.Next(w))
                    ++taken[static_cast<std::size_t>(row)];
            });
        for (std::thread& thread : threads)
            thread.join();
        for (std::int32_t row = 0; row < rows; ++row)
            EXPECT_EQ(taken[static_cast<std::size_t>(row)].load(), 1) << "row " << row;
    }
}

}  // namespace
