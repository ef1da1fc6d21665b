/*
 * Creates the handlers, hands them to the owning dispatcher and keeps plain pointers to two of
 * them for the accessors.
 */
#include "editor/EditorDispatcher.h"

#include "styles/CVApplication.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/EngineHandler.h"
#include "ui/dispatch/ListenerGroup.h"

EditorDispatcher::EditorDispatcher(void* moduleInstance)
    : mDispatcher(std::make_unique<OwningCommandDispatcher>(kDispatcherBuckets))
{
    gDispatcher = mDispatcher.get();
    mLibrary = new CVApplication();
    mDispatcher->Register(mLibrary);
    mDispatcher->Register(new ListenerGroup(kWindowGroup));
    mEngine = new EngineHandler();
    mDispatcher->Register(mEngine);
    mDispatcher->Register(new ListenerGroup(kMainWindowGroup));
    // Sent last, once gDispatcher is set and all four handlers are registered, because SendCommand
    // is given no dispatcher and goes through the global one.
    SendCommand(kAppGroup, cAppInitialize, reinterpret_cast<std::intptr_t>(moduleInstance));
}

EditorDispatcher::~EditorDispatcher()
{
    mDispatcher->Clear();
    if (gDispatcher == mDispatcher.get())
        gDispatcher = nullptr;
}
