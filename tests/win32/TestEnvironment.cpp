// The Win32 test program links the module's resources and levels into
// itself: the module instance for resource loading is the program, the run
// gets the editor of the build (the window manager) as the module's start-up
// hands it over, and the common controls (which a host process provides) are
// made available.
#include "editor/EditorFactory.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

namespace {

class Win32Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::SetModuleInstance(GetModuleHandleA(nullptr));
        SetEditorFactory(&CreateEditorApplication);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
    }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new Win32Environment);

}  // namespace
