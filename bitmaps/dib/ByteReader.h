// A bounded reader over bytes that came from outside (a file, a resource).
// Every read is checked against the end; a read that does not fit fails and
// moves nothing, so a parser never looks past its buffer. Values are
// little-endian, as in BMP files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

    std::uint64_t Position() const { return mPosition; }
    std::size_t Size() const { return mSize; }
    std::size_t Remaining() const { return mPosition < mSize ? static_cast<std::size_t>(mSize - mPosition) : 0; }
    // Like a file: a position beyond the end may be set; reads there fail.
    void Seek(std::uint64_t position) { mPosition = position; }

    bool Read(void* out, std::size_t bytes)
    {
        if (bytes > Remaining())
            return false;
        if (bytes > 0)
            std::memcpy(out, mData + static_cast<std::size_t>(mPosition), bytes);
        mPosition += bytes;
        return true;
    }

    bool ReadUint16(std::uint16_t& value)
    {
        std::uint8_t bytes[2];
        if (!Read(bytes, sizeof bytes))
            return false;
        value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
        return true;
    }

    bool ReadUint32(std::uint32_t& value)
    {
        std::uint8_t bytes[4];
        if (!Read(bytes, sizeof bytes))
            return false;
        value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
        return true;
    }

    bool ReadInt32(std::int32_t& value)
    {
        std::uint32_t raw = 0;
        if (!ReadUint32(raw))
            return false;
        std::memcpy(&value, &raw, sizeof value);
        return true;
    }

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::uint64_t mPosition = 0;
};
