/*
 * Checks a linked list of untyped data pointers with a built-in cursor. First, Next and Find move
 * the cursor, and inserting or taking around it must not break a walk in progress. The tests store
 * addresses of array elements and turn them back into indices, so an expected order reads as a
 * list of small numbers. Plain data stays with the caller, while text nodes hold copies owned by
 * the list until they are taken.
 */
#include "ui/containers/LinkedList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Only the addresses matter; the stored values are not read.
int gValues[8];

void* Value(int i)
{
    return &gValues[i];
}

// The pointer must point into gValues, since subtracting pointers from different arrays is
// undefined.
int IndexOf(const void* data)
{
    return static_cast<int>(static_cast<const int*>(data) - gValues);
}

// The indices of the list's data, front to back, through the cursor.
std::vector<int> Walk(LinkedList& list)
{
    // Moves the list's own cursor, so anything that depends on its position must be checked before
    // calling this.
    std::vector<int> walked;
    for (void* data = list.First(); data; data = list.Next())
        walked.push_back(IndexOf(data));
    return walked;
}

LinkedList::Comparator Ascending()
{
    // Answers 0 to go on to the next element. Adding 2 to 0, 1, 3, 4 passes 0 and 1 and stops
    // before 3.
    return [](const void* added, const void* element) {
        return IndexOf(added) <= IndexOf(element) ? kInsertBefore : 0;
    };
}

}  // namespace

TEST(LinkedList, PushesAndInsertsAroundTheCursor)
{
    LinkedList list;
    list.PushBack(Value(2));
    list.PushFront(Value(0));
    list.PushBack(Value(4));
    // Finding the element also puts the cursor on it, which the two inserts below rely on.
    ASSERT_TRUE(list.Find(Value(2)));
    list.InsertBeforeCursor(Value(1));
    list.InsertAfterCursor(Value(3));
    EXPECT_EQ(list.Current(), Value(2)) << "inserting leaves the cursor where it was";
    EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_FALSE(list.Find(Value(7)));
}

TEST(LinkedList, TakingAtTheCursorKeepsAWalkWhole)
{
    struct Case {
        const char* name;
        int taken;
        std::vector<int> rest;
    } cases[] = {
        {"head", 0, {1, 2, 3}},
        {"middle", 2, {0, 1, 3}},
        {"tail", 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedList list;
        for (int i = 0; i < 4; ++i)
            list.PushBack(Value(i));
        // Walk the list, taking one element on the way: the walk goes on with
        // the element after it.
        std::vector<int> visited;
        // Next is called after the element under the cursor may have gone, so the list has to
        // remember where the walk goes on, also when the head or the tail was taken.
        for (void* data = list.First(); data; data = list.Next()) {
            visited.push_back(IndexOf(data));
            if (IndexOf(data) == c.taken) {
                EXPECT_EQ(list.TakeAtCursor(), Value(c.taken));
            }
        }
        EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(Walk(list), c.rest);
        EXPECT_EQ(list.Count(), 3);
    }
}

TEST(LinkedList, TakesFromTheFrontUntilEmpty)
{
    LinkedList list;
    EXPECT_EQ(list.TakeFront(), nullptr);
    EXPECT_EQ(list.TakeAtCursor(), nullptr);
    list.PushBack(Value(0));
    list.PushBack(Value(1));
    EXPECT_EQ(list.TakeFront(), Value(0));
    EXPECT_EQ(list.TakeFront(), Value(1));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.First(), nullptr);
    // The emptied list must hold no stale links to its former nodes, or this walk would go wrong.
    list.PushFront(Value(5));
    EXPECT_EQ(Walk(list), (std::vector<int>{5}));
}

TEST(LinkedList, SortedInsertFollowsTheComparatorsAnswers)
{
    LinkedList list;
    for (int i : {3, 1, 4, 0, 2})
        ASSERT_TRUE(list.InsertSorted(Value(i), Ascending()));
    EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2, 3, 4}));

    // After the first element that answers 2; refused at the first 3.
    auto afterTwo = [](const void*, const void* element) { return IndexOf(element) == 2 ? kInsertAfter : 0; };
    // Gives 0, 1, 2, 6, 3, 4.
    EXPECT_TRUE(list.InsertSorted(Value(6), afterTwo));
    auto refuse = [](const void*, const void* element) { return IndexOf(element) == 1 ? kInsertRefuse : 0; };
    EXPECT_FALSE(list.InsertSorted(Value(7), refuse));
    // An answer that stops the search at no element puts the new one at the back, so 5 lands
    // behind 4.
    auto neverStops = [](const void*, const void*) { return 9; };
    EXPECT_TRUE(list.InsertSorted(Value(5), neverStops));
    EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2, 6, 3, 4, 5}));
}

TEST(LinkedList, TextNodesOwnTheirCopiesUntilTaken)
{
    char original[] = "Standard Styles";
    LinkedList list;
    ASSERT_TRUE(list.PushBackText(original));
    ASSERT_TRUE(list.PushBackText("Textures"));
    // The stored text must not follow this change, which shows that the list made a copy.
    original[0] = 'X';
    EXPECT_STREQ(static_cast<const char*>(list.First()), "Standard Styles");
    // Taking the text passes ownership to the caller, who must release it with FreeText.
    void* taken = list.TakeFront();
    EXPECT_STREQ(static_cast<const char*>(taken), "Standard Styles");
    LinkedList::FreeText(taken);
    // The remaining text is freed with the list (the leak checker would see).
}
