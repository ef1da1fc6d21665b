// The editor without windows: what start needs in a run that never shows the
// dialog. It is the editor of the native build. Opening its main window does
// what the Win32 main window does before it is shown: it creates the
// dispatcher with its handlers (loading the style library), builds the style
// menu so that the styles get their menu ids, selects the start-up style and
// fills the brush slots, which makes the style's brush the engine's.
#include "editor/BrushSlots.h"
#include "editor/EditorDispatcher.h"
#include "editor/HeadlessStyleMenu.h"
#include "editor/BitmapSlotBrush.h"
#include "editor/EditorFactory.h"
#include "editor/StartupStyle.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "host/run/EditorApplication.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "ui/dispatch/CommandCodes.h"

#include <memory>

namespace {

std::intptr_t Word(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

class HeadlessEditor : public EditorApplication {
public:
    HeadlessEditor() : mFactory(CreateSlotBrushFactory()), mSlots(*mFactory) {}

    // As the main window's destruction: the handlers go first, then the
    // slots; the block keeps the modified flag and a stroke count for the
    // density it ends with.
    ~HeadlessEditor() override
    {
        if (!mDispatcher)
            return;
        mDispatcher.reset();
        mSlots.Empty();
        Painting().gParams.styleModified = mModified == StyleModified::Yes ? 1 : 0;
        Painting().gParams.strokeCount = CountFromDensity(HostImageArea(), Painting().gParams.density);
    }

    void OpenMainWindow() override
    {
        Painting().random.Seed(static_cast<std::uint32_t>(platform::CurrentTimeSeconds()));
        mDispatcher = std::make_unique<EditorDispatcher>(platform::ModuleInstance());
        mMenus.Reset();
        SendCommand(kAppGroup, cBuildStyleMenu, Word(static_cast<StyleMenuOwner*>(&mMenus)),
                    Word(static_cast<StyleMenu*>(&mMenus.Popup())));
        mModified = LoadStartupStyle(Painting().gParams, HostImageArea(), &mMenus.Popup(), mSlots);
    }

    void ShowMainWindow() override {}
    bool OwnsWindow(void*) const override { return false; }
    QDRect ImageWindowRect() const override { return kImageWindowClient; }
    QDRect PreviewWindowRect() const override { return kPreviewWindowClient; }

private:
    std::unique_ptr<SlotBrushFactory> mFactory;
    BrushSlots mSlots;
    HeadlessStyleMenus mMenus;
    std::unique_ptr<EditorDispatcher> mDispatcher;
    StyleModified mModified = StyleModified::No;
};

}  // namespace

EditorApplication* CreateEditorApplication()
{
    return new HeadlessEditor();
}
