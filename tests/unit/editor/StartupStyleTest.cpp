/*
 * Checks which style an editor starts with, given the names and values in a parameter block. The
 * fixture writes two style files, builds the style menu through a command, and calls
 * LoadStartupStyle with fake brush slots. A test then compares four places that must agree: the
 * library's current style, the engine's copy, the block, and the brush made current. The outcome
 * turns on whether the named style exists and whether the block is marked as modified.
 */
#include "editor/StartupStyle.h"

#include "editor/BrushSlots.h"
#include "editor/EditorDispatcher.h"
#include "editor/HeadlessStyleMenu.h"
#include "engine/ParameterBlock.h"
#include "styles/CVApplication.h"
#include "tests/unit/editor/FakeBrushes.h"
#include "tests/unit/styles/PluginFolderFixture.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/EngineHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr std::uint32_t kArea = 640 * 480;

// A library of two styles on disk, Standard Styles/Default and Mine/Edited,
// each with its own brush, and the editor's dispatcher with a built menu.
class StartupStyleTest : public PluginFolderTest {
protected:
    void SetUp() override
    {
        PluginFolderTest::SetUp();
        PutStyle("Standard Styles", "Default", 2222, 308);
        PutStyle("Mine", "Edited", 3333, 297);
        mEditor = std::make_unique<EditorDispatcher>(nullptr);
        // The files and the dispatcher must exist before this command builds the menu. The
        // pointers travel as integers, which carry no type, so each is cast to its base class
        // first to pass on the address of that base.
        SendCommand(kAppGroup, cBuildStyleMenu, reinterpret_cast<std::intptr_t>(static_cast<StyleMenuOwner*>(&mMenus)),
                    reinterpret_cast<std::intptr_t>(static_cast<StyleMenu*>(&mMenus.Popup())));
        InitParams(mParams);
    }
    void TearDown() override
    {
        // The editor goes before the base fixture is torn down, and while the menus it was given
        // still exist.
        mEditor.reset();
        PluginFolderTest::TearDown();
    }

    void PutStyle(const char* folder, const char* name, std::int32_t strokeCount, std::int32_t brush)
    {
        StyleRecord style;
        InitStyle(style, nullptr, nullptr);
        style.strokeCount = strokeCount;
        style.currentBrush.id = brush;
        // The current brush also sits in slot 3, which is how the tests can expect slot 3 to
        // become the current one.
        style.brushSlots[3].id = brush;
        // A style file holds a slice of the record, not all of it: kStyleFileBytes bytes from
        // kStyleFileOffset on. Folder and name go into the path only.
        const auto* body = reinterpret_cast<const std::uint8_t*>(&style) + kStyleFileOffset;
        PutFile(std::string(folder) + "/" + name, std::vector<std::uint8_t>(body, body + kStyleFileBytes));
    }

    void Name(const char* folder, const char* name)
    {
        CopyText(mParams.folderName, sizeof(mParams.folderName), folder);
        CopyText(mParams.styleName, sizeof(mParams.styleName), name);
    }

    StyleModified Load() { return LoadStartupStyle(mParams, kArea, &mMenus.Popup(), mSlots); }
    const StyleRecord& Current() { return mEditor->Library().CurrentStyle(); }

    std::unique_ptr<EditorDispatcher> mEditor;
    HeadlessStyleMenus mMenus;
    // Declared before mSlots, which is built on it, and so destroyed after it.
    FakeBrushFactory mFactory;
    BrushSlots mSlots{mFactory};
    ParameterBlock mParams;
};

}  // namespace

TEST_F(StartupStyleTest, TheNamedStyleBecomesCurrentAndTheBlockStays)
{
    Name("Mine", "Edited");
    mParams.strokeCount = 555;
    EXPECT_EQ(Load(), StyleModified::No);
    EXPECT_STREQ(Current().styleName, "Edited");
    EXPECT_EQ(Current().strokeCount, 3333) << "the library's values";
    EXPECT_EQ(mParams.strokeCount, 555) << "the block keeps its own values";
    EXPECT_EQ(mEditor->Engine().Style().strokeCount, 3333) << "the selection is broadcast";
    // Equality with a single bare id checks three things: one brush was made current, it was the
    // style's own, and its full bitmap had been dropped by then.
    EXPECT_EQ(mFactory.Currents(), std::vector<std::string>{"297"});
    EXPECT_EQ(mParams.currentBrushId, 297);
    EXPECT_EQ(mSlots.CurrentSlot(), 3);
    const auto& folders = mMenus.Popup().Items();
    // "Mine" comes first although its file was written second, so folders[1] below is the one
    // holding the default style, which must lose or lack the check mark.
    ASSERT_EQ(folders[0].text, "Mine");
    EXPECT_EQ(folders[0].submenu->Items()[0].check, CheckMark::On);
    EXPECT_EQ(folders[1].submenu->Items()[0].check, CheckMark::Off);
}

TEST_F(StartupStyleTest, AModifiedStyleCarriesTheBlocksValues)
{
    Name("Mine", "Edited");
    mParams.styleModified = 1;
    mParams.strokeCount = 555;
    mParams.sizeValue1 = 4321;
    // The block's brush has to be set too, since a modified block replaces the style's values; 297
    // in slot 3 keeps the brush the same as in the file.
    mParams.currentBrushId = 297;
    mParams.brushSlotIds[3] = 297;
    EXPECT_EQ(Load(), StyleModified::Yes);
    EXPECT_STREQ(Current().styleName, "Edited");
    EXPECT_EQ(Current().strokeCount, 555);
    EXPECT_EQ(Current().size.value1, 4321);
    EXPECT_EQ(mParams.strokeCount, 555);
    EXPECT_EQ(mParams.styleModified, 1);
    EXPECT_EQ(mFactory.Currents(), std::vector<std::string>{"297"});
}

TEST_F(StartupStyleTest, AnUnknownStyleFallsBackToTheDefault)
{
    struct Case {
        const char* why;
        std::string folder;
        std::string name;
    } cases[] = {
        {"missing", "Gone", "Style"},
        {"names differ in case only", "mine", "edited"},
        {"empty names", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        InitParams(mParams);
        // The factory lives through all the cases, so without this the brushes of earlier cases
        // would still be in Currents.
        mFactory.log.clear();
        Name(c.folder.c_str(), c.name.c_str());
        // Marked as modified on purpose: the fallback must overrule the mark, load the default's
        // values over the block and clear the mark.
        mParams.styleModified = 1;
        EXPECT_EQ(Load(), StyleModified::No);
        EXPECT_STREQ(Current().folderName, "Standard Styles");
        EXPECT_STREQ(Current().styleName, "Default");
        EXPECT_EQ(mParams.strokeCount, 2222) << "the block is loaded from the default";
        EXPECT_STREQ(mParams.styleName, "Default");
        EXPECT_EQ(mParams.styleModified, 0);
        EXPECT_EQ(mFactory.Currents(), std::vector<std::string>{"308"});
    }
}

TEST_F(StartupStyleTest, UnterminatedBlockNamesAreReadWithinTheirFields)
{
    // Leaves no terminator in either field, so a reader that looks for one would run on into the
    // next member. Names that fill their fields match no style, and the default is chosen.
    std::memset(mParams.folderName, 'M', sizeof(mParams.folderName));
    std::memset(mParams.styleName, 'E', sizeof(mParams.styleName));
    EXPECT_EQ(Load(), StyleModified::No);
    EXPECT_STREQ(Current().styleName, "Default");
}
