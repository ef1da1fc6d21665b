#include "engine/StrokeSort.h"
#include "engine/EngineState.h"

#include <utility>

namespace {

// Partitions of fewer entries are left to the insertion sort.
constexpr std::int32_t kPartitionThreshold = 4;
// Partitions of at least this many entries take a median of three.
constexpr std::int32_t kMedianThreshold = 6;

class EntrySorter {
public:
    EntrySorter(StrokeEntry* entries, StrokeKey key) : mEntries(entries), mKey(key) {}

    void Sort(std::int32_t count);

private:
    std::int16_t KeyOf(std::int32_t index) const
    {
        return mKey == StrokeKey::Row ? mEntries[index].y : mEntries[index].top;
    }
    // 1, -1 or 0 as entry a's key is greater than, smaller than or equal to b's.
    int Compare(std::int32_t a, std::int32_t b) const
    {
        const std::int16_t keyA = KeyOf(a);
        const std::int16_t keyB = KeyOf(b);
        return keyA > keyB ? 1 : (keyA < keyB ? -1 : 0);
    }
    void Exchange(std::int32_t a, std::int32_t b) { std::swap(mEntries[a], mEntries[b]); }

    void Partition(std::int32_t low, std::int32_t high);
    void MedianToMiddle(std::int32_t low, std::int32_t high, std::int32_t middle);
    std::int32_t PartitionAround(std::int32_t low, std::int32_t high, std::int32_t middle);
    void InsertionSort(std::int32_t count);

    StrokeEntry* mEntries;
    StrokeKey mKey;
};

void EntrySorter::Sort(std::int32_t count)
{
    if (count < 2)
        return;
    std::int32_t sentinelSpan = count;
    if (count >= kPartitionThreshold) {
        Partition(0, count);
        sentinelSpan = kPartitionThreshold;
    }
    // The smallest entry lies among the first four: bring it to the front as
    // the insertion sort's sentinel (the earliest of equal minima).
    std::int32_t smallest = 0;
    for (std::int32_t index = 1; index < sentinelSpan; ++index)
        if (Compare(smallest, index) > 0)
            smallest = index;
    if (smallest != 0)
        Exchange(smallest, 0);
    InsertionSort(count);
}

// Sorts [low, high) down to parts under the partition threshold.
void EntrySorter::Partition(std::int32_t low, std::int32_t high)
{
    std::int32_t size = high - low;
    do {
        std::int32_t middle = low + size / 2;
        if (size >= kMedianThreshold)
            MedianToMiddle(low, high, middle);
        middle = PartitionAround(low, high, middle);
        const std::int32_t lowerSize = middle - low;
        const std::int32_t upperSize = high - (middle + 1);
        if (lowerSize <= upperSize) {
            if (lowerSize >= kPartitionThreshold)
                Partition(low, middle);
            low = middle + 1;
            size = upperSize;
        } else {
            if (upperSize >= kPartitionThreshold)
                Partition(middle + 1, high);
            high = middle;
            size = lowerSize;
        }
    } while (size >= kPartitionThreshold);
}

// Puts the median of the first, middle and last entries in the middle,
// preferring the middle and then the first on ties.
void EntrySorter::MedianToMiddle(std::int32_t low, std::int32_t high, std::int32_t middle)
{
    const std::int32_t last = high - 1;
    std::int32_t chosen = Compare(low, middle) > 0 ? low : middle;
    if (Compare(chosen, last) > 0) {
        chosen = chosen == low ? middle : low;
        if (Compare(chosen, last) < 0)
            chosen = last;
    }
    if (chosen != middle)
        Exchange(chosen, middle);
}

// Moves smaller keys before the pivot at `middle` and larger after it; the
// pivot travels with the exchanges. Returns its final place.
std::int32_t EntrySorter::PartitionAround(std::int32_t low, std::int32_t high, std::int32_t middle)
{
    std::int32_t i = low;
    std::int32_t k = high - 1;
    for (;;) {
        while (i < middle && Compare(i, middle) <= 0)
            ++i;
        bool exchanged = false;
        while (k > middle) {
            if (Compare(middle, k) <= 0) {
                --k;
                continue;
            }
            if (i == middle) {
                // The pivot moves to k's place; i goes on after its old place.
                Exchange(i, k);
                middle = k;
            } else {
                Exchange(i, k);
                --k;
            }
            ++i;
            exchanged = true;
            break;
        }
        if (exchanged)
            continue;
        if (i == middle)
            return middle;
        // The pivot moves to i's place, and i stays there.
        Exchange(i, middle);
        middle = i;
        --k;
    }
}

// Each entry moves back to just after the last earlier entry that does not
// compare greater; the sentinel at the front stops every walk.
void EntrySorter::InsertionSort(std::int32_t count)
{
    for (std::int32_t entry = 1; entry < count; ++entry) {
        std::int32_t after = entry - 1;
        while (after >= 0 && Compare(after, entry) > 0)
            --after;
        const std::int32_t place = after + 1;
        if (place == entry)
            continue;
        const StrokeEntry moving = mEntries[entry];
        for (std::int32_t index = entry; index > place; --index)
            mEntries[index] = mEntries[index - 1];
        mEntries[place] = moving;
    }
}

}  // namespace

void SortStrokeEntries(StrokeEntry* entries, std::int32_t count, StrokeKey key)
{
    if (!entries)
        return;
    EntrySorter(entries, key).Sort(count);
}

void SortStrokesByRow()
{
    SortStrokeEntries(gStrokes.entries, gStrokes.count, StrokeKey::Row);
}

void SortStrokesByTop()
{
    SortStrokeEntries(gStrokes.entries, gStrokes.count, StrokeKey::Top);
    gStrokes.current = 0;
    gStrokes.activeHead = nullptr;
}
