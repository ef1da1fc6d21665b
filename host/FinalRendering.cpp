/*
 * The release step of a run, done entirely by ReleaseStrokes.
 */
#include "host/FinalRendering.h"

#include "engine/StrokeList.h"

void ReleaseFinalRendering()
{
    ReleaseStrokes();
}
