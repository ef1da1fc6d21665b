/*
 * Tears down one painting's strokes and brush pictures, before members such as gApply are
 * destroyed.
 */
#include "engine/PaintingContext.h"

#include "bitmaps/dib/OffscreenWorld.h"

PaintingContext::~PaintingContext()
{
    ReleaseStrokes(gStrokes);
    DisposeBrushImage(*this);
    DisposeWorld(gBrushScreen);
}
