// The 45 built-in brushes as the brush set is specified: id, name and size,
// in the order the brush table keeps them. Written out independently of the
// table and the artwork so that both are checked against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ExpectedBrush {
    std::int32_t id;
    const char* name;
    int width;
    int height;
};

constexpr ExpectedBrush kExpectedBrushes[] = {
    {100, "Standard Stroke - Wide", 128, 128},
    {104, "Standard Line - Fade", 128, 128},
    {101, "Standard Line", 128, 128},
    {105, "Standard Sphere - Bright", 128, 128},
    {102, "Standard Sphere - Dark", 128, 128},
    {106, "Standard Gradient", 128, 128},
    {103, "Smoke", 128, 128},
    {107, "Crossed Out Sphere", 128, 128},
    {280, "'Art' Smudge", 128, 128},
    {281, "Box - Panels Shaded", 128, 128},
    {282, "Bubble", 128, 128},
    {283, "QRT Brush", 150, 150},
    {284, "Cigarettes", 128, 128},
    {285, "Clam Shell", 128, 128},
    {286, "Clam Texture", 128, 128},
    {287, "Comet", 128, 128},
    {288, "Fragments - Rough, Soft", 128, 128},
    {289, "Fuzzy", 128, 128},
    {290, "Dorrbrush 3", 128, 128},
    {291, "Gradient - Soft Edge", 128, 128},
    {292, "Man - Brom Fade", 128, 128},
    {293, "Medusa", 128, 128},
    {294, "Moire' 2", 128, 128},
    {295, "Mosaic Tip", 32, 32},
    {296, "Multiple Spots", 128, 128},
    {297, "Oil Tip", 64, 64},
    {298, "Plus Glow, Big", 128, 128},
    {299, "Point - Wide, Fade", 128, 128},
    {300, "Pointed Brush Tip", 64, 64},
    {301, "Puff Texture", 128, 128},
    {302, "Pyramid", 128, 128},
    {303, "Ripple Tip", 64, 64},
    {304, "Saturn", 128, 128},
    {305, "Scratches - Glow", 128, 128},
    {306, "Spider", 128, 128},
    {307, "Squiggle - Neon", 128, 128},
    {308, "Standard Sphere", 128, 128},
    {309, "Stars", 128, 128},
    {310, "Stroke - Noisy", 128, 128},
    {311, "Teardrop", 128, 128},
    {312, "Tree - Bare", 128, 128},
    {313, "Velder Tip", 128, 128},
    {314, "Video Scan Line", 128, 128},
    {315, "Weave - Soft Edge", 128, 128},
    {316, "Whirl", 128, 128},
};

// A built-in brush's packed DIB checked byte by byte: an uncompressed,
// bottom-up 8-bit picture of the expected size with the identity gray table
// of 256 entries, exactly as many bytes as that describes, nothing painted on
// its outermost ring of pixels and something painted inside. Empty when the
// DIB is sound, else what is wrong with it.

inline std::uint32_t DibField32(const unsigned char* dib, int at)
{
    return dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | static_cast<std::uint32_t>(dib[at + 3]) << 24;
}

inline std::string CheckBrushDib(const unsigned char* dib, std::size_t bytes, const ExpectedBrush& brush)
{
    constexpr std::size_t kHeader = 40, kTable = 256 * 4;
    if (bytes < kHeader + kTable)
        return "too short for a header and a full colour table";
    auto height = static_cast<std::int32_t>(DibField32(dib, 8));
    if (DibField32(dib, 0) != kHeader)
        return "not a 40-byte header";
    if (static_cast<int>(DibField32(dib, 4)) != brush.width || height != brush.height)
        return "size " + std::to_string(DibField32(dib, 4)) + " x " + std::to_string(height);
    if ((dib[12] | dib[13] << 8) != 1 || (dib[14] | dib[15] << 8) != 8)
        return "not one plane of 8 bits";
    if (DibField32(dib, 16) != 0)
        return "compressed";
    std::uint32_t colors = DibField32(dib, 32);
    if (colors != 0 && colors != 256)
        return "colour table of " + std::to_string(colors) + " entries";
    for (int i = 0; i < 256; ++i) {
        const unsigned char* entry = dib + kHeader + 4 * i;
        if (entry[0] != i || entry[1] != i || entry[2] != i || entry[3] != 0)
            return "colour " + std::to_string(i) + " is not gray " + std::to_string(i);
    }
    std::size_t stride = (static_cast<std::size_t>(brush.width) + 3) / 4 * 4;
    if (bytes != kHeader + kTable + stride * brush.height)
        return "holds " + std::to_string(bytes) + " bytes";
    const unsigned char* pixels = dib + kHeader + kTable;
    bool painted = false;
    for (int y = 0; y < brush.height; ++y)
        for (int x = 0; x < brush.width; ++x) {
            unsigned char value = pixels[y * stride + x];
            bool border = x == 0 || y == 0 || x == brush.width - 1 || y == brush.height - 1;
            if (border && value != 0)
                return "paints its border at " + std::to_string(x) + ", " + std::to_string(y);
            painted = painted || value > 128;
        }
    return painted ? "" : "paints nothing";
}
