#include "engine/StrokeList.h"

#include "host/Handles.h"

StrokeList gStrokes;

void MarkStrokeListEmpty()
{
    // A list left by a run that never reached finish is stale: free it.
    ReleaseStrokes();
}

void ReleaseStrokes()
{
    DisposePtr(gStrokes.entries);
    gStrokes = StrokeList{};
}
