// A growable array of pointer-sized values: window, control, submenu and
// picture lists, the dispatcher's buckets and the listener groups.
//
// Indices are 16-bit; kPointerArrayEnd (0xFFFF) means "append" on insertion
// and "absent" from IndexOf, so the array holds at most 0xFFFF elements. The
// storage grows four elements at a time. The array never frees what its
// elements point to: owners of the pointed-to objects destroy them.
#pragma once

#include <cstdint>
#include <vector>

constexpr std::uint16_t kPointerArrayEnd = 0xFFFF;

class PointerArray {
public:
    static constexpr std::uint16_t kGrowthStep = 4;
    static constexpr std::uint16_t kMaxCount = 0xFFFF;

    PointerArray() = default;

    // Inserts `value` before the element at `index`; an index at or past the
    // count (kPointerArrayEnd in particular) appends. False when the array is
    // full or memory runs out; the array is then unchanged.
    bool Insert(void* value, std::uint16_t index = kPointerArrayEnd);
    bool Append(void* value) { return Insert(value, kPointerArrayEnd); }

    // Removes the element at `index`; later elements move down one place and
    // the iterator starts again from the front. An index past the count
    // removes nothing. Returns the removed value, or null.
    void* RemoveAt(std::uint16_t index);
    // Removes the first element equal to `value`; false when there is none.
    bool Remove(const void* value);
    void RemoveAll();

    std::uint16_t Count() const { return static_cast<std::uint16_t>(mValues.size()); }
    // The element at `index`, null beyond the count.
    void* At(std::uint16_t index) const;
    // The index of the first element equal to `value`, kPointerArrayEnd when
    // it is absent.
    std::uint16_t IndexOf(const void* value) const;

    // The built-in iterator: Next returns the element at the current index and
    // moves on, null past the last element. Rewind starts again from index 0.
    void Rewind() { mCurrent = 0; }
    void* Next();

    // Typed access for lists that hold one kind of object.
    template <class T>
    T* AtAs(std::uint16_t index) const { return static_cast<T*>(At(index)); }

private:
    std::vector<void*> mValues;
    std::uint16_t mCurrent = 0;
};
