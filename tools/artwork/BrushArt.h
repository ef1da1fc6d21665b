// The pictures of the 45 built-in brushes: 8-bit gray masks, white paints.
#pragma once

#include "Mask.h"

#include <vector>

namespace artwork {

struct BrushArt {
    int id;
    int width;
    int height;
    void (*paint)(Mask& mask);
};

// Every built-in brush, in resource id order.
const std::vector<BrushArt>& BrushCatalog();

// The finished mask of one brush, top row first: drawn, clamped and faded to
// zero at its border.
std::vector<std::uint8_t> DrawBrush(const BrushArt& art);

// Painters, grouped by kind (BrushArtSolids.cpp, BrushArtTextures.cpp,
// BrushArtFigures.cpp).
void PaintStrokeWide(Mask& mask);
void PaintLine(Mask& mask);
void PaintSphereDark(Mask& mask);
void PaintSmoke(Mask& mask);
void PaintLineFade(Mask& mask);
void PaintSphereBright(Mask& mask);
void PaintGradient(Mask& mask);
void PaintCrossedOutSphere(Mask& mask);
void PaintArtSmudge(Mask& mask);
void PaintBoxPanels(Mask& mask);
void PaintBubble(Mask& mask);
void PaintQuatrefoil(Mask& mask);
void PaintCigarettes(Mask& mask);
void PaintClamShell(Mask& mask);
void PaintClamTexture(Mask& mask);
void PaintComet(Mask& mask);
void PaintFragments(Mask& mask);
void PaintFuzzy(Mask& mask);
void PaintDryBrush(Mask& mask);
void PaintSoftGradient(Mask& mask);
void PaintFigureFade(Mask& mask);
void PaintMedusa(Mask& mask);
void PaintMoire(Mask& mask);
void PaintMosaicTip(Mask& mask);
void PaintMultipleSpots(Mask& mask);
void PaintOilTip(Mask& mask);
void PaintPlusGlow(Mask& mask);
void PaintPointFade(Mask& mask);
void PaintPointedTip(Mask& mask);
void PaintPuffTexture(Mask& mask);
void PaintPyramid(Mask& mask);
void PaintRippleTip(Mask& mask);
void PaintSaturn(Mask& mask);
void PaintScratchesGlow(Mask& mask);
void PaintSpider(Mask& mask);
void PaintSquiggleNeon(Mask& mask);
void PaintSphere(Mask& mask);
void PaintStars(Mask& mask);
void PaintStrokeNoisy(Mask& mask);
void PaintTeardrop(Mask& mask);
void PaintBareTree(Mask& mask);
void PaintVelvetTip(Mask& mask);
void PaintScanLines(Mask& mask);
void PaintWeave(Mask& mask);
void PaintWhirl(Mask& mask);

// Shared shapes.
struct SphereLight {
    double ambient;
    double diffuse;
    double specular;
    double shininess;
};
// A lit sphere centred at (cx, cy), light from the upper left.
double SphereShade(double x, double y, double cx, double cy, double radius, const SphereLight& light);
// 1 inside a capsule (segment a-b of half width w), falling off over `soft` pixels.
double Capsule(double x, double y, double ax, double ay, double bx, double by, double halfWidth, double soft);

}  // namespace artwork
