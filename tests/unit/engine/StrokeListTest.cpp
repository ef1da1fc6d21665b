#include "engine/StrokeList.h"

#include "engine/EngineValues.h"
#include "host/run/RunState.h"

#include <gtest/gtest.h>

TEST(AddStroke, AllocatesOnFirstUseAndDropsStrokesBeyondTheCapacity)
{
    StrokeList strokes;
    ::Run().gResult = 0;
    // 10 x 10 at density 1: a total of 2 strokes, a capacity of 22.
    const std::int64_t capacity = StrokeListCapacity(StrokeTotal(10, 10, 1));
    ASSERT_EQ(capacity, 22);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(AddStroke(strokes, static_cast<std::int16_t>(i), static_cast<std::int16_t>(-i), 10, 10, 1), 0);
    EXPECT_EQ(strokes.capacity, 22);
    EXPECT_EQ(strokes.count, 22);
    EXPECT_EQ(strokes.current, 0);
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(strokes.entries[i].x, i);
        EXPECT_EQ(strokes.entries[i].y, -i);
        EXPECT_EQ(strokes.entries[i].culled, 0);
        EXPECT_EQ(strokes.entries[i].next, nullptr);
        EXPECT_EQ(strokes.entries[i].raster, nullptr);
    }
    EXPECT_EQ(::Run().gResult, 0);
    ReleaseStrokes(strokes);
    EXPECT_EQ(strokes.entries, nullptr);
    EXPECT_EQ(strokes.count, 0);
}
