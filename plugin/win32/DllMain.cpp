// The library's attach notification stores the module instance; every
// notification is answered with success.
#include "platform/Platform.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        platform::SetModuleInstance(instance);
    return TRUE;
}
