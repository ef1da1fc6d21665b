#include "engine/BandRenderer.h"

#include "host/RunState.h"

// Until the band renderer lands, applying hands the image back unchanged.
void ApplyStep()
{
    gFilterRecord->inRect = host::HostRect{0, 0, 0, 0};
    gFilterRecord->outRect = gFilterRecord->inRect;
}
