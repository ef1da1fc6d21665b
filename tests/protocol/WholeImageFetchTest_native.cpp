// The whole image for the Large Preview, fetched through the continue
// exchange when the editor asks for it: in bands of the filter rectangle,
// with nothing written back, once per run; the apply afterwards paints what
// it paints without it.
#include "filterhost/FilterHost.h"
#include "host/run/EditorLoop.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace {

class WholeImageFetch : public FreshRunTest {};

bool IsEmpty(const host::HostRect& rect)
{
    return rect.bottom <= rect.top || rect.right <= rect.left;
}

struct Fetch {
    std::vector<host::HostRect> bands;  // what was asked while fetching
    bool outputAsked = false;
    std::vector<std::uint8_t> pixels;   // the picture when the editor ran again
    WholeImage::State state = WholeImage::State::Failed;
};

// A run in which the user first opens the Large Preview (twice, the second
// time asking for nothing new), then applies.
filterhost::RgbImage RunFetchingFirst(const filterhost::RgbImage& picture, const host::HostRect* selection,
                                      Fetch& fetch)
{
    const ParameterBlock block = TestBlock(400);
    filterhost::FilterHost host(PluginEntry());
    host.SetImage(picture);
    if (selection)
        host.SetSelection(*selection);
    host.SetParameters(&block, sizeof(block));
    int loops = 0;
    SetHeadlessUser([&]() -> std::int16_t {
        ++loops;
        if (loops <= 2)
            return kActionGetWholeImage;
        fetch.pixels = ::Run().gWholeImage->pixels;
        fetch.state = ::Run().gWholeImage->state;
        return kActionApply;
    });
    host.OnContinue([&](int) {
        if (::Run().gUIStage != kStageWholeImageRequested)
            return;
        fetch.bands.push_back(host.Record().inRect);
        fetch.outputAsked = fetch.outputAsked || !IsEmpty(host.Record().outRect);
    });
    const filterhost::RunReport report = host.Run(filterhost::FilterHost::Dialog::Shown);
    SetHeadlessUser(nullptr);
    EXPECT_EQ(report.result, 0);
    EXPECT_EQ(::Run().gWholeImage, nullptr) << "finish lets the picture go";
    return host.TakeImage();
}

filterhost::RgbImage Crop(const filterhost::RgbImage& image, const host::HostRect& rect)
{
    filterhost::RgbImage part(rect.right - rect.left, rect.bottom - rect.top);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(image.Pixel(rect.left, rect.top + y), part.width * 3, part.Pixel(0, y));
    return part;
}

}  // namespace

TEST_F(WholeImageFetch, BandsOfTheFilterRectangleWithoutOutputThenTheSameApply)
{
    // 7200 and 6600 bytes a row: 582 and 635 rows a band, so the picture and
    // the selection come in two.
    const filterhost::RgbImage picture = TestPicture(2400, 1000);
    const host::HostRect selection{50, 100, 950, 2300};
    struct Case {
        const char* name;
        const host::HostRect* selection;
        host::HostRect area;
    };
    const Case cases[] = {
        {"whole image", nullptr, host::HostRect{0, 0, 1000, 2400}},
        {"selection", &selection, selection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fetch fetch;
        const filterhost::RgbImage painted = RunFetchingFirst(picture, c.selection, fetch);
        ASSERT_EQ(fetch.state, WholeImage::State::Complete);
        EXPECT_FALSE(fetch.outputAsked) << "nothing is written back while fetching";
        ASSERT_EQ(fetch.bands.size(), 2u) << "fetched once, in two bands";
        EXPECT_EQ(fetch.bands[0].top, c.area.top);
        EXPECT_EQ(fetch.bands[0].bottom, fetch.bands[1].top);
        EXPECT_EQ(fetch.bands[1].bottom, c.area.bottom);
        for (const host::HostRect& band : fetch.bands) {
            EXPECT_EQ(band.left, c.area.left);
            EXPECT_EQ(band.right, c.area.right);
        }
        EXPECT_EQ(fetch.pixels, Crop(picture, c.area).pixels);

        // Apply without the Large Preview.
        const ParameterBlock block = TestBlock(400);
        filterhost::FilterHost plain(PluginEntry());
        plain.SetImage(picture);
        if (c.selection)
            plain.SetSelection(*c.selection);
        plain.SetParameters(&block, sizeof(block));
        ASSERT_EQ(plain.Run(filterhost::FilterHost::Dialog::Shown).result, 0);
        EXPECT_EQ(painted.pixels, plain.Image().pixels);
    }
}
