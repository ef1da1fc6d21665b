/*
 * Turns a table of painter functions into finished 8-bit brush masks, and supplies two shape
 * formulas that painters evaluate point by point. DrawBrush sizes a mask from a table entry, hands
 * it to that entry's painter, then clamps, fades the border and converts to bytes, so a painter
 * may overshoot 1. Painters such as PaintMosaicTip, centred on 16 in a 32 pixel mask, hard-code
 * coordinates for the size listed beside them, so the two must change together.
 */
#include "BrushArt.h"

#include <algorithm>
#include <cmath>

namespace artwork {

const std::vector<BrushArt>& BrushCatalog()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<BrushArt> catalog = {
        {100, 128, 128, PaintStrokeWide},
        {101, 128, 128, PaintLine},
        {102, 128, 128, PaintSphereDark},
        {103, 128, 128, PaintSmoke},
        {104, 128, 128, PaintLineFade},
        {105, 128, 128, PaintSphereBright},
        {106, 128, 128, PaintGradient},
        {107, 128, 128, PaintCrossedOutSphere},
        {280, 128, 128, PaintArtSmudge},
        {281, 128, 128, PaintBoxPanels},
        {282, 128, 128, PaintBubble},
        {283, 150, 150, PaintQuatrefoil},
        {284, 128, 128, PaintCigarettes},
        {285, 128, 128, PaintClamShell},
        {286, 128, 128, PaintClamTexture},
        {287, 128, 128, PaintComet},
        {288, 128, 128, PaintFragments},
        {289, 128, 128, PaintFuzzy},
        {290, 128, 128, PaintDryBrush},
        {291, 128, 128, PaintSoftGradient},
        {292, 128, 128, PaintFigureFade},
        {293, 128, 128, PaintMedusa},
        {294, 128, 128, PaintMoire},
        {295, 32, 32, PaintMosaicTip},
        {296, 128, 128, PaintMultipleSpots},
        {297, 64, 64, PaintOilTip},
        {298, 128, 128, PaintPlusGlow},
        {299, 128, 128, PaintPointFade},
        {300, 64, 64, PaintPointedTip},
        {301, 128, 128, PaintPuffTexture},
        {302, 128, 128, PaintPyramid},
        {303, 64, 64, PaintRippleTip},
        {304, 128, 128, PaintSaturn},
        {305, 128, 128, PaintScratchesGlow},
        {306, 128, 128, PaintSpider},
        {307, 128, 128, PaintSquiggleNeon},
        {308, 128, 128, PaintSphere},
        {309, 128, 128, PaintStars},
        {310, 128, 128, PaintStrokeNoisy},
        {311, 128, 128, PaintTeardrop},
        {312, 128, 128, PaintBareTree},
        {313, 128, 128, PaintVelvetTip},
        {314, 128, 128, PaintScanLines},
        {315, 128, 128, PaintWeave},
        {316, 128, 128, PaintWhirl},
    };
    return catalog;
}

std::vector<std::uint8_t> DrawBrush(const BrushArt& art)
{
    Mask mask(art.width, art.height);
    art.paint(mask);
    mask.Clamp();
    // The fade is 4 pixels for a 128 pixel brush and 2 for both 64 and 32, where the minimum takes
    // over.
    mask.FadeBorder(std::max(2.0, art.width / 32.0));
    return mask.ToBytes();
}

double SphereShade(double x, double y, double cx, double cy, double radius, const SphereLight& light)
{
    double dx = (x - cx) / radius;
    double dy = (y - cy) / radius;
    double d2 = dx * dx + dy * dy;
    if (d2 >= 1)
        return 0;
    // With d2 below 1 the root is real, and (dx, dy, nz) is the unit surface normal.
    double nz = std::sqrt(1 - d2);
    // Light from the upper left, towards the viewer.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    double diffuse = std::max(0.0, dx * lx + dy * ly + nz * lz);
    // Half vector between the light and a viewer at (0, 0, 1); dividing by hn makes it a unit
    // vector.
    double hx = lx, hy = ly, hz = lz + 1;
    double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    double specular = std::pow(std::max(0.0, (dx * hx + dy * hy + nz * hz) / hn), light.shininess);
    // Dividing by the radius keeps the soft edge 1.6 pixels wide at every size.
    double edge = SmoothStep(0, 1.6 / radius, 1 - std::sqrt(d2));
    return (light.ambient + light.diffuse * diffuse + light.specular * specular) * edge;
}

double Capsule(double x, double y, double ax, double ay, double bx, double by, double halfWidth, double soft)
{
    double vx = bx - ax, vy = by - ay;
    // Clamping t to the segment is what rounds the ends. The two end points must differ, or this
    // divides zero by zero.
    double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    double px = ax + t * vx - x, py = ay + t * vy - y;
    double distance = std::sqrt(px * px + py * py);
    return 1 - SmoothStep(halfWidth - soft / 2, halfWidth + soft / 2, distance);
}

}  // namespace artwork
