/*
 * Draws one sample as a filled, outlined disc. The image's colour at the sample goes through
 * VaryColor and is widened to 16-bit components for the port calls; the port is detached again
 * before OutlineDab draws on the device context itself.
 */
#include "editor/win32/ColorCartoon.h"

#include "editor/SampleShapes.h"
#include "editor/SampleStrokes.h"
#include "engine/StrokeAttributes.h"
#include "host/run/RunState.h"
#include "ui/win32/CurrentPort.h"

namespace {

// Spreads a byte over the whole 16-bit range: 0 stays 0, 128 becomes 32896 and 255 becomes 65535.
constexpr std::uint16_t kByteToComponent = 257;

}  // namespace

void ColorCartoon::DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image)
{
    const ThumbnailColor picture = sampler.ColorAt(image.x, image.y);
    std::uint8_t color[3] = {picture.red, picture.green, picture.blue};
    VaryColor(Painting(), color);
    const int radius = DabRadius(SampleSize());
    const RECT disc{at.x - radius + 1, at.y - radius + 1, at.x + radius - 1, at.y + radius - 1};
    SetPortDC(dc);
    RGBForeColor(QDColor{static_cast<std::uint16_t>(color[0] * kByteToComponent),
                         static_cast<std::uint16_t>(color[1] * kByteToComponent),
                         static_cast<std::uint16_t>(color[2] * kByteToComponent)});
    PaintOval(QDRect{static_cast<std::int16_t>(disc.top), static_cast<std::int16_t>(disc.left),
                     static_cast<std::int16_t>(disc.bottom), static_cast<std::int16_t>(disc.right)});
    SetPortDC(nullptr);
    OutlineDab(dc, disc);
}
