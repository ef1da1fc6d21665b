// The checksum the tests compare bytes by: FNV-1a, in 32 and in 64 bits.
// Bytes are folded in as they lie in memory, so a value folds in the same
// bytes in every build here (all little-endian); a mismatch between builds
// therefore means they computed different values. Header-only, so that the
// Windows protocol programs, which link none of the plug-in's code, can use
// it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace checksum {

template <typename Word, Word kOffsetBasis, Word kPrime>
class Fnv1a {
public:
    void Add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i)
            mValue = (mValue ^ bytes[i]) * kPrime;
    }

    void AddBytes(const std::vector<std::uint8_t>& bytes) { Add(bytes.data(), bytes.size()); }

    // The value's own bytes (a float folds in 4, a double 8).
    template <typename T>
    void Add(T value)
    {
        static_assert(std::is_arithmetic_v<T>, "fold in numbers; other things as bytes");
        Add(&value, sizeof value);
    }

    // The bits of the double, whatever type the value was computed in.
    void AddDouble(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }

    Word Value() const { return mValue; }

private:
    Word mValue = kOffsetBasis;
};

using Fnv32 = Fnv1a<std::uint32_t, 2166136261u, 16777619u>;
using Fnv64 = Fnv1a<std::uint64_t, 0xCBF29CE484222325ull, 0x100000001B3ull>;

}  // namespace checksum
