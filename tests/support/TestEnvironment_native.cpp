// The native test program links the plug-in's levels into itself: like the
// plug-in module when it is loaded and the tool at its start, it hands the
// run the editor of its build (the headless one) before any test. A test
// that puts in an editor of its own puts this one back when it ends.
#include "editor/EditorFactory.h"

#include <gtest/gtest.h>

namespace {

class NativeEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetEditorFactory(&CreateEditorApplication); }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new NativeEnvironment);

}  // namespace
