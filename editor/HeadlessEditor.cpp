// The editor without windows: what start needs in a run that never shows the
// dialog. It is the editor of the native build.
#include "host/EditorApplication.h"

namespace {

class HeadlessEditor : public EditorApplication {
public:
    void OpenMainWindow() override {}
    void ShowMainWindow() override {}
    bool OwnsWindow(void*) const override { return false; }
    QDRect ImageWindowRect() const override { return QDRect{0, 0, 0, 0}; }
    QDRect PreviewWindowRect() const override { return QDRect{0, 0, 0, 0}; }
};

}  // namespace

EditorApplication* CreateEditorApplication()
{
    return new HeadlessEditor();
}
