#include "engine/StrokeSort.h"
#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// A transcription of the 4.3BSD quicksort as it works on bytes: records of
// `size` bytes, swapped and shifted byte by byte.
struct ReferenceSort {
    // Has to equal sizeof(StrokeEntry), because Compare copies that many bytes whatever the value
    // here.
    std::size_t size;
    StrokeKey key;

    int Compare(const char* a, const char* b) const
    {
        StrokeEntry first, second;
        std::memcpy(&first, a, sizeof first);
        std::memcpy(&second, b, sizeof second);
        const std::int16_t ka = key == StrokeKey::Row ? first.y : first.top;
        const std::int16_t kb = key == StrokeKey::Row ? second.y : second.top;
        return ka > kb ? 1 : (ka < kb ? -1 : 0);
    }

    void SwapBytes(char* a, char* b) const
    {
        for (std::size_t n = 0; n < size; ++n) {
            const char c = a[n];
            a[n] = b[n];
            b[n] = c;
        }
    }

    void Quick(char* base, char* max) const
    {
        // Both limits are in bytes, as `lo` is: parts of fewer than 4 records are left to the
        // insertion pass in Sort, and a median of three is taken from 6 records up.
        const std::ptrdiff_t thresh = static_cast<std::ptrdiff_t>(size) * 4;
        const std::ptrdiff_t mthresh = static_cast<std::ptrdiff_t>(size) * 6;
        std::ptrdiff_t lo = max - base;
        do {
            char* i = base + size * ((lo / size) >> 1);
            char* mid = i;
            char* j;
            char* jj;
            char* tmp;
            if (lo >= mthresh) {
                // Finds the median of first, middle and last. With keys 9, 5, 7, `j` starts at the
                // 9, which is above the last, so it turns to the 5; that is below the last, so the
                // 7 is swapped into the middle.
                j = Compare(jj = base, i) > 0 ? jj : i;
                if (Compare(j, tmp = max - size) > 0) {
                    j = j == jj ? i : jj;
                    if (Compare(j, tmp) < 0)
                        j = tmp;
                }
                if (j != i)
                    SwapBytes(i, j);
            }
            // Partitions around `mid`, a position that moves along with the pivot record. Both
            // scans pass over keys equal to the pivot, so ties stay on their side.
            for (i = base, j = max - size;;) {
                while (i < mid && Compare(i, mid) <= 0)
                    i += size;
                bool swap = false;
                while (j > mid) {
                    if (Compare(mid, j) <= 0) {
                        j -= size;
                        continue;
                    }
                    tmp = i + size;
                    // The left side has no record to trade, so the pivot itself changes places
                    // with `j`, and `i` goes on just past the pivot's old place.
                    if (i == mid) {
                        mid = jj = j;
                    } else {
                        jj = j;
                        j -= size;
                    }
                    swap = true;
                    break;
                }
                if (!swap) {
                    if (i == mid)
                        break;
                    // The right side has run out while `i` still holds a larger key, so the pivot
                    // swaps with that record and `j` resumes below the pivot's old place.
                    jj = mid;
                    tmp = mid = i;
                    j -= size;
                }
                SwapBytes(i, jj);
                i = tmp;
            }
            j = mid;
            i = mid + size;
            std::ptrdiff_t hi;
            // Recursing into the smaller part and looping on the larger keeps the depth within
            // log2 of the record count.
            if ((lo = j - base) <= (hi = max - i)) {
                if (lo >= thresh)
                    Quick(base, j);
                base = i;
                lo = hi;
            } else {
                if (hi >= thresh)
                    Quick(i, max);
                max = j;
            }
        } while (lo >= thresh);
    }

    void Sort(char* base, std::size_t n) const
    {
        if (n <= 1)
            return;
        char* max = base + n * size;
        char* hi;
        if (n >= 4) {
            Quick(base, max);
            // After Quick the leftmost unsorted part has fewer than 4 records, so the smallest key
            // is among the first four.
            hi = base + size * 4;
        } else {
            hi = max;
        }
        char* j = base;
        for (char* lo = base; (lo += size) < hi;)
            if (Compare(j, lo) > 0)
                j = lo;
        // The smallest record at the front stops the backward scan below, which has no bounds
        // check. This swap can reverse ties: keys 5, 5, 2 tagged 0, 1, 2 come out tagged 2, 1, 0.
        if (j != base)
            SwapBytes(base, j);
        for (char* min = base; (hi = min += size) < max;) {
            while (Compare(hi -= size, min) > 0) {
            }
            if ((hi += size) != min) {
                // Rotates the record down to `hi` one byte column at a time, which needs no
                // record-sized buffer.
                for (char* lo = min + size; --lo >= min;) {
                    const char c = *lo;
                    char* i;
                    char* k;
                    for (i = k = lo; (k -= size) >= hi; i = k)
                        *i = *k;
                    *i = c;
                }
            }
        }
    }
};

