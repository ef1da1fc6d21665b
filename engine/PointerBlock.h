// An owned array in the module's pointer memory (NewPtr), for the engine's
// large working arrays: an allocation that cannot be had is an answer
// (false), which the caller turns into the out-of-memory result, and the
// tests' allocation budget reaches it as it reaches every other block.
#pragma once

#include "host/memory/Handles.h"

#include <cstdint>
#include <type_traits>
#include <utility>

template <class T>
class PointerBlock {
    static_assert(std::is_trivially_copyable<T>::value, "the block holds plain records");

public:
    PointerBlock() = default;
    ~PointerBlock() { Release(); }
    PointerBlock(PointerBlock&& other) noexcept : mData(other.mData), mCount(other.mCount)
    {
        other.mData = nullptr;
        other.mCount = 0;
    }
    PointerBlock& operator=(PointerBlock&& other) noexcept
    {
        if (this != &other) {
            Release();
            std::swap(mData, other.mData);
            std::swap(mCount, other.mCount);
        }
        return *this;
    }
    PointerBlock(const PointerBlock&) = delete;
    PointerBlock& operator=(const PointerBlock&) = delete;

    // Replaces the contents by `count` zero-filled elements (pointer memory
    // comes zero-filled; pages never written stay untouched); false (and an
    // empty block) when the memory cannot be had or would exceed one block.
    bool Allocate(std::int64_t count)
    {
        Release();
        if (count < 1)
            return true;
        constexpr std::int64_t kMostBytes = INT32_MAX;
        if (count > kMostBytes / static_cast<std::int64_t>(sizeof(T)))
            return false;
        mData = reinterpret_cast<T*>(NewPtr(static_cast<std::int32_t>(count * static_cast<std::int64_t>(sizeof(T)))));
        if (!mData)
            return false;
        mCount = count;
        return true;
    }

    void Release()
    {
        DisposePtr(mData);
        mData = nullptr;
        mCount = 0;
    }

    T* Data() { return mData; }
    const T* Data() const { return mData; }
    std::int64_t Count() const { return mCount; }
    T& operator[](std::int64_t index) { return mData[index]; }
    const T& operator[](std::int64_t index) const { return mData[index]; }

private:
    T* mData = nullptr;
    std::int64_t mCount = 0;
};
