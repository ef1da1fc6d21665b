// The eight EXIF orientations turned upright, colour and transparency alike,
// against the orientations' definition: where each pixel of the upright
// picture was stored.
#include "cli/Orientation.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr int kStoredWidth = 5;
constexpr int kStoredHeight = 3;

// Each stored pixel names its place: red x, green y, blue 7, alpha x * 10 + y.
cli::Picture StoredPicture()
{
    cli::Picture picture;
    picture.color = filterhost::RgbImage(kStoredWidth, kStoredHeight);
    picture.alpha.resize(kStoredWidth * kStoredHeight);
    for (int y = 0; y < kStoredHeight; ++y)
        for (int x = 0; x < kStoredWidth; ++x) {
            std::uint8_t* pixel = picture.color.Pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = 7;
            picture.alpha[y * kStoredWidth + x] = static_cast<std::uint8_t>(x * 10 + y);
        }
    return picture;
}

// Where the upright pixel (x, y) is stored: the first row of the upright
// picture is, for each orientation, the stored picture's ...
std::pair<int, int> StoredPlace(int orientation, int x, int y)
{
    const int w = kStoredWidth, h = kStoredHeight;
    switch (orientation) {
    case 2: return {w - 1 - x, y};          // top row, right to left
    case 3: return {w - 1 - x, h - 1 - y};  // bottom row, right to left
    case 4: return {x, h - 1 - y};          // bottom row, left to right
    case 5: return {y, x};                  // left column, top to bottom
    case 6: return {y, h - 1 - x};          // left column, bottom to top
    case 7: return {w - 1 - y, h - 1 - x};  // right column, bottom to top
    case 8: return {w - 1 - y, x};          // right column, top to bottom
    default: return {x, y};
    }
}

TEST(Orientation, EveryOrientationIsTurnedUpright)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        cli::Picture picture = StoredPicture();
        cli::MakeUpright(static_cast<cli::Orientation>(orientation), picture);
        const bool turned = orientation >= 5;
        ASSERT_EQ(picture.Width(), turned ? kStoredHeight : kStoredWidth);
        ASSERT_EQ(picture.Height(), turned ? kStoredWidth : kStoredHeight);
        ASSERT_EQ(picture.alpha.size(), static_cast<std::size_t>(kStoredWidth * kStoredHeight));
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const auto [sx, sy] = StoredPlace(orientation, x, y);
                const std::uint8_t* pixel = picture.color.Pixel(x, y);
                EXPECT_EQ(pixel[0], sx) << x << "," << y;
                EXPECT_EQ(pixel[1], sy) << x << "," << y;
                EXPECT_EQ(pixel[2], 7);
                EXPECT_EQ(picture.alpha[y * picture.Width() + x], sx * 10 + sy) << x << "," << y;
            }
    }
}

TEST(Orientation, AnUnknownOrientationLeavesThePictureAsItIs)
{
    for (int orientation : {0, 9, 65535}) {
        cli::Picture picture = StoredPicture();
        cli::MakeUpright(static_cast<cli::Orientation>(orientation), picture);
        EXPECT_EQ(picture.color.pixels, StoredPicture().color.pixels);
        EXPECT_EQ(picture.alpha, StoredPicture().alpha);
        EXPECT_EQ(picture.Width(), kStoredWidth);
    }
}

}  // namespace
