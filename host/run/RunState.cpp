/*
 * Ties the run's lifetime to its pictures and gives other code its way to the current run.
 * Painting and HostImageArea both go through Run, so they follow whichever run it selects.
 */
#include "host/run/RunState.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "host/run/EditorApplication.h"
#include "host/run/PluginRun.h"
#include "host/run/WholeImage.h"

// Defined here, where EditorApplication and WholeImage are complete types, as the unique_ptr
// members need.
RunState::RunState() = default;
// The editor goes first: its windows may still read the run's pictures and
// painting as they close.
RunState::~RunState()
{
    gWindowManager.reset();
    DisposeWorld(gThumbnail);
    DisposeWorld(gBeforeScreen);
    DisposeWorld(gAfterScreen);
}

RunState& Run()
{
    RunState* current = PluginRun::Current();
    return current ? *current : EntryPointRun().State();
}

PaintingContext& Painting()
{
    return Run().painting;
}

std::uint32_t HostImageArea()
{
    const host::FilterRecord* record = Run().gFilterRecord;
    if (!record)
        return 0;
    const host::Point16& size = record->isFloating ? record->wholeSize : record->imageSize;
    if (size.h <= 0 || size.v <= 0)
        return 0;
    return static_cast<std::uint32_t>(size.h) * static_cast<std::uint32_t>(size.v);
}
