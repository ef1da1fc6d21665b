// The user guide's recipes for making a brush file (ImageMagick and Pillow),
// run exactly as the guide prints them: each block is taken from
// docs/user-guide.md after its marker line, run by /bin/sh in a sandbox on a
// small picture named as the guide names it, and the brush it makes must be
// what the tool and the plug-in accept, with the strengths of the picture.
#include "TestPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

const std::string kGuide = std::string(CORVELLE_SOURCE_DIR) + "/docs/user-guide.md";

// The lines of the first fenced block after the line that holds `marker`,
// or an empty text when there is none.
std::string BlockAfterMarker(const std::string& marker)
{
    std::ifstream guide(kGuide);
    std::string line;
    while (std::getline(guide, line) && line.find(marker) == std::string::npos) {
    }
    if (!guide || !std::getline(guide, line) || line.rfind("```", 0) != 0)
        return {};
    std::string block;
    while (std::getline(guide, line) && line.rfind("```", 0) != 0)
        block += line + "\n";
    return block;
}

std::uint32_t Little(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

// The strength a picture's pixel has as a brush: its gray on black.
unsigned ExpectedStrength(int x, int y)
{
    const bool transparent = x >= 24;
    return transparent ? 0 : (x * 10 + y * 3) % 256;
}

// A brush picture of 32 x 20 in the two kinds a user draws: 8-bit RGBA whose
// right part is transparent (over white, which must not paint), and a
// 16-bit gray one with those strengths.
void WriteBrushPicture(const std::string& path, bool sixteenBitGray)
{
    if (sixteenBitGray) {
        WritePngFile(path, 32, 20, {PNG_COLOR_TYPE_GRAY, 16, false},
                     [](int x, int y, int) { return ExpectedStrength(x, y) * 257u; });
        return;
    }
    WritePngFile(path, 32, 20, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, [](int x, int y, int channel) {
        if (x >= 24)
            return channel == 3 ? 0u : 255u;
        return channel == 3 ? 255u : ExpectedStrength(x, y);
    });
}

// Checks the bytes of the brush file: an uncompressed 8-bit BMP with the 256
// grays in order as its table, whose pixels are the picture's strengths.
void ExpectBrushFile(const std::string& bytes)
{
    ASSERT_GT(bytes.size(), 54u + 1024u);
    ASSERT_EQ(bytes.substr(0, 2), "BM");
    const std::uint32_t pixels = Little(bytes, 10, 4);
    const std::uint32_t headerBytes = Little(bytes, 14, 4);
    const std::int32_t width = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const std::int32_t height = static_cast<std::int32_t>(Little(bytes, 22, 4));
    EXPECT_EQ(headerBytes, 40u) << "the common Windows 3 header";
    ASSERT_EQ(width, 32);
    ASSERT_EQ(std::abs(height), 20);
    ASSERT_EQ(Little(bytes, 28, 2), 8u) << "bits per pixel";
    ASSERT_EQ(Little(bytes, 30, 4), 0u) << "compression";
    const std::uint32_t colors = Little(bytes, 46, 4);
    EXPECT_TRUE(colors == 0 || colors == 256) << colors;
    for (std::uint32_t entry = 0; entry < 256; ++entry) {
        const std::size_t at = 14 + headerBytes + 4 * entry;
        ASSERT_EQ(Little(bytes, at, 3), entry * 0x010101u) << "table entry " << entry << " is not gray " << entry;
    }
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    ASSERT_GE(bytes.size(), pixels + stride * std::abs(height));
    for (int y = 0; y < std::abs(height); ++y) {
        const int row = height > 0 ? std::abs(height) - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const int strength = static_cast<std::uint8_t>(bytes[pixels + row * stride + x]);
            ASSERT_NEAR(strength, static_cast<int>(ExpectedStrength(x, y)), 1) << "at " << x << ", " << y;
        }
    }
}

}  // namespace

TEST(ToolGuideRecipe, EachBrushRecipeMakesABrushTheToolPaintsWith)
{
    const struct {
        const char* marker;
        bool sixteenBitGray;
    } cases[] = {
        {"<!-- brush recipe: ImageMagick", false},
        {"<!-- brush recipe: ImageMagick", true},
        {"<!-- brush recipe: Pillow", false},
        {"<!-- brush recipe: Pillow", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.marker) + (c.sixteenBitGray ? ", a 16-bit gray picture" : ", an RGBA picture"));
        const std::string recipe = BlockAfterMarker(c.marker);
        ASSERT_NE(recipe, "") << "no fenced block after the marker in " << kGuide;
        ToolSandbox sandbox;
        WriteBrushPicture(sandbox.Path("my-brush.png"), c.sixteenBitGray);
        WriteFile(sandbox.Path("recipe.sh"), recipe);
        // The guide's commands as a user types them, by the system's shell
        // and programs (PATH is /usr/bin:/bin in the sandbox).
        const ToolResult made = sandbox.RunCommand("/bin/sh", {"-e", "recipe.sh"});
        ASSERT_EQ(made.status, 0) << recipe << made.errors;
        ExpectBrushFile(ReadFile(sandbox.Path("my-brush.bmp")));
        const ToolResult painted = sandbox.Run({"apply", "--quiet", "--brush", "my-brush.bmp", kSmallPicture, "out.png"});
        EXPECT_EQ(painted.status, 0) << painted.errors;
        EXPECT_TRUE(Exists(sandbox.Path("out.png")));
    }
}
