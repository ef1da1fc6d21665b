/*
 * Reads the run's filter record anew on each call, so the result follows whichever image the
 * record then describes.
 */
#include "editor/ImageExtent.h"

#include "host/run/RunState.h"

ImageExtent HostImageExtent()
{
    RunState& run = Run();
    if (!run.gFilterRecord)
        return ImageExtent{0, 0};
    const host::Point16& size = run.gFilterRecord->isFloating ? run.gFilterRecord->wholeSize : run.gFilterRecord->imageSize;
    if (size.h <= 0 || size.v <= 0)
        return ImageExtent{0, 0};
    return ImageExtent{size.h, size.v};
}
