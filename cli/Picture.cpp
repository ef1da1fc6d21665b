/*
 * Prepares one picture row for output without alpha, blending over white or copying.
 */
#include "cli/Picture.h"

#include <cstring>

namespace cli {

void ColorRowOverWhite(const Picture& picture, int y, std::uint8_t* rgb)
{
    const int width = picture.Width();
    const std::uint8_t* color = picture.color.Pixel(0, y);
    if (!picture.HasAlpha()) {
        std::memcpy(rgb, color, static_cast<std::size_t>(width) * 3);
        return;
    }
    const std::uint8_t* alpha = &picture.alpha[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) {
            const unsigned value = color[x * 3 + c] * alpha[x] + 255u * (255u - alpha[x]);
            // Adding 127 rounds to the nearest: colour 100 at alpha 128 gives 45185 above, stored
            // as 177.
            rgb[x * 3 + c] = static_cast<std::uint8_t>((value + 127) / 255);
        }
}

}  // namespace cli
