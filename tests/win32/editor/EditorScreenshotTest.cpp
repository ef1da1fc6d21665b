// The main window over real photographs, before and after Preview, saved
// under the artifacts folder for people to look at: the main window alone
// and the host's window showing the photograph with the editor over it.
#include "editor/win32/PreviewWindow.h"
#include "tests/win32/editor/EditorHarness.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

using namespace editortest;

namespace {

// Shares the EditorTest fixture; the name gives this test its own suite.
class EditorScreenshot : public EditorTest {};

// SendCommand carries its arguments as integers, so the string travels as its address and must
// live until the call returns.
std::intptr_t Text(const char* text)
{
    return reinterpret_cast<std::intptr_t>(text);
}

}  // namespace

// The script is written down first and carried out while Run shows the dialog. Its steps take c
// and name by reference, which holds because both outlive Run within one turn of the loop.
TEST_F(EditorScreenshot, ShowsThePhotographBeforeAndAfterPreview)
{
    struct Case {
        const char* photo;
        const char* folder;
        const char* style;
    } cases[] = {
        {"astronaut", "Impressionist", "Broken Color"},
        {"coffee", "Standard Styles", "Bold Impasto"},
        {"chelsea", "Expressionist", "Swirling Night"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo);
        const filterhost::RgbImage photo = LoadSample(std::string(c.photo) + ".png");
        // A sample without pixels stops the test here, before a host is made from it.
        ASSERT_GT(photo.width, 0);
        auto host = MakeHost(photo);
        const std::string name = std::string("editor-") + c.photo;
        Script script;
        script.WaitForEditor()
            .Do([&] {
                // The lookup gives the style's menu command, which is posted, not sent, so this
                // step returns before the main window acts on it. The wait on ShownStyle below is
                // what tells that the style has arrived.
                const std::intptr_t id = SendCommand(kAppGroup, cFindStyle, Text(c.folder), Text(c.style));
                PostMessageA(Main()->GetHandle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
            })
            .Then([&] { return Main()->ShownStyle() == c.style; })
            .Pause(300)
            .Do([&] {
                SaveMainWindow(name + "-before");
                SaveHostWithEditor(name + "-host-before");
                PostClick(Main()->GetHandle(), ControlCentre(kPreviewButton));
            })
            .Then([] { return Main()->Preview()->ShowingAfter(); })
            .Pause(300)
            .Do([&] {
                SaveMainWindow(name + "-after");
                SaveHostWithEditor(name + "-host-after");
                PostClick(Main()->GetHandle(), ControlCentre(kCancelButton));
            });
        const filterhost::RunReport report = host->Run(filterhost::FilterHost::Dialog::Shown);
        EXPECT_TRUE(script.Finished());
        // Cancel ends the run with 1; a run ended with Apply gives 0 in the Large Preview tests.
        EXPECT_EQ(report.result, 1);
    }
}
