// Small symbols drawn on buttons and in the artwork, each centred on (cx, cy)
// and scaled to about `size` pixels.
#pragma once

#include "Drawing.h"

namespace artwork {

void GlyphClose(cairo_t* cr, double cx, double cy, double size, Color color);
enum class Direction { Up, Down, Left, Right };
void GlyphChevron(cairo_t* cr, double cx, double cy, double size, Direction direction, Color color);
// A solid triangle pointing at `angle` radians (0 right, pi/2 down).
void GlyphPointer(cairo_t* cr, double cx, double cy, double size, double angle, Color color);
void GlyphPipette(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphCrosshair(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphMagnifier(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphBrush(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphDie(cairo_t* cr, double cx, double cy, double size, Color body, Color pips);
void GlyphEye(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphDisk(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphTrash(cairo_t* cr, double cx, double cy, double size, Color color);
// Four corners pointing outward: a picture shown larger.
void GlyphEnlarge(cairo_t* cr, double cx, double cy, double size, Color color);

// The symbols of the five palettes.
void GlyphCoverage(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphColorWheel(cairo_t* cr, double cx, double cy, double size);
void GlyphAngle(cairo_t* cr, double cx, double cy, double size, Color color, Color accent);
void GlyphSize(cairo_t* cr, double cx, double cy, double size, Color color);
void GlyphOpacity(cairo_t* cr, double cx, double cy, double size, Color color);

// The symbols of the eight variation modes (0 Constant Value .. 7 Image Lightness).
void GlyphMode(cairo_t* cr, int mode, double cx, double cy, double size, Color color);

// The product's mark: a sweep of paint inside a ring.
void GlyphMark(cairo_t* cr, double cx, double cy, double size);

}  // namespace artwork