// Entries with random keys from a small range (many duplicates), tagged by
// their original place in `x`.
std::vector<StrokeEntry> RandomEntries(std::mt19937& random, int count, int keyRange)
{
    std::vector<StrokeEntry> entries(static_cast<std::size_t>(count));
    // A range of 7 gives keys -3 to 3, and 65536 gives the whole int16_t range.
    std::uniform_int_distribution<int> keys(-keyRange / 2, keyRange - keyRange / 2 - 1);
    for (int i = 0; i < count; ++i) {
        entries[i] = StrokeEntry{};
        // Past 32767 the tag wraps to negative, yet tags stay distinct up to 65536 entries.
        entries[i].x = static_cast<std::int16_t>(i);
        entries[i].y = static_cast<std::int16_t>(keys(random));
        entries[i].top = static_cast<std::int16_t>(keys(random));
    }
    return entries;
}

std::vector<int> Order(const std::vector<StrokeEntry>& entries)
{
    std::vector<int> order;
    for (const StrokeEntry& entry : entries)
        order.push_back(entry.x);
    return order;
}

}  // namespace

TEST(SortStrokeEntries, MatchesTheReferenceOrderOfEqualKeys)
{
    std::mt19937 random(20240601);
    const ReferenceSort rowReference{sizeof(StrokeEntry), StrokeKey::Row};
    const ReferenceSort topReference{sizeof(StrokeEntry), StrokeKey::Top};
    for (int trial = 0; trial < 4000; ++trial) {
        // Trial 45, for example, sorts 5 entries by row with keys from -2 to 1. Counts below 4
        // skip Quick, and 4 and 5 use it without the median.
        const int count = trial % 40;
        const int keyRange = 1 + trial % 7;
        const StrokeKey key = trial % 2 ? StrokeKey::Row : StrokeKey::Top;
        std::vector<StrokeEntry> fast = RandomEntries(random, count, keyRange);
        std::vector<StrokeEntry> reference = fast;
        SortStrokeEntries(fast.data(), count, key);
        (key == StrokeKey::Row ? rowReference : topReference)
            .Sort(reinterpret_cast<char*>(reference.data()), reference.size());
        ASSERT_EQ(Order(fast), Order(reference)) << "trial " << trial << ": " << count << " entries, keys in a range of "
                                                 << keyRange;
        for (int i = 1; i < count; ++i)
            ASSERT_LE(key == StrokeKey::Row ? fast[i - 1].y : fast[i - 1].top,
                      key == StrokeKey::Row ? fast[i].y : fast[i].top);
    }
}

TEST(SortStrokeEntries, MatchesTheReferenceOnLargeLists)
{
    std::mt19937 random(7);
    const ReferenceSort reference{sizeof(StrokeEntry), StrokeKey::Row};
    for (int keyRange : {2, 50, 65536}) {
        SCOPED_TRACE(keyRange);
        std::vector<StrokeEntry> fast = RandomEntries(random, 5000, keyRange);
        std::vector<StrokeEntry> slow = fast;
        SortStrokeEntries(fast.data(), static_cast<std::int32_t>(fast.size()), StrokeKey::Row);
        reference.Sort(reinterpret_cast<char*>(slow.data()), slow.size());
        EXPECT_EQ(Order(fast), Order(slow));
    }
}

TEST(SortStrokeEntries, SharedOutAmongWorkersGivesTheOneThreadOrder)
{
    // Long enough for parts split and handed back; a key range of 50 makes
    // many equal keys, whose order shows any step taken differently.
    std::mt19937 random(11);
    for (int keyRange : {50, 65536}) {
        const std::vector<StrokeEntry> list = RandomEntries(random, 60000, keyRange);
        std::vector<StrokeEntry> alone = list;
        SortStrokeEntries(alone.data(), static_cast<std::int32_t>(alone.size()), StrokeKey::Top);
        for (std::int32_t threads : {2, 3, 7, 16}) {
            SCOPED_TRACE(std::to_string(keyRange) + " keys, " + std::to_string(threads) + " threads");
            std::unique_ptr<WorkerPool> workers = WorkerPool::Start(threads);
            std::vector<StrokeEntry> shared = list;
            SortStrokeEntries(shared.data(), static_cast<std::int32_t>(shared.size()), StrokeKey::Top, workers.get());
            EXPECT_EQ(Order(shared), Order(alone));
        }
    }
}

TEST(SortStrokesByTop, RewindsTheListAndEmptiesTheActiveList)
{
    std::mt19937 random(3);
    std::vector<StrokeEntry> entries = RandomEntries(random, 30, 5);
    StrokeList list;
    list.entries = entries.data();
    list.capacity = list.count = 30;
    list.current = 17;
    list.activeHead = &entries[3];
    SortStrokesByTop(list);
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.activeHead, nullptr);
    for (int i = 1; i < 30; ++i)
        EXPECT_LE(entries[i - 1].top, entries[i].top);

    list.current = 5;
    SortStrokesByRow(list);
    EXPECT_EQ(list.current, 5) << "the row order leaves the cursor alone";
    for (int i = 1; i < 30; ++i)
        EXPECT_LE(entries[i - 1].y, entries[i].y);
}
