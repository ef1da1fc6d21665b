/*
 * Stores pointers in a vector behind 16-bit indices and carries one iteration position inside the
 * array. Next and Rewind share that position, so two interleaved walks disturb each other; walks
 * by index through At do not. Insert leaves the position as it is, while a removal sets it to 0.
 */
#include "ui/containers/PointerArray.h"

#include <algorithm>
#include <new>

bool PointerArray::Insert(void* value, std::uint16_t index)
{
    if (mValues.size() >= kMaxCount)
        return false;
    // Growing here, inside the try, means the insert below finds room and need not allocate: with
    // 4 of 4 places used, the capacity becomes at least 8.
    if (mValues.size() == mValues.capacity()) {
        try {
            mValues.reserve(mValues.capacity() + kGrowthStep);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    const std::size_t at = std::min<std::size_t>(index, mValues.size());
    mValues.insert(mValues.begin() + static_cast<std::ptrdiff_t>(at), value);
    return true;
}

void* PointerArray::RemoveAt(std::uint16_t index)
{
    if (index >= mValues.size())
        return nullptr;
    void* removed = mValues[index];
    mValues.erase(mValues.begin() + index);
    mCurrent = 0;
    return removed;
}

bool PointerArray::Remove(const void* value)
{
    const std::uint16_t index = IndexOf(value);
    if (index == kPointerArrayEnd)
        return false;
    RemoveAt(index);
    return true;
}

void PointerArray::RemoveAll()
{
    mValues.clear();
    mCurrent = 0;
}

void* PointerArray::At(std::uint16_t index) const
{
    return index < mValues.size() ? mValues[index] : nullptr;
}

std::uint16_t PointerArray::IndexOf(const void* value) const
{
    auto found = std::find(mValues.begin(), mValues.end(), value);
    if (found == mValues.end())
        return kPointerArrayEnd;
    return static_cast<std::uint16_t>(found - mValues.begin());
}

void* PointerArray::Next()
{
    if (mCurrent >= mValues.size())
        return nullptr;
    return mValues[mCurrent++];
}
