/*
 * Picks the maker of the editor: the installed factory, or CreateEditorApplication when none is
 * set.
 */
#include "host/run/EditorApplication.h"

namespace {

EditorFactory gEditorFactory = nullptr;

}  // namespace

EditorApplication* MakeEditorApplication()
{
    return gEditorFactory ? gEditorFactory() : CreateEditorApplication();
}

void SetEditorFactory(EditorFactory factory)
{
    gEditorFactory = factory;
}
