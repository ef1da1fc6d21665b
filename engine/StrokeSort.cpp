#include "engine/StrokeSort.h"
#include "engine/HostCallbacks.h"
#include "engine/WorkerPool.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// Partitions of fewer entries are left to the insertion sort.
constexpr std::int32_t kPartitionThreshold = 4;
// Partitions of at least this many entries take a median of three.
constexpr std::int32_t kMedianThreshold = 6;
// Lists shorter than this are sorted on one thread; shared out, parts
// shorter than this are partitioned to the end by the worker that takes
// them, and longer ones split once and handed back.
constexpr std::int32_t kSharedPartSize = 8192;

// The parts [low, high) of the list left to partition.
struct Part {
    std::int32_t low;
    std::int32_t high;
};

class EntrySorter {
public:
    EntrySorter(StrokeEntry* entries, StrokeKey key) : mEntries(entries), mKey(key) {}

    // kNoError, or kOutOfMemory when a worker failed (the entries are then
    // in no order).
    Result Sort(std::int32_t count, WorkerPool* workers, ParallelStep step);
    void Partition(std::int32_t low, std::int32_t high);
    // One partition step of [low, high): the pivot's final place.
    std::int32_t Split(std::int32_t low, std::int32_t high);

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

    void MedianToMiddle(std::int32_t low, std::int32_t high, std::int32_t middle);
    std::int32_t PartitionAround(std::int32_t low, std::int32_t high, std::int32_t middle);
    void InsertionSort(std::int32_t count);

    StrokeEntry* mEntries;
    StrokeKey mKey;
};

// The partition steps of the sort shared out among workers. A part's steps
// touch only its own entries, and each part of at least the threshold is
// split or partitioned exactly as the one-thread recursion would, so the
// entries end where they would on one thread.
//
// A worker that fails (its memory runs out handing parts back) abandons the
// sort: every worker waiting for a part is let go, and the others stop
// after the part they hold, so that the pool's Run returns.
class SharedPartitions {
public:
    SharedPartitions(EntrySorter& sorter, std::int32_t count, const WorkerPool& workers)
        : mSorter(sorter), mWorkers(workers), mParts{{0, count}}
    {
    }

    void Work()
    {
        try {
            Part part{};
            while (Take(part)) {
                if (part.high - part.low < kSharedPartSize) {
                    mSorter.Partition(part.low, part.high);
                    Done({}, {});
                    continue;
                }
                const std::int32_t middle = mSorter.Split(part.low, part.high);
                Done({part.low, middle}, {middle + 1, part.high});
            }
        } catch (...) {
            Abandon();
            throw;
        }
    }

private:
    // The next part, waiting while other workers may still hand some back;
    // false once every part is done or the sort is abandoned.
    bool Take(Part& part)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mAbandoned || !mParts.empty() || mBusy == 0; });
        if (mAbandoned || mParts.empty())
            return false;
        part = mParts.back();
        mParts.pop_back();
        ++mBusy;
        return true;
    }

    // A part is done, handing back the parts it split into that need more.
    void Done(Part lower, Part upper)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            for (const Part& part : {lower, upper})
                if (part.high - part.low >= kPartitionThreshold) {
                    mWorkers.AllocationPoint();
                    mParts.push_back(part);
                }
            --mBusy;
        }
        mChanged.notify_all();
    }

    void Abandon()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mAbandoned = true;
        }
        mChanged.notify_all();
    }

    EntrySorter& mSorter;
    const WorkerPool& mWorkers;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<Part> mParts;
    std::int32_t mBusy = 0;
    bool mAbandoned = false;
};

Result EntrySorter::Sort(std::int32_t count, WorkerPool* workers, ParallelStep step)
{
    if (count < 2)
        return Result::kNoError;
    std::int32_t sentinelSpan = count;
    if (count >= kPartitionThreshold) {
        if (workers && workers->Size() > 1 && count >= kSharedPartSize) {
            try {
                SharedPartitions shared(*this, count, *workers);
                if (workers->Run(step, [&](std::int32_t) { shared.Work(); }, kCancelPollInterval, [] {})
                    == TaskOutcome::Failed)
                    return Result::kOutOfMemory;
            } catch (const std::bad_alloc&) {
                return Result::kOutOfMemory;
            }
        } else {
            Partition(0, count);
        }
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
    return Result::kNoError;
}

std::int32_t EntrySorter::Split(std::int32_t low, std::int32_t high)
{
    const std::int32_t size = high - low;
    const std::int32_t middle = low + size / 2;
    if (size >= kMedianThreshold)
        MedianToMiddle(low, high, middle);
    return PartitionAround(low, high, middle);
}

// Sorts [low, high) down to parts under the partition threshold.
void EntrySorter::Partition(std::int32_t low, std::int32_t high)
{
    std::int32_t size = high - low;
    do {
        const std::int32_t middle = Split(low, high);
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

Result SortStrokeEntries(StrokeEntry* entries, std::int32_t count, StrokeKey key, WorkerPool* workers)
{
    if (!entries)
        return Result::kNoError;
    const ParallelStep step = key == StrokeKey::Row ? ParallelStep::SortByRow : ParallelStep::SortByTop;
    return EntrySorter(entries, key).Sort(count, workers, step);
}

Result SortStrokesByRow(StrokeList& strokes, WorkerPool* workers)
{
    return SortStrokeEntries(strokes.entries, strokes.count, StrokeKey::Row, workers);
}

Result SortStrokesByTop(StrokeList& strokes, WorkerPool* workers)
{
    const Result sorted = SortStrokeEntries(strokes.entries, strokes.count, StrokeKey::Top, workers);
    strokes.current = 0;
    strokes.activeHead = nullptr;
    return sorted;
}
