// The drawing half of the DIB helpers: packed DIBs drawn into device
// contexts, pixels read back from device bitmaps, logical palettes made from
// DIBs, and the one logical palette of the process.
//
// Every helper takes the block handle, locks it only for the access and
// refuses (answers none or false, draws nothing) a block whose header does
// not describe what lies in it.
#pragma once

#include "bitmaps/dib/DibUtilities.h"

#include <windows.h>

// Draws the DIB unscaled with its source point (sx, sy) at (x, y); a zero
// width or height means the DIB's own. Without a block the area is filled
// with the raster operation alone. Rows count from the top of the picture
// whatever its row order.
bool DrawDib(HDC dc, int x, int y, int width, int height, DibBlock block, int sourceX, int sourceY,
             DWORD rasterOp);
// Draws the source rectangle of the DIB (rows from the top) scaled into the
// destination rectangle.
bool StretchDib(HDC dc, const RECT& destination, const RECT& source, DibBlock block, DWORD rasterOp);

// Reads the pixels of `bitmap` into `block` in the format of the block's
// header (after its colour table). When the system cannot deliver that
// format the pixels are read in the bitmap's own depth instead, and a 16-bit
// bitmap read into a 32-bit block has each 16-bit value widened into one
// 32-bit pixel. Returns `block`, or null when nothing could be read.
DibBlock DibFromBitmap(HDC dc, HBITMAP bitmap, DibBlock block);

// A logical palette (version 0x300) of the DIB's colour table; for a 24-bit
// DIB without one, the fixed 256 colours of 8 reds, 8 greens and 4 blues.
// Null for any other DIB.
HPALETTE CreateDibPalette(DibBlock block);

// The process's palette, made from the first DIB loaded from a bitmap
// resource and never replaced; null until then.
HPALETTE ProcessPalette();
// Makes the process palette from `block` when there is none yet and selects
// it into `dc` as a foreground palette and realizes it.
void EstablishProcessPalette(DibBlock block, HDC dc);
// Selects the process palette (when there is one) into `dc` and realizes it.
void SelectProcessPalette(HDC dc);
