// The Large Preview's picture against Apply: painted inside a run with the
// editor from the fetched whole image, a region of it equals the same region
// of what Apply then paints, and of what Apply paints in a run without the
// Large Preview; the editor's brush image, generator and engine values are
// the same after it as before.
#include "engine/BrushImage.h"
#include "engine/EngineState.h"
#include "engine/EngineValues.h"
#include "engine/Random.h"
#include "filterhost/FilterHost.h"
#include "host/run/EditorLoop.h"
#include "host/run/LargePreviewPainting.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct Style {
    const char* name;
    std::int16_t layering;
    std::int16_t mixing;
    std::int16_t paintOnBackground;
    std::int32_t largestSize;  // strokes larger than the brush picture need Apply's brush image
    std::int16_t angleMode;    // 9: the angle follows the image's edges
};

ParameterBlock BlockFor(const Style& style)
{
    ParameterBlock block = TestBlock(700, style.mixing);
    block.layering = style.layering;
    block.paintOnBackground = style.paintOnBackground;
    block.sizeValue2 = style.largestSize;
    block.angleMode = style.angleMode;
    return block;
}

// What the editor's engine state looks like from outside.
struct EditorEngine {
    const BrushImage* brushImage = nullptr;
    std::int16_t brushWidth = 0;
    std::uint32_t rand = 0;
    EngineValues values{};

    static EditorEngine Now()
    {
        EditorEngine now;
        now.brushImage = gBrushImage;
        now.brushWidth = gBrushImage ? gBrushImage->width : 0;
        now.rand = RandState();
        now.values = gEngineValues;
        return now;
    }
    bool operator==(const EditorEngine& other) const
    {
        return brushImage == other.brushImage && brushWidth == other.brushWidth && rand == other.rand
            && std::memcmp(&values, &other.values, sizeof(values)) == 0;
    }
};

struct Painted {
    LargePreviewPicture picture;
    std::int16_t result = -1;
    bool editorUntouched = false;
};

std::unique_ptr<filterhost::FilterHost> MakeHost(const filterhost::RgbImage& image, const host::HostRect* selection,
                                                 const ParameterBlock& block)
{
    auto host = std::make_unique<filterhost::FilterHost>(PluginEntry());
    host->SetImage(image);
    if (selection)
        host->SetSelection(*selection);
    host->SetParameters(&block, sizeof(block));
    return host;
}

// The region's pixels of `image` (red, green, blue) in the picture's order.
std::vector<std::uint8_t> RegionOf(const filterhost::RgbImage& image, const host::HostRect& filter,
                                   const QDRect& region)
{
    std::vector<std::uint8_t> pixels;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x) {
            const std::uint8_t* p = image.Pixel(filter.left + x, filter.top + y);
            pixels.insert(pixels.end(), {p[2], p[1], p[0], 0});
        }
    return pixels;
}

}  // namespace

TEST(LargePreviewPainting, ARegionIsWhatApplyPaintsThere)
{
    const filterhost::RgbImage picture = TestPicture(420, 300);
    const host::HostRect wholeImage{0, 0, 300, 420};
    const host::HostRect selection{40, 30, 280, 390};
    const Style styles[] = {
        {"ordered, blend", 1, 1, 0, 2500, 2},
        {"random, under, large strokes", 2, 3, 0, 60000, 2},
        {"random, over, on the background", 2, 2, 1, 2500, 2},
        {"random, blend, along the image's edges", 2, 1, 0, 2500, 9},
    };
    // Regions of the filter area: inside, reaching past its corner (clipped),
    // and all of it.
    const QDRect regions[] = {{20, 30, 120, 230}, {150, 250, 400, 500}, {0, 0, 300, 420}};
    for (const host::HostRect* area : {&wholeImage, &selection}) {
        for (const Style& style : styles) {
            SCOPED_TRACE(style.name);
            SCOPED_TRACE(area == &selection ? "selection" : "whole image");
            const ParameterBlock block = BlockFor(style);
            std::vector<Painted> painted(std::size(regions));
            int loops = 0;
            SetHeadlessUser([&]() -> std::int16_t {
                if (++loops == 1)
                    return kActionGetWholeImage;
                for (std::size_t i = 0; i < std::size(regions); ++i) {
                    const EditorEngine before = EditorEngine::Now();
                    painted[i].result = PaintLargePreview(*gWholeImage, regions[i], painted[i].picture);
                    painted[i].editorUntouched = EditorEngine::Now() == before;
                }
                return kActionApply;
            });
            auto withPreview = MakeHost(picture, area == &selection ? &selection : nullptr, block);
            ASSERT_EQ(withPreview->Run(filterhost::FilterHost::Dialog::Shown).result, 0);
            SetHeadlessUser(nullptr);

            auto plain = MakeHost(picture, area == &selection ? &selection : nullptr, block);
            ASSERT_EQ(plain->Run(filterhost::FilterHost::Dialog::Shown).result, 0);
            EXPECT_EQ(withPreview->Image().pixels, plain->Image().pixels) << "Apply is the same after the Large Preview";

            for (const Painted& p : painted) {
                SCOPED_TRACE(testing::Message() << "region " << p.picture.region.left << "," << p.picture.region.top);
                ASSERT_EQ(p.result, 0);
                EXPECT_TRUE(p.editorUntouched);
                EXPECT_LE(p.picture.region.right, area->right - area->left);
                EXPECT_LE(p.picture.region.bottom, area->bottom - area->top);
                EXPECT_EQ(p.picture.pixels, RegionOf(plain->Image(), *area, p.picture.region));
            }
        }
    }
}
