// The editor's keys and its window list: Space, Esc and Enter press Preview,
// Cancel and Apply, letters open panels, Ctrl+W hides the front one, a held
// key does nothing more, a disabled editor takes no input, and the
// configuration file keeps where every opened window was.
#include "editor/win32/PreviewWindow.h"
#include "host/run/RunState.h"
#include "styles/ConfigFile.h"
#include "tests/win32/editor/EditorHarness.h"
#include "tests/win32/editor/TestPanel.h"
#include "ui/win32/Control.h"

#include <cstring>

using namespace editortest;
using filterhost::FilterHost;

namespace {

// Bit 30 says the key was already down, which is how Windows marks the repeats of a held key; the
// low word is a repeat count of 1.
constexpr LPARAM kRepeatedKey = 1 | (LPARAM{1} << 30);
// The control character for W, the 23rd letter: Ctrl keeps the low five bits of 0x57.
constexpr WPARAM kCtrlW = 0x17;

class EditorKeys : public EditorTest {
protected:
    filterhost::RgbImage Photo() { return LoadSample("coffee.png"); }
};

HWND MainHandle()
{
    // Valid only while the editor runs, so steps use it after WaitForEditor.
    return Main()->GetHandle();
}

bool Visible(WindowKind kind)
{
    // False covers both a window that was never opened and one that is hidden.
    CVDialogWindowInterface* window = Manager()->Window(kind);
    return window && IsWindowVisible(window->GetHandle());
}

// The configuration file's record `index`: four -1 when absent.
WindowGeometry Record(const std::vector<std::uint8_t>& bytes, int index)
{
    // A file that is too short gives four zeros, which satisfy neither check made below: they are
    // not absent, and their width is not above 0.
    WindowGeometry geometry{0, 0, 0, 0};
    if (bytes.size() >= kConfigFileBytes)
        std::memcpy(&geometry, bytes.data() + index * kConfigRecordBytes, sizeof(geometry));
    return geometry;
}

bool Absent(const WindowGeometry& geometry)
{
    // All four must match, since a real window can well have a left or top of -1.
    return geometry.left == -1 && geometry.top == -1 && geometry.width == -1 && geometry.height == -1;
}

}  // namespace

TEST_F(EditorKeys, SpaceEscapeAndEnterPressPreviewCancelAndApply)
{
    struct Case {
        const char* name;
        UINT key;
        std::int16_t result;
    } cases[] = {
        {"Esc cancels", VK_ESCAPE, 1},
        {"Enter applies", VK_RETURN, 0},
    };
    // Each case needs a host and a run of its own, because its key ends the editor. The preview is
    // shown twice before that, first by a request and then by Space, with the flag cleared between
    // so that the second wait proves the key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = MakeHost(Photo());
        bool pressedThenReleased = false;
        bool ranLater = false;
        Script script;
        script.WaitForEditor()
            .Do([&] {
                // The press shows the button and posts its command: it has
                // not run when the press returns.
                Manager()->Request(WindowKind::Main, kRequestPressPreview);
                // Both are read in the same step as the request, before the loop can run the
                // posted command: the button is already up and the preview still shows the old
                // state.
                pressedThenReleased = Main()->FindControl(kPreviewButton)->GetValue() == 0;
                ranLater = !Main()->Preview()->ShowingAfter();
            })
            .Then([] { return Main()->Preview()->ShowingAfter(); })
            .Do([] { Main()->Preview()->SetShowingAfter(false); })
            .Do([] { PostKey(MainHandle(), VK_SPACE); })
            .Then([] { return Main()->Preview()->ShowingAfter(); })
            .Do([&] { PostKey(MainHandle(), c.key); });
        // Blocks until the key ends the editor. The steps hold references to the locals above,
        // which therefore have to outlive this call.
        const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(pressedThenReleased);
        EXPECT_TRUE(ranLater);
        EXPECT_EQ(report.result, c.result);
    }
}

