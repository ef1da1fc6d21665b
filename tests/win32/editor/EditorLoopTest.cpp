// The editor loop inside the continue call: the host's window keeps its
// other messages (it goes on painting) but gets no keyboard, mouse or
// command input while the editor runs.
#include "tests/win32/editor/EditorHarness.h"

#include <algorithm>

using namespace editortest;
using filterhost::FilterHost;

namespace {

class EditorLoop : public EditorTest {};

constexpr UINT kHostOwnMessage = WM_APP + 7;

}  // namespace

TEST_F(EditorLoop, TheHostsWindowTakesNoInputWhileTheEditorRuns)
{
    auto host = MakeHost(LoadSample("coffee.png"));
    std::vector<UINT> received;
    Script script;
    script.WaitForEditor()
        .Do([&] {
            TakeHostMessages();
            const UINT input[] = {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_COMMAND, WM_NCLBUTTONDOWN};
            for (UINT message : input)
                PostMessageA(HostWindow(), message, 0, 0);
            PostMessageA(HostWindow(), kHostOwnMessage, 0, 0);
        })
        .Pause(200)
        .Do([&] {
            received = TakeHostMessages();
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    const auto got = [&](UINT message) { return std::count(received.begin(), received.end(), message); };
    EXPECT_EQ(got(kHostOwnMessage), 1) << "other messages still reach the host";
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_COMMAND, WM_NCLBUTTONDOWN}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(got(message), 0);
    }
}

TEST_F(EditorLoop, AMainWindowTheSystemClosesEndsTheRunAsACancel)
{
    const filterhost::RgbImage photo = LoadSample("coffee.png");
    auto host = MakeHost(photo);
    Script script;
    script.WaitForEditor().Do([] {
        // As Alt+F4 would: the window goes without Apply or Cancel.
        PostMessageA(Main()->GetHandle(), WM_CLOSE, 0, 0);
    });
    const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(report.result, 1);
    EXPECT_EQ(host->Image().pixels, photo.pixels);
}
