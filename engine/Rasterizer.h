// The stroke rasterizer: brush sampling tables and the painting of strokes.
#pragma once

// Fills the sine and cosine tables of the 256 stroke angles.
void FillAngleTables();