TEST_F(EditorKeys, AHeldKeyAndADisabledEditorDoNothing)
{
    ScopedTestPanels panels;
    auto host = MakeHost(Photo());
    // The starting values are the failing ones, so a step that never ran cannot pass for a key
    // that was ignored.
    bool previewedByHeldSpace = true;
    int panelsByHeldKey = -1;
    int panelsWhileDisabled = -1;
    bool previewedWhileDisabled = true;
    Script script;
    script.WaitForEditor()
        .Do([] {
            PostCharacter(MainHandle(), ' ', kRepeatedKey);
            PostCharacter(MainHandle(), 'q', kRepeatedKey);
        })
        .Pause(300)
        .Do([&] {
            // That nothing happened can only be seen after waiting, hence the 300 ms pause before
            // each look.
            previewedByHeldSpace = Main()->Preview()->ShowingAfter();
            panelsByHeldKey = TestPanel::gMade;
            Manager()->SetEnabled(false);
            // These two are handled after this step returns, with the editor still disabled.
            PostCharacter(MainHandle(), 'q');
            PostCharacter(MainHandle(), ' ');
            // Called directly, past the message loop and Windows' own check of disabled windows,
            // so the handler itself has to refuse the click.
            Main()->OnLButtonDown(ControlCentre(kPreviewButton), MK_LBUTTON);
        })
        .Pause(300)
        .Do([&] {
            panelsWhileDisabled = TestPanel::gMade;
            previewedWhileDisabled = Main()->Preview()->ShowingAfter();
            // Must come before Esc: a disabled editor would ignore the key, and the run would last
            // until the script's deadline.
            Manager()->SetEnabled(true);
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_FALSE(previewedByHeldSpace);
    EXPECT_EQ(panelsByHeldKey, 0);
    EXPECT_EQ(panelsWhileDisabled, 0);
    EXPECT_FALSE(previewedWhileDisabled);
}

TEST_F(EditorKeys, LettersOpenPanelsAndControlWHidesTheFrontOne)
{
    // Has to outlive the run, as the cast to TestPanel further down relies on the panels it
    // provides.
    ScopedTestPanels panels;
    auto host = MakeHost(Photo());
    struct Seen {
        int made = 0;
        DialogWindowX* front = nullptr;
        bool coverageVisible = false;
        bool colorVisible = false;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        // Takes one snapshot after each key; the numbers beside the calls are the indices checked
        // below.
        seen.push_back(Seen{TestPanel::gMade, Manager()->ZOrderAt(0), Visible(WindowKind::Coverage),
                            Visible(WindowKind::Color)});
    };
    int toldAtOpen = 0;
    Script script;
    script.WaitForEditor()
        .Do([] { PostCharacter(MainHandle(), 'q'); })
        .Pause(150)
        .Do(look)  // 0: Coverage opened
        .Do([] { PostCharacter(Manager()->Window(WindowKind::Coverage)->GetHandle(), 'Q'); })
        .Pause(150)
        .Do(look)  // 1: pressed again, still one
        .Do([] { PostCharacter(MainHandle(), 'w'); })
        .Pause(150)
        .Do(look)  // 2: Color in front
        .Do([] { PostCharacter(MainHandle(), kCtrlW); })
        .Pause(150)
        .Do(look)  // 3: Color hidden, Coverage in front
        .Do([] { PostCharacter(MainHandle(), kCtrlW); })
        .Pause(150)
        .Do(look)  // 4: Coverage hidden, the main window in front
        .Do([] { PostCharacter(MainHandle(), kCtrlW); })
        .Pause(150)
        .Do(look)  // 5: the main window stays
        .Do([&] {
            toldAtOpen = static_cast<TestPanel*>(Manager()->Window(WindowKind::Coverage))->StylesTold();
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    // An assertion, because the checks below index all six entries.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].made, 1);
    EXPECT_TRUE(seen[0].coverageVisible);
    // The second Q goes to the panel itself and in upper case, so this also covers keys typed into
    // a panel and either letter case.
    EXPECT_EQ(seen[1].made, 1) << "a second Q raises the same panel";
    EXPECT_EQ(seen[1].front, seen[0].front);
    EXPECT_EQ(seen[2].made, 2);
    EXPECT_NE(seen[2].front, seen[0].front);
    EXPECT_FALSE(seen[3].colorVisible) << "hidden, not destroyed";
    // The count stays at 2 and the front window is the first panel again, so hiding Color uncovers
    // Coverage without making anything new.
    EXPECT_EQ(seen[3].made, 2);
    EXPECT_EQ(seen[3].front, seen[0].front);
    EXPECT_FALSE(seen[4].coverageVisible);
    // Comparing the two pointers alone would also pass if the list had become empty, hence the
    // null check.
    EXPECT_TRUE(seen[5].front != nullptr && seen[5].front == seen[4].front) << "Ctrl+W leaves the main window";
    EXPECT_GE(toldAtOpen, 1) << "a panel shows the current style as it opens";

    // Every window opened during the run, hidden panels included, left its
    // geometry; the others four -1.
    const std::vector<std::uint8_t> config = ConfigBytes();
    // The size must be right before any record is read, as Record answers zeros for a short file.
    ASSERT_EQ(config.size(), kConfigFileBytes);
    for (int index : {kConfigMainWindow, kConfigCoveragePanel, kConfigColorPanel}) {
        SCOPED_TRACE(index);
        const WindowGeometry geometry = Record(config, index);
        EXPECT_FALSE(Absent(geometry));
        EXPECT_GT(geometry.width, 0);
    }
    // Panels that were not opened in this run; the configuration file was deleted in SetUp, so no
    // earlier run can have filled their records.
    for (int index : {kConfigOpacityPanel, kConfigSizePanel, kConfigAnglePanel}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Absent(Record(config, index)));
    }
    EXPECT_EQ(Record(config, kConfigMainWindow).width, 522);
}

TEST_F(EditorKeys, TheNextRunOpensWindowsWhereTheyWereLeft)
{
    ScopedTestPanels panels;
    // Filled by the second run and compared after it.
    RECT placed{};
    {
        // The first run has its own scope, so its host is gone before the second is made. The
        // configuration file is cleared only around the whole test, so what this run saves is
        // there for the next.
        auto host = MakeHost(Photo());
        Script script;
        script.WaitForEditor()
            .Do([] {
                // SWP_NOSIZE makes Windows ignore the zero width and height, so the window only
                // moves.
                SetWindowPos(MainHandle(), nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                PostCharacter(MainHandle(), 's');
            })
            .Pause(150)
            .Do([] {
                // The panel exists by now because the pause gave the posted letter time to open
                // it.
                SetWindowPos(Manager()->Window(WindowKind::Size)->GetHandle(), nullptr, 640, 300, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER);
                PostKey(MainHandle(), VK_ESCAPE);
            });
        EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    }
    auto host = MakeHost(Photo());
    RECT size{};
    Script script;
    script.WaitForEditor()
        .Do([&] {
            // Measured before anything is moved in this run, so the position can only come from
            // the saved one. The Size panel is opened by its letter again and measured after the
            // pause.
            GetWindowRect(MainHandle(), &placed);
            PostCharacter(MainHandle(), 's');
        })
        .Pause(150)
        .Do([&] {
            GetWindowRect(Manager()->Window(WindowKind::Size)->GetHandle(), &size);
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_EQ(placed.left, 123);
    EXPECT_EQ(placed.top, 77);
    EXPECT_EQ(size.left, 640);
    EXPECT_EQ(size.top, 300);
}

TEST_F(EditorKeys, TheWindowListRefusesWindowsItDoesNotManage)
{
    // No editor runs here: the manager is a local one with an empty list, and the window beside it
    // is never added.
    WindowManager manager(GetModuleHandleA(nullptr), HostWindow());
    DialogWindowX stranger(GetModuleHandleA(nullptr), HostWindow(), nullptr);
    manager.CloseFront();
    manager.MoveToFront(&stranger);
    manager.Remove(&stranger);
    // Leaves the watcher time to record the last message box before the texts are taken.
    Sleep(300);
    std::vector<std::string> texts;
    for (const SeenMessage& message : Messages().Take())
        texts.push_back(message.text);
    // Comparing the whole list checks order and number too: one message for each of the three
    // calls, in the order they were made.
    EXPECT_EQ(texts, (std::vector<std::string>{"NULL window at list base!", "ILLEGAL window for list!",
                                               "ILLEGAL window to remove from list!"}));
    // The refused window did not get into the list either.
    EXPECT_EQ(manager.ZOrderAt(0), nullptr);
}
