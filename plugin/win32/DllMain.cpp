// The module's start-up: the library's attach notification stores the module
// instance and hands the run the editor of this build, before the host's
// first call of the entry point (a host only loads the module and calls it).
// Every notification is answered with success.
#include "editor/EditorFactory.h"
#include "platform/Platform.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        platform::SetModuleInstance(instance);
        SetEditorFactory(&CreateEditorApplication);
    }
    return TRUE;
}
