// A fuzz input read front to back as little-endian fields. Reads past the end
// give zeros, so every input, however short, describes a complete case, and
// the seed files can be written field by field (fuzz/corpus/make-seeds.py).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

    std::size_t Remaining() const { return mPosition < mSize ? mSize - mPosition : 0; }

    std::uint8_t U8() { return mPosition < mSize ? mData[mPosition++] : 0; }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }

    std::uint16_t U16()
    {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | U8() << 8);
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }

    std::uint32_t U32()
    {
        const std::uint32_t low = U16();
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // Up to `bytes` bytes into `out`, the rest of `out` zero-filled; returns
    // how many came from the input.
    std::size_t Bytes(void* out, std::size_t bytes)
    {
        if (bytes == 0)
            return 0;
        const std::size_t taken = bytes < Remaining() ? bytes : Remaining();
        std::memset(out, 0, bytes);
        if (taken)
            std::memcpy(out, mData + mPosition, taken);
        mPosition += taken;
        return taken;
    }

    // A text of U8() bytes (at most `limit`).
    std::string Text(std::size_t limit)
    {
        std::size_t length = U8();
        if (length > limit)
            length = limit;
        std::string text(length, '\0');
        Bytes(&text[0], length);
        return text;
    }

    // Everything not read yet.
    const std::uint8_t* Rest() const { return mData + (mPosition < mSize ? mPosition : mSize); }

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::size_t mPosition = 0;
};
