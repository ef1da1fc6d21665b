/*
 * Installs the factory styles into a fresh plug-in folder, loads them through a real style library
 * and checks the result against the string table and the styles' own values. Each test starts from
 * a new install, made in SetUp, and talks to the library either by dispatched commands or by
 * visiting its records. The library, the menus and the dispatcher belong to the fixture, and the
 * global dispatcher pointer is set only while a test runs. The files have to be in place before
 * the initialize command, and the menu is built after it.
 */
#include "editor/HeadlessStyleMenu.h"
#include "styles/CVApplication.h"
#include "tests/support/RunProgram.h"
#include "tests/unit/styles/PluginFolderFixture.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Both ends are included, so the range holds 176 - 101 + 1 = 76 strings; with the 9 styles known
// by file alone the library must count 85.
constexpr int kFirstFactoryString = 101;
constexpr int kLastFactoryString = 176;
constexpr int kDefaultStyleString = 164;
// Styles named by their files alone, with no string of their own.
constexpr int kPainterlyStyles = 9;

// The factory styles as the install step puts them into a fresh plug-in
// folder, loaded by a library.
class FactoryStylesTest : public PluginFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the install writes into the data directory it
        // provides.
        PluginFolderTest::SetUp();
        ASSERT_EQ(InstallFactoryStyles(CORVELLE_SOURCE_DIR, DataDirectory().string(),
                                       std::string(CORVELLE_GEN_DIR) + "/styles"),
                  0)
            << DataDirectory();
        mDispatcher.Register(&mLibrary);
        gDispatcher = &mDispatcher;
        mDispatcher.Dispatch(0, kAppGroup, cAppInitialize);
        // The menu pointers travel as plain integers. Each is cast to its interface type first, so
        // that the receiver can cast back to that same type and get a valid pointer.
        mDispatcher.Dispatch(0, kAppGroup, cBuildStyleMenu,
                             reinterpret_cast<std::intptr_t>(static_cast<StyleMenuOwner*>(&mMenus)),
                             reinterpret_cast<std::intptr_t>(static_cast<StyleMenu*>(&mMenus.Popup())));
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture and would dangle after the test.
        // The registered library is a member too, so the dispatcher is cleared as well.
        gDispatcher = nullptr;
        mDispatcher.Clear();
        PluginFolderTest::TearDown();
    }

    CommandDispatcher mDispatcher{kDispatcherBuckets};
    CVApplication mLibrary;
    HeadlessStyleMenus mMenus;
};

}  // namespace

// Each string holds a folder and a style name parted by a line break: string 164 gives "Standard
// Styles" and "Default". The library must find a style for every such pair.
TEST_F(FactoryStylesTest, EveryNamedStyleLoadsFromTheInstalledLibrary)
{
    EXPECT_TRUE(platform::TakeMessages().empty());
    EXPECT_EQ(mLibrary.StyleCount(), kLastFactoryString - kFirstFactoryString + 1 + kPainterlyStyles);
    for (int id = kFirstFactoryString; id <= kLastFactoryString; ++id) {
        SCOPED_TRACE(id);
        const std::string text = platform::LoadResourceString(id);
        const std::size_t lineBreak = text.find('\n');
        // Without this stop, npos + 1 would wrap to 0 and the whole text would pass as the name.
        ASSERT_NE(lineBreak, std::string::npos) << "\"" << text << "\"";
        const std::string folder = text.substr(0, lineBreak);
        const std::string name = text.substr(lineBreak + 1);
        EXPECT_NE(mDispatcher.Dispatch(0, kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>(folder.c_str()),
                                       reinterpret_cast<std::intptr_t>(name.c_str())),
                  0)
            << folder << " / " << name;
    }
    EXPECT_EQ(platform::LoadResourceString(kDefaultStyleString), "Standard Styles\nDefault");
    const auto& folders = mMenus.Popup().Items();
    EXPECT_GE(folders.size(), 7u);
    EXPECT_LE(folders.size(), 9u);
}

TEST_F(FactoryStylesTest, TheDefaultStyleIsCurrentAndPaints)
{
    const StyleRecord& current = mLibrary.CurrentStyle();
    EXPECT_STREQ(current.folderName, kDefaultFolderName);
    EXPECT_STREQ(current.styleName, kDefaultStyleName);
    EXPECT_GT(current.size.value1, 0) << "unlike the in-memory default, it has a real size";
    EXPECT_GT(current.opacity.value1, 0);
    EXPECT_GT(current.angle.variation, 0);
    EXPECT_NE(current.currentBrush.id, -1);
}

// Inserting into the set fails for a body already seen, which is how two equal styles are found.
TEST_F(FactoryStylesTest, EachStyleIsDistinctAndCanPaint)
{
    std::set<std::string> bodies;
    mLibrary.VisitStyles([&](const StyleRecord& style) {
        SCOPED_TRACE(std::string(style.folderName) + " / " + style.styleName);
        // Compares the kStyleFileBytes bytes that start at kStyleFileOffset in the record, not the
        // whole record.
        const char* body = reinterpret_cast<const char*>(&style) + kStyleFileOffset;
        EXPECT_TRUE(bodies.insert(std::string(body, kStyleFileBytes)).second) << "the same as another style";
        EXPECT_GT(style.strokeCount, 0);
        // Either end of the range may be zero, as long as the larger one leaves something to
        // paint.
        EXPECT_GT(std::max(style.size.value1, style.size.value2), 0);
        EXPECT_GT(std::max(style.opacity.value1, style.opacity.value2), 0);
        // The current brush sits in a slot, so filling the slots keeps it.
        const bool inSlot = std::any_of(std::begin(style.brushSlots), std::end(style.brushSlots),
                                        [&](const BrushRef& slot) { return slot.id == style.currentBrush.id; });
        EXPECT_TRUE(inSlot);
    });
}

TEST_F(FactoryStylesTest, ThePainterlyStylesFollowTheImageEdges)
{
    constexpr std::int32_t kImageEdges = 8;
    int painterly = 0;
    mLibrary.VisitStyles([&](const StyleRecord& style) {
        if (std::strcmp(style.folderName, "Painterly") != 0)
            return;
        SCOPED_TRACE(style.styleName);
        ++painterly;
        EXPECT_EQ(style.angle.mode, kImageEdges);
        EXPECT_TRUE(style.size.mode == kImageEdges || style.opacity.mode == kImageEdges);
    });
    // Guards the visit above, which would pass without a single check if no folder matched.
    EXPECT_EQ(painterly, kPainterlyStyles);
    // Their names come from their files: the string table names no style
    // beyond the ones it always named.
    for (int id = kFirstFactoryString; id <= kLastFactoryString; ++id)
        EXPECT_EQ(platform::LoadResourceString(id).rfind("Painterly\n", 0), std::string::npos) << id;
    EXPECT_EQ(platform::LoadResourceString(kLastFactoryString + 1), "");
}
