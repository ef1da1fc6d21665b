#include "engine/Rasterizer.h"

void FillAngleTables()
{
}
