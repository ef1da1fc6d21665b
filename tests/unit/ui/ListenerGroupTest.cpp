/*
 * Checks how style changes spread through the editor's dispatcher to listening windows and to the
 * engine's copy of the style. Tests send the commands a window would send, with pointers packed
 * into integer words, and read from a shared log who was told what. Selecting a style tells the
 * window group, the main window group and the engine, while changing a single field tells the main
 * window group alone. Adding a listener notifies it at once, so tests clear the log after
 * registering their windows.
 */
#include "editor/EditorDispatcher.h"
#include "editor/HeadlessStyleMenu.h"
#include "engine/StyleRecord.h"
#include "styles/CVApplication.h"
#include "tests/unit/styles/PluginFolderFixture.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/EngineHandler.h"
#include "ui/dispatch/StyleListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window that writes what it hears into a shared log.
class LoggingWindow : public StyleListener {
public:
    LoggingWindow(std::string tag, std::vector<std::string>& log) : mTag(std::move(tag)), mLog(log) {}
    void StyleModified(const StyleRecord& style) override
    {
        // Logs "<tag>:<style name>:<stroke count>", enough to tell which style was heard and in
        // what state.
        mLog.push_back(mTag + ":" + style.styleName + ":" + std::to_string(style.strokeCount));
    }

private:
    std::string mTag;
    std::vector<std::string>& mLog;
};

// Taking a StyleListener pointer converts a window to that base before the cast to an integer, so
// the receiver can cast the word back to the same type.
std::intptr_t Word(StyleListener* listener)
{
    return reinterpret_cast<std::intptr_t>(listener);
}

// The editor's dispatcher over a library with two styles, with a menu built
// so that styles have command ids.
class ListenerGroupTest : public PluginFolderTest {
protected:
    void SetUp() override
    {
        // Must come first, as it sets the data directory that the style file below goes into.
        PluginFolderTest::SetUp();
        StyleRecord style;
        // The names may be null here because only the file's slice of the record is written, and
        // the names are not in it.
        InitStyle(style, nullptr, nullptr);
        // Tells this style apart from the default one, whose stroke count is 7107.
        style.strokeCount = 11;
        const auto* body = reinterpret_cast<const std::uint8_t*>(&style) + kStyleFileOffset;
        PutFile("Folder/Other", std::vector<std::uint8_t>(body, body + kStyleFileBytes));
        mEditor = std::make_unique<EditorDispatcher>(nullptr);
        // The casts to the interface types come before the casts to integers because a base part
        // of an object may have a different address from the whole.
        Send(kAppGroup, cBuildStyleMenu, reinterpret_cast<std::intptr_t>(static_cast<StyleMenuOwner*>(&mMenus)),
             reinterpret_cast<std::intptr_t>(static_cast<StyleMenu*>(&mMenus.Popup())));
    }
    void TearDown() override
    {
        // The editor goes before its directory does. The windows are locals of the test and have
        // ended by now, so destroying the editor must not notify listeners.
        mEditor.reset();
        PluginFolderTest::TearDown();
    }

    // Uses the editor's own dispatcher directly, with 0 as the sender.
    std::intptr_t Send(std::int32_t group, std::int32_t code, std::intptr_t first = 0, std::intptr_t second = 0)
    {
        return mEditor->Dispatcher().Dispatch(0, group, code, first, second);
    }

    std::vector<std::string> mLog;
    HeadlessStyleMenus mMenus;
    std::unique_ptr<EditorDispatcher> mEditor;
};

}  // namespace

TEST_F(ListenerGroupTest, AddingAListenerTellsItTheCurrentStyleAtOnce)
{
    LoggingWindow window("w", mLog);
    // Set before the window is added, so the 5 in the log shows the current state and not the
    // default.
    Send(kAppGroup, cSetStyleField, kMemberStrokeCount, 5);
    EXPECT_EQ(Send(kWindowGroup, cAddListener, Word(&window)), 0);
    EXPECT_EQ(mLog, (std::vector<std::string>{"w:Default:5"}));
}

TEST_F(ListenerGroupTest, AListenerAddedTwiceIsToldTwiceUntilRemovedOnce)
{
    LoggingWindow panel("panel", mLog), main("main", mLog);
    Send(kWindowGroup, cAddListener, Word(&panel));
    Send(kWindowGroup, cAddListener, Word(&main));
    Send(kWindowGroup, cAddListener, Word(&panel));
    Send(kMainWindowGroup, cAddListener, Word(&main));
    mLog.clear();

    const std::intptr_t other = Send(kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>("Folder"),
                                     reinterpret_cast<std::intptr_t>("Other"));
    // Answers 1 for a known id; the log then has three lines from the window group and one from
    // the main window group.
    ASSERT_EQ(Send(kAppGroup, cSelectStyle, other), 1);
    // Groups 2, 3 and 4 in that order; each list front to back.
    EXPECT_EQ(mLog, (std::vector<std::string>{"panel:Other:11", "main:Other:11", "panel:Other:11",
                                              "main:Other:11"}));
    EXPECT_EQ(mEditor->Engine().Style().strokeCount, 11) << "the engine mirror follows whole-style changes";

    mLog.clear();
    // Only the first of the two panel entries goes: panel, main, panel becomes main, panel.
    // Removing the last one would leave the opposite order.
    Send(kWindowGroup, cRemoveListener, Word(&panel));
    // Sent to the window group alone, so the main window group adds no line.
    Send(kWindowGroup, cStyleChanged, reinterpret_cast<std::intptr_t>(&mEditor->Library().CurrentStyle()));
    EXPECT_EQ(mLog, (std::vector<std::string>{"main:Other:11", "panel:Other:11"}));
}

TEST_F(ListenerGroupTest, AFieldChangeTellsOnlyTheMainWindow)
{
    // The rows share one editor and depend on their order: the 99 expected in the second row is
    // left over from the first.
    struct Case {
        const char* why;
        int member;
        std::int32_t strokeCount;
    } cases[] = {
        {"stroke count", kMemberStrokeCount, 99},
        {"member 43 changes nothing and still tells", 43, 99},
    };
    LoggingWindow panel("panel", mLog), main("main", mLog);
    Send(kWindowGroup, cAddListener, Word(&panel));
    Send(kMainWindowGroup, cAddListener, Word(&main));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        mLog.clear();
        EXPECT_EQ(Send(kAppGroup, cSetStyleField, c.member, 99), 0);
        EXPECT_EQ(mLog, (std::vector<std::string>{"main:Default:" + std::to_string(c.strokeCount)}));
        EXPECT_EQ(mEditor->Engine().Style().strokeCount, 7107) << "field changes do not reach the engine group";
    }
}

TEST_F(ListenerGroupTest, SelectingAnUnknownIdSendsNothing)
{
    LoggingWindow window("w", mLog);
    Send(kWindowGroup, cAddListener, Word(&window));
    mLog.clear();
    // Answers 0 where a known id gives 1.
    EXPECT_EQ(Send(kAppGroup, cSelectStyle, 12345), 0);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(ListenerGroupTest, TheEditorsDispatcherIsTheProcessWideOneWhileItLives)
{
    EXPECT_EQ(gDispatcher, &mEditor->Dispatcher());
    EXPECT_EQ(mEditor->Dispatcher().EntryCount(), 4);
    // TearDown resets the pointer again, which does nothing once it is null.
    mEditor.reset();
    EXPECT_EQ(gDispatcher, nullptr);
}
