#include "cli/Orientation.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cli {
namespace {

// Pixels are copied in squares of this side when width and height swap,
// so that both the rows read and the rows written stay in the cache.
constexpr int kTileSide = 64;

// A plane of `channels` bytes a pixel, rows without padding.
struct Plane {
    std::uint8_t* bytes;
    int width;
    int height;
    int channels;

    std::uint8_t* At(int x, int y) const
    {
        return bytes + (static_cast<std::size_t>(y) * width + x) * channels;
    }
};

void SwapPixels(std::uint8_t* a, std::uint8_t* b, int channels)
{
    for (int c = 0; c < channels; ++c)
        std::swap(a[c], b[c]);
}

void MirrorRows(const Plane& plane)
{
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width / 2; ++x)
            SwapPixels(plane.At(x, y), plane.At(plane.width - 1 - x, y), plane.channels);
}

void SwapRows(const Plane& plane)
{
    const std::size_t rowBytes = static_cast<std::size_t>(plane.width) * plane.channels;
    for (int y = 0; y < plane.height / 2; ++y)
        std::swap_ranges(plane.At(0, y), plane.At(0, y) + rowBytes, plane.At(0, plane.height - 1 - y));
}

// Where the upright picture's pixel (x, y) is in the stored plane, for the
// orientations that swap width and height: the stored plane is `upright`
// height wide.
std::pair<int, int> StoredPlace(Orientation orientation, int x, int y, const Plane& stored)
{
    switch (orientation) {
    case Orientation::Transposed: return {y, x};
    case Orientation::TurnedLeft: return {y, stored.height - 1 - x};
    case Orientation::Transversed: return {stored.width - 1 - y, stored.height - 1 - x};
    default: return {stored.width - 1 - y, x};  // TurnedRight
    }
}

void Transpose(Orientation orientation, const Plane& stored, const Plane& upright)
{
    for (int top = 0; top < upright.height; top += kTileSide)
        for (int left = 0; left < upright.width; left += kTileSide) {
            const int bottom = std::min(top + kTileSide, upright.height);
            const int right = std::min(left + kTileSide, upright.width);
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const auto [sx, sy] = StoredPlace(orientation, x, y, stored);
                    std::memcpy(upright.At(x, y), stored.At(sx, sy), upright.channels);
                }
        }
}

// Turns one plane upright; `bytes` is replaced when width and height swap.
void MakePlaneUpright(Orientation orientation, std::vector<std::uint8_t>& bytes, int width, int height, int channels)
{
    const Plane stored{bytes.data(), width, height, channels};
    switch (orientation) {
    case Orientation::Mirrored: MirrorRows(stored); return;
    case Orientation::MirroredUpsideDown: SwapRows(stored); return;
    case Orientation::UpsideDown:
        MirrorRows(stored);
        SwapRows(stored);
        return;
    case Orientation::Transposed:
    case Orientation::TurnedLeft:
    case Orientation::Transversed:
    case Orientation::TurnedRight: {
        std::vector<std::uint8_t> turned(bytes.size());
        Transpose(orientation, stored, Plane{turned.data(), height, width, channels});
        bytes = std::move(turned);
        return;
    }
    default: return;
    }
}

bool SwapsSides(Orientation orientation)
{
    return orientation >= Orientation::Transposed && orientation <= Orientation::TurnedRight;
}

}  // namespace

void MakeUpright(Orientation orientation, Picture& picture)
{
    const int width = picture.Width();
    const int height = picture.Height();
    if (width < 1 || height < 1)
        return;
    MakePlaneUpright(orientation, picture.color.pixels, width, height, 3);
    if (picture.HasAlpha())
        MakePlaneUpright(orientation, picture.alpha, width, height, 1);
    if (SwapsSides(orientation))
        std::swap(picture.color.width, picture.color.height);
}

}  // namespace cli
