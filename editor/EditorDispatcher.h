// The editor's command dispatcher with its four handlers, as the main editor
// window creates it: five buckets; the style library (kAppGroup), the
// listener group of every editor window (kWindowGroup), the engine's mirror
// (kEngineGroup) and the listener group of the main window
// (kMainWindowGroup), registered in that order. While it lives it is the
// process-wide gDispatcher. Shared by the headless editor and the Win32 main
// window.
#pragma once

#include "ui/dispatch/CommandDispatcher.h"

#include <memory>

class CVApplication;
class EngineHandler;

class EditorDispatcher {
public:
    // Registers the handlers, makes the dispatcher gDispatcher and sends
    // cAppInitialize with `moduleInstance`, which loads the style library.
    explicit EditorDispatcher(void* moduleInstance);
    // Clears the dispatcher (destroying the handlers) and, when it is still
    // gDispatcher, resets gDispatcher.
    ~EditorDispatcher();
    EditorDispatcher(const EditorDispatcher&) = delete;
    EditorDispatcher& operator=(const EditorDispatcher&) = delete;

    CommandDispatcher& Dispatcher() { return *mDispatcher; }
    // The handlers, owned by the dispatcher.
    CVApplication& Library() { return *mLibrary; }
    EngineHandler& Engine() { return *mEngine; }

private:
    std::unique_ptr<OwningCommandDispatcher> mDispatcher;
    CVApplication* mLibrary = nullptr;
    EngineHandler* mEngine = nullptr;
};
