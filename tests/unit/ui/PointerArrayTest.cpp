/*
 * Checks PointerArray from outside, using the addresses of eight static ints as distinct pointers
 * that are compared but never dereferenced. Each test fills a fresh array through Append, changes
 * it, then reads it back through Contents, At or Next, so order, null results and the iterator's
 * position are all visible. The last test fills the array to kMaxCount, where both ways of adding
 * must fail and leave the content as it was.
 */
#include "ui/containers/PointerArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int gValues[8];

void* Value(int i)
{
    return &gValues[i];
}

std::vector<void*> Contents(const PointerArray& array)
{
    std::vector<void*> contents;
    for (std::uint16_t i = 0; i < array.Count(); ++i)
        contents.push_back(array.At(i));
    return contents;
}

}  // namespace

TEST(PointerArray, InsertsAtAnIndexOrAppends)
{
    struct Case {
        const char* name;
        std::uint16_t index;
        std::vector<int> expected;
    } cases[] = {
        {"front", 0, {3, 0, 1, 2}},
        {"middle", 2, {0, 1, 3, 2}},
        {"at the count", 3, {0, 1, 2, 3}},
        {"past the count", 7, {0, 1, 2, 3}},
        {"the append index", kPointerArrayEnd, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerArray array;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(array.Append(Value(i)));
        // Value(3) joins 0, 1, 2: index 2 gives 0, 1, 3, 2, while 7, beyond the count of 3,
        // appends.
        ASSERT_TRUE(array.Insert(Value(3), c.index));
        std::vector<void*> expected;
        for (int i : c.expected)
            expected.push_back(Value(i));
        EXPECT_EQ(Contents(array), expected);
    }
}

TEST(PointerArray, RemovesByIndexAndByValue)
{
    PointerArray array;
    for (int i = 0; i < 5; ++i)
        array.Append(Value(i));
    // A second copy of Value(1) shows which one Remove takes: the later copy must survive at the
    // end.
    array.Append(Value(1));

    EXPECT_EQ(array.RemoveAt(0), Value(0));
    EXPECT_EQ(array.RemoveAt(9), nullptr);
    EXPECT_TRUE(array.Remove(Value(1))) << "removes the first occurrence only";
    EXPECT_FALSE(array.Remove(Value(7)));
    EXPECT_EQ(Contents(array), (std::vector<void*>{Value(2), Value(3), Value(4), Value(1)}));
    EXPECT_EQ(array.IndexOf(Value(1)), 3);
    // The append index doubles as the "not found" answer.
    EXPECT_EQ(array.IndexOf(Value(0)), kPointerArrayEnd);
    EXPECT_EQ(array.At(4), nullptr);
    EXPECT_EQ(array.At(kPointerArrayEnd), nullptr);
}

TEST(PointerArray, IteratorRestartsAfterARemoval)
{
    PointerArray array;
    for (int i = 0; i < 4; ++i)
        array.Append(Value(i));
    EXPECT_EQ(array.Next(), Value(0));
    EXPECT_EQ(array.Next(), Value(1));
    // Index 3 lies ahead of the iterator, which has passed only 0 and 1, yet it still restarts.
    array.RemoveAt(3);
    EXPECT_EQ(array.Next(), Value(0)) << "a removal sends the iterator back to the front";
    EXPECT_EQ(array.Next(), Value(1));
    EXPECT_EQ(array.Next(), Value(2));
    EXPECT_EQ(array.Next(), nullptr);
    EXPECT_EQ(array.Next(), nullptr);
    array.Rewind();
    EXPECT_EQ(array.Next(), Value(0));
}

TEST(PointerArray, RefusesMoreThanItsIndicesCanName)
{
    PointerArray array;
    // One pointer repeated throughout is enough, since duplicates are accepted.
    for (std::uint32_t i = 0; i < PointerArray::kMaxCount; ++i)
        ASSERT_TRUE(array.Append(Value(0)));
    EXPECT_FALSE(array.Append(Value(1)));
    EXPECT_FALSE(array.Insert(Value(1), 0));
    EXPECT_EQ(array.Count(), PointerArray::kMaxCount);
    EXPECT_EQ(array.At(0), Value(0));
}
