// Holds a movable memory block locked for the lifetime of the object and
// unlocks it on every path out (DIBs are locked only around each access).
// Borrows the block: it frees it only when told to (UnlockAndFree).
#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>

class LockedBlock {
public:
    explicit LockedBlock(platform::MemoryBlock block)
        : mBlock(block),
          mData(static_cast<std::uint8_t*>(platform::LockBlock(block))),
          mSize(mData ? platform::BlockSize(block) : 0)
    {
    }
    ~LockedBlock()
    {
        if (mData)
            platform::UnlockBlock(mBlock);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    // Unlocks and frees the block (for a block this code has just made and
    // must give up); the object holds nothing afterwards.
    void UnlockAndFree()
    {
        if (mData)
            platform::UnlockBlock(mBlock);
        platform::FreeBlock(mBlock);
        mBlock = nullptr;
        mData = nullptr;
        mSize = 0;
    }

    // Null when the block is null or cannot be locked.
    std::uint8_t* Data() const { return mData; }
    // The bytes the system reports for the block (0 when not locked).
    std::size_t Size() const { return mSize; }

private:
    platform::MemoryBlock mBlock;
    std::uint8_t* mData;
    std::size_t mSize;
};
