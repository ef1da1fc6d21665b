// The main window over real photographs, before and after Preview, saved
// under the artifacts folder for people to look at.
#include "editor/win32/PreviewWindow.h"
#include "tests/win32/editor/EditorHarness.h"

using namespace editortest;

namespace {

class EditorScreenshot : public EditorTest {};

}  // namespace

TEST_F(EditorScreenshot, ShowsThePhotographBeforeAndAfterPreview)
{
    for (const char* name : {"astronaut", "coffee", "chelsea"}) {
        SCOPED_TRACE(name);
        const filterhost::RgbImage photo = LoadSample(std::string(name) + ".png");
        ASSERT_GT(photo.width, 0);
        auto host = MakeHost(photo);
        Script script;
        script.WaitForEditor()
            .Pause(300)
            .Do([name] { SaveMainWindow(std::string("editor-") + name + "-before"); })
            .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kPreviewButton)); })
            .Then([] { return Main()->Preview()->ShowingAfter(); })
            .Pause(300)
            .Do([name] { SaveMainWindow(std::string("editor-") + name + "-after"); })
            .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kCancelButton)); });
        const filterhost::RunReport report = host->Run(filterhost::FilterHost::Dialog::Shown);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(report.result, 1);
    }
}
