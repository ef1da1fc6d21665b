// Writes the two resources only hosts read: the plug-in property list (one
// per target, differing only in the entry point key) and the parameter-block
// description, from the one description below.
//
//   GeneratePipl OUT_DIR     writes pipl-wx86.bin, pipl-8664.bin, fltd.bin
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const char kMenuName[] = "Corvelle 2.0...";
const char kCategory[] = " Corvelle";
const char kEntryPoint[] = "ENTRYPOINT";
constexpr std::uint32_t kInterfaceVersion = 0x00040000;  // 4.0
constexpr std::uint8_t kModeMaskHigh = 0x10;             // RGB colour only
constexpr std::uint8_t kMakeTransparentWhite = 8;
constexpr std::uint8_t kOutputNone = 1;
constexpr int kFilterCases = 7;

// Shifting the low byte out first fixes the order in the file whatever machine runs the tool:
// 0x1234 is stored as 34 12.
void PutU16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A four-character code as a little-endian number: "8BIM" becomes "MIB8".
void PutCode(Bytes& out, const char* code)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(code[i]));
}

void PadTo4(Bytes& data)
{
    while (data.size() % 4)
        data.push_back(0);
}

// The leading byte counts the text alone, not itself or the padding. The category has 9
// characters, so 1 + 9 = 10 bytes grow to 12 with a length byte of 9. A single byte holds the
// count, so a text must stay within 255 characters.
Bytes LengthPrefixed(const char* text)
{
    Bytes data;
    std::string s = text;
    data.push_back(static_cast<std::uint8_t>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    PadTo4(data);
    return data;
}

// Takes the data by value so that padding alters only this copy. The length field holds what the
// caller passed, measured before any padding added here.
void PutProperty(Bytes& out, const char* key, Bytes data, std::uint32_t length)
{
    PutCode(out, "8BIM");
    PutCode(out, key);
    PutU32(out, 0);
    PutU32(out, length);
    PadTo4(data);
    out.insert(out.end(), data.begin(), data.end());
}

void PutProperty(Bytes& out, const char* key, const Bytes& data)
{
    PutProperty(out, key, data, static_cast<std::uint32_t>(data.size()));
}

Bytes PropertyList(const char* entryKey)
{
    Bytes out;
    PutU16(out, 1);
    PutU32(out, 0);
    // Number of properties that follow; it must change together with the PutProperty calls below.
    PutU32(out, 7);

    Bytes kind;
    PutCode(kind, "8BFM");
    PutProperty(out, "kind", kind);
    PutProperty(out, "name", LengthPrefixed(kMenuName));
    PutProperty(out, "catg", LengthPrefixed(kCategory));
    Bytes version;
    PutU32(version, kInterfaceVersion);
    PutProperty(out, "vers", version);
    // Taking one off sizeof leaves out the terminating zero, giving 10 characters. The resize adds
    // two zero bytes, so the property records a length of 12.
    Bytes entry(kEntryPoint, kEntryPoint + sizeof(kEntryPoint) - 1);
    entry.resize(12, 0);
    PutProperty(out, entryKey, entry);
    PutProperty(out, "mode", Bytes{kModeMaskHigh, 0x00, 0x00, 0x00});
    Bytes cases;
    for (int i = 0; i < kFilterCases; ++i)
        cases.insert(cases.end(), {kMakeTransparentWhite, kOutputNone, 0, 0});
    PutProperty(out, "fici", cases);
    return out;
}

// The parameter block as spans: kind 0 is opaque bytes; 2, 3, 5 and 6 are one
// 16-bit number, 32-bit number, 16-bit colour component and the stroke count.
struct Span {
    std::uint16_t kind;
    // Used as a width for kind 0; SpanWidth fixes the widths of the other kinds, yet this value is
    // still written out for them.
    std::uint16_t bytes;
    int repeat;
};

const Span kBlockLayout[] = {
    {0, 4, 3},  {6, 0, 1},   {0, 2, 4}, {3, 0, 3},  {2, 0, 2},  {3, 0, 2},  {5, 0, 3},
    {0, 2, 1},  {5, 0, 3},   {0, 2, 1}, {3, 0, 3},  {0, 2, 2},  {3, 0, 3},  {2, 0, 2},
    {0, 2, 2},  {3, 0, 3},   {2, 0, 2}, {0, 64, 1}, {0, 2, 2},  {0, 64, 2}, {0, 2, 2},
    {0, 4, 4},  {0, 2, 1},   {0, 512, 1}, {0, 16, 1}, {0, 2, 1},
};

int SpanWidth(const Span& span)
{
    switch (span.kind) {
    case 2: case 5: return 2;
    case 3: case 6: return 4;
    default: return span.bytes;
    }
}

Bytes Description()
{
    Bytes out;
    PutU16(out, 0);
    int covered = 0;
    for (const Span& span : kBlockLayout)
        for (int i = 0; i < span.repeat; ++i) {
            PutU16(out, span.kind);
            PutU16(out, span.bytes);
            covered += SpanWidth(span);
        }
    // The repeats expand to 55 entries of 4 bytes, which with the leading 2 bytes make 222, and
    // their widths add up to 864. A table change that alters either total stops the tool until
    // these numbers follow.
    if (covered != 864 || out.size() != 222) {
        std::cerr << "parameter-block description covers " << covered << " bytes in " << out.size() << "\n";
        std::exit(1);
    }
    return out;
}

// A path that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: GeneratePipl OUT_DIR\n";
        return 2;
    }
    std::string dir = argv[1];
    // Each && stops at the first failure, and its operands are built only when reached, so a
    // mismatch found by Description ends the program after both property lists are written.
    bool ok = Write(dir + "/pipl-wx86.bin", PropertyList("wx86")) && Write(dir + "/pipl-8664.bin", PropertyList("8664"))
        && Write(dir + "/fltd.bin", Description());
    return ok ? 0 : 1;
}
