#include "cli/PngMetadata.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <zlib.h>

namespace cli {
namespace {

constexpr char kProfileName[] = "ICC profile";
constexpr char kXmpKeyword[] = "XML:com.adobe.xmp";
constexpr char kIptcKeyword[] = "Raw profile type iptc";
constexpr std::uint8_t kDeflate = 0;           // the one compression method the format has
constexpr std::size_t kRawProfileLineBytes = 36;  // bytes on a line of a raw profile, as 72 hexadecimal digits

void Append(std::vector<std::uint8_t>& data, const void* bytes, std::size_t count)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    data.insert(data.end(), first, first + count);
}

// A keyword with its terminating zero.
void AppendKeyword(std::vector<std::uint8_t>& data, const char* keyword)
{
    Append(data, keyword, std::strlen(keyword) + 1);
}

bool AppendCompressed(std::vector<std::uint8_t>& data, const void* bytes, std::size_t count)
{
    uLongf size = compressBound(static_cast<uLong>(count));
    const std::size_t start = data.size();
    data.resize(start + size);
    if (compress2(&data[start], &size, static_cast<const Bytef*>(bytes), static_cast<uLong>(count), Z_BEST_COMPRESSION)
        != Z_OK)
        return false;
    data.resize(start + size);
    return true;
}

PngChunk MakeChunk(const char (&type)[5], std::vector<std::uint8_t> data)
{
    PngChunk chunk;
    std::memcpy(chunk.type, type, 4);
    chunk.data = std::move(data);
    return chunk;
}

// ImageMagick's raw profile text: a line with the profile's type, one with
// its length in bytes, then the bytes in lowercase hexadecimal.
std::string RawProfileText(const char* type, const std::vector<std::uint8_t>& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    char length[16];
    std::snprintf(length, sizeof length, "%8zu", bytes.size());
    std::string text = std::string("\n") + type + "\n" + length;
    text.reserve(text.size() + bytes.size() * 2 + bytes.size() / kRawProfileLineBytes + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % kRawProfileLineBytes == 0)
            text += '\n';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    text += '\n';
    return text;
}

}  // namespace

std::vector<PngChunk> MetadataChunks(const PhotoMetadata& metadata)
{
    std::vector<PngChunk> chunks;
    if (!metadata.icc.empty()) {
        std::vector<std::uint8_t> data;
        AppendKeyword(data, kProfileName);
        data.push_back(kDeflate);
        if (AppendCompressed(data, metadata.icc.data(), metadata.icc.size()))
            chunks.push_back(MakeChunk("iCCP", std::move(data)));
    }
    if (!metadata.exif.empty())
        chunks.push_back(MakeChunk("eXIf", metadata.exif));
    if (!metadata.xmp.empty()) {
        // Uncompressed, with no language and no translated keyword, as XMP
        // readers that scan a file for the packet expect.
        std::vector<std::uint8_t> data;
        AppendKeyword(data, kXmpKeyword);
        data.push_back(0);  // not compressed
        data.push_back(kDeflate);
        data.push_back(0);  // no language tag
        data.push_back(0);  // no translated keyword
        Append(data, metadata.xmp.data(), metadata.xmp.size());
        chunks.push_back(MakeChunk("iTXt", std::move(data)));
    }
    const std::vector<std::uint8_t> resources = IptcAsPhotoshopResources(metadata);
    if (!resources.empty()) {
        std::vector<std::uint8_t> data;
        AppendKeyword(data, kIptcKeyword);
        data.push_back(kDeflate);
        const std::string text = RawProfileText("iptc", resources);
        if (AppendCompressed(data, text.data(), text.size()))
            chunks.push_back(MakeChunk("zTXt", std::move(data)));
    }
    return chunks;
}

}  // namespace cli
