#include "host/run/EditorApplication.h"

namespace {

// Module-wide because the host reaches the module only through its exported
// entry point, which has no way to pass a factory in: the module installs it
// when it is loaded (the tool and the test programs at their start), once,
// before any run, and every run reads it.
EditorFactory gEditorFactory = nullptr;

}  // namespace

EditorApplication* MakeEditorApplication()
{
    return gEditorFactory ? gEditorFactory() : nullptr;
}

EditorFactory SetEditorFactory(EditorFactory factory)
{
    const EditorFactory previous = gEditorFactory;
    gEditorFactory = factory;
    return previous;
}
