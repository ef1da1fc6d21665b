// The bytes of the property list and the parameter-block description that
// hosts read, written out by hand so that the generator is checked against
// an independent statement of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Appends the low byte first by shifting, so the result doesn't depend on the machine's byte
// order: 0x0102 becomes 02 01.
inline void PutWord(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

// The low word goes first, so all four bytes come out lowest first: 0x00040000 becomes 00 00 04
// 00.
inline void PutLong(std::vector<unsigned char>& out, std::uint32_t value)
{
    PutWord(out, static_cast<std::uint16_t>(value));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// Adds neither length nor terminator; callers write any length byte or padding themselves.
inline void PutText(std::vector<unsigned char>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// Signatures and keys are four-character codes stored backwards ("dnik" for "kind"), so the caller
// must pass its key already reversed.
inline std::vector<unsigned char> ExpectedPropertyList(const std::string& entryKeyReversed)
{
    std::vector<unsigned char> out;
    PutWord(out, 1);
    PutLong(out, 0);
    // The number of property() calls below; it must change with them.
    PutLong(out, 7);
    // Writes only the header; exactly `length` bytes of data must be appended after it.
    auto property = [&](const char* key, std::uint32_t length) {
        PutText(out, "MIB8");
        PutText(out, key);
        PutLong(out, 0);
        PutLong(out, length);
    };
    property("dnik", 4);
    PutText(out, "MFB8");
    property("eman", 16);
    // Length byte of the text: 1 + 15 fills the 16 declared.
    out.push_back(15);
    PutText(out, "Corvelle 2.0...");
    property("gtac", 12);
    out.push_back(9);
    PutText(out, " Corvelle");
    // 1 + 9 bytes so far; two zeros pad to the declared 12.
    out.push_back(0);
    out.push_back(0);
    property("srev", 4);
    PutLong(out, 0x00040000);
    property(entryKeyReversed.c_str(), 12);
    PutText(out, "ENTRYPOINT");
    out.push_back(0);
    out.push_back(0);
    property("edom", 4);
    out.insert(out.end(), {0x10, 0x00, 0x00, 0x00});
    property("icif", 28);
    for (int i = 0; i < 7; ++i)
        out.insert(out.end(), {8, 1, 0, 0});
    return out;
}

inline std::vector<unsigned char> ExpectedDescription()
{
    std::vector<unsigned char> out;
    PutWord(out, 0);
    // Only kind 0 states its size; the other kinds pass 0, their width showing in the offsets,
    // which run without gaps from 0 to 863.
    auto entries = [&](int count, std::uint16_t kind, std::uint16_t bytes) {
        for (int i = 0; i < count; ++i) {
            PutWord(out, kind);
            PutWord(out, bytes);
        }
    };
    entries(3, 0, 4);   // 0-11
    entries(1, 6, 0);   // 12-15 stroke count
    entries(4, 0, 2);   // 16-23
    entries(3, 3, 0);   // 24-35
    entries(2, 2, 0);   // 36-39
    entries(2, 3, 0);   // 40-47
    entries(3, 5, 0);   // 48-53
    entries(1, 0, 2);   // 54-55
    entries(3, 5, 0);   // 56-61
    entries(1, 0, 2);   // 62-63
    entries(3, 3, 0);   // 64-75
    entries(2, 0, 2);   // 76-79
    entries(3, 3, 0);   // 80-91
    entries(2, 2, 0);   // 92-95
    entries(2, 0, 2);   // 96-99
    entries(3, 3, 0);   // 100-111
    entries(2, 2, 0);   // 112-115
    entries(1, 0, 64);  // 116-179
    entries(2, 0, 2);   // 180-183
    entries(2, 0, 64);  // 184-311
    entries(2, 0, 2);   // 312-315
    entries(4, 0, 4);   // 316-331
    entries(1, 0, 2);   // 332-333
    entries(1, 0, 512); // 334-845
    entries(1, 0, 16);  // 846-861
    entries(1, 0, 2);   // 862-863
    return out;
}
