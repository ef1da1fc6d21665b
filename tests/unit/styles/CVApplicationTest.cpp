/*
 * Drives the style library through dispatcher commands against real files in a plug-in folder. A
 * typical test writes style files, sends cAppInitialize to load them, then compares the library's
 * entries, its current style, the files on disk and the queued messages. The current style is a
 * working copy apart from the entries: field commands change it, and cAddStyle carries it into the
 * library and to disk. Files have to be in place before cAppInitialize, and the menu tests build
 * the menu after it. The stroke count serves as a marker that tells which file a style came from.
 */
#include "styles/CVApplication.h"

#include "editor/HeadlessStyleMenu.h"
#include "tests/unit/styles/FileLimits.h"
#include "tests/unit/styles/PluginFolderFixture.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Makes the contents of a style file by initialising a whole record and cutting out the
// kStyleFileBytes bytes that start at kStyleFileOffset. Equal counts are expected to give equal
// bytes, so tests also compare saved files with this result.
std::vector<std::uint8_t> StyleBytes(std::int32_t strokeCount)
{
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    style.strokeCount = strokeCount;
    const auto* body = reinterpret_cast<const std::uint8_t*>(&style) + kStyleFileOffset;
    return std::vector<std::uint8_t>(body, body + kStyleFileBytes);
}

// Has the same "folder/name" form as the paths given to PutFile, so expected keys can be read
// straight off the files a test writes.
std::string Key(const StyleRecord& style)
{
    return std::string(style.folderName) + "/" + style.styleName;
}

// A library registered in its own dispatcher, which is gDispatcher meanwhile.
class LibraryTest : public PluginFolderTest {
protected:
    // The base fixture goes first because the library works on the folder it prepares. Nothing is
    // loaded here: each test puts its files down and then sends cAppInitialize itself.
    void SetUp() override
    {
        PluginFolderTest::SetUp();
        mDispatcher.Register(&mLibrary);
        gDispatcher = &mDispatcher;
    }
    // Undoes SetUp in reverse. mLibrary is declared after mDispatcher and is therefore destroyed
    // before it, so the registration is cleared while both still exist, and the global pointer is
    // reset before its target goes away.
    void TearDown() override
    {
        gDispatcher = nullptr;
        mDispatcher.Clear();
        PluginFolderTest::TearDown();
    }

    // Arguments and answer are plain integers; pointers travel as integers too, so whatever they
    // point to must live at least until the call returns.
    std::intptr_t Send(std::int32_t code, std::intptr_t first = 0, std::intptr_t second = 0)
    {
        return mDispatcher.Dispatch(0, kAppGroup, code, first, second);
    }
    std::intptr_t Text(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

    std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        mLibrary.VisitStyles([&](const StyleRecord& style) { keys.push_back(Key(style)); });
        return keys;
    }

    // Names the current style.
    void Name(const char* folder, const char* name)
    {
        // Both names belong to the current style and are set separately. A later cAddStyle uses
        // the pair to decide which entry and file it concerns.
        Send(cSetStyleField, kMemberFolderName, Text(folder));
        Send(cSetStyleField, kMemberStyleName, Text(name));
    }

    void BuildMenu()
    {
        // The integer carries no type, so each object is first converted to its interface type.
        // Where a base does not start at the object's own address, casting the object pointer
        // directly would pass a different address.
        Send(cBuildStyleMenu, reinterpret_cast<std::intptr_t>(static_cast<StyleMenuOwner*>(&mMenus)),
             reinterpret_cast<std::intptr_t>(static_cast<StyleMenu*>(&mMenus.Popup())));
    }

    CommandDispatcher mDispatcher{kDispatcherBuckets};
    CVApplication mLibrary;
    HeadlessStyleMenus mMenus;
};

}  // namespace

TEST_F(LibraryTest, LoadsInByteOrderAndMakesTheDefaultCurrent)
{
    // The order is by byte value: 'A' (0x41) sorts before 'S' (0x53) and 'a' (0x61), so "Alpha"
    // and "alpha" end up at opposite ends. Within a folder "One" comes before "two" and "Default"
    // before "default".
    PutFile("alpha/one", StyleBytes(1));
    PutFile("Alpha/two", StyleBytes(2));
    PutFile("Alpha/One", StyleBytes(3));
    PutFile("Standard Styles/Default", StyleBytes(4));
    PutFile("Standard Styles/default", StyleBytes(5));
    Send(cAppInitialize, 77);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Alpha/One", "Alpha/two", "Standard Styles/Default",
                                                "Standard Styles/default", "alpha/one"}));
    EXPECT_EQ(Key(mLibrary.CurrentStyle()), "Standard Styles/Default");
    // Count 4 belongs to "Default" and 5 to "default", which proves that the exact spelling was
    // chosen.
    EXPECT_EQ(mLibrary.CurrentStyle().strokeCount, 4);
    EXPECT_EQ(Send(cGetInstance), 77);
    EXPECT_TRUE(platform::TakeMessages().empty());
}

TEST_F(LibraryTest, FoldersDifferingInCaseShareOneSubmenu)
{
    PutFile("alpha/one", StyleBytes(1));
    PutFile("Alpha/two", StyleBytes(2));
    PutFile("Standard Styles/Default", StyleBytes(4));
    Send(cAppInitialize);
    BuildMenu();
    const auto& folders = mMenus.Popup().Items();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].text, "Alpha");
    EXPECT_EQ(folders[1].text, "Standard Styles");
    const auto& alpha = folders[0].submenu->Items();
    ASSERT_EQ(alpha.size(), 2u);
    // The shared submenu keeps the library's byte order, in which Alpha/two comes before
    // alpha/one, and takes its label from the folder met first. Sorting by style name alone would
    // put "one" on top.
    EXPECT_EQ(alpha[0].text, "two");
    EXPECT_EQ(alpha[1].text, "one");
    EXPECT_EQ(alpha[0].id, 500) << "the first folder's first style";
    EXPECT_EQ(alpha[1].id, 501);
    const auto& standard = folders[1].submenu->Items();
    ASSERT_EQ(standard.size(), 1u);
    // Each folder shown starts its own block of ids, 500 for the first and 1000 for the second.
    // Had "alpha" kept a separate submenu, the numbering would differ.
    EXPECT_EQ(standard[0].id, 1000);
    EXPECT_EQ(standard[0].check, CheckMark::On) << "the current style is checked";
    EXPECT_EQ(alpha[0].check, CheckMark::Off);

    // cFindStyle is exact although the menu ignores case.
    EXPECT_EQ(Send(cFindStyle, Text("alpha"), Text("one")), 501);
    EXPECT_EQ(Send(cFindStyle, Text("Alpha"), Text("one")), 0);
    EXPECT_EQ(Send(cFindStyle, Text("alpha"), Text("One")), 0);

    // Selecting moves the check mark.
    EXPECT_EQ(Send(cSelectStyle, 501), 1);
    EXPECT_EQ(mLibrary.CurrentStyle().strokeCount, 1);
    // The marks are refreshed by this command. `alpha` and `standard` are references into the
    // menu, so the checks below see the new state without fetching the items again.
    Send(cCheckStyleMenu, reinterpret_cast<std::intptr_t>(static_cast<StyleMenu*>(&mMenus.Popup())));
    EXPECT_EQ(alpha[1].check, CheckMark::On);
    EXPECT_EQ(standard[0].check, CheckMark::Off);
    // 777 falls between the first folder's ids 500 and 501 and the second folder's 1000, so it
    // names no style; a refused selection leaves the current style alone.
    EXPECT_EQ(Send(cSelectStyle, 777), 0);
    EXPECT_EQ(Send(cSelectStyle, 0), 0) << "0 is no menu item";
    EXPECT_EQ(mLibrary.CurrentStyle().strokeCount, 1);
}

TEST_F(LibraryTest, AMissingPluginFolderGivesTheInMemoryDefault)
{
    Send(cAppInitialize);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Standard Styles/Default"}));
    EXPECT_EQ(Key(mLibrary.CurrentStyle()), "Standard Styles/Default");
    EXPECT_EQ(mLibrary.CurrentStyle().strokeCount, 7107);
    EXPECT_TRUE(platform::TakeMessages().empty());
    EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "Quillon Folder")) << "held in memory only";
}

TEST_F(LibraryTest, SkipsWhatIsNoStyleFile)
{
    // Of these files just the first is a style: the others are hidden, read-only, nested too deep,
    // in a dotted folder or outside a folder. "Only Folders" holds no direct file, yet causes no
    // message. The default in the result has no file here; the library adds it by itself.
    PutFile("Textures/Kept", StyleBytes(1));
    PutFile("Textures/.hidden", StyleBytes(2));
    const auto readOnly = PutFile("Textures/Read Only", StyleBytes(3));
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    PutFile("Textures/Subfolder/Inner", StyleBytes(4));
    PutFile("Only Folders/Sub/Deep", StyleBytes(5));
    PutFile(".Dotted/Style", StyleBytes(6));
    PutFile("Loose File", StyleBytes(7));
    Send(cAppInitialize);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Standard Styles/Default", "Textures/Kept"}));
    EXPECT_TRUE(platform::TakeMessages().empty());
}

TEST_F(LibraryTest, AnUnreadableFolderIsToldOnceAndTheOthersLoad)
{
    // A folder whose path does not fit the path buffer cannot be listed.
    const std::string longFolder(240, 'f');
    // Names of 240 and 241 characters still fit the usual 255-byte limit for one file name, so the
    // directories can be created although their full paths are too long for the library. Two of
    // them show that the message comes once for each folder.
    std::filesystem::create_directories(PluginFolder() / longFolder);
    std::filesystem::create_directories(PluginFolder() / (longFolder + "g"));
    PutFile("Good/Style", StyleBytes(1));
    Send(cAppInitialize);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Good/Style", "Standard Styles/Default"}));
    const auto messages = platform::TakeMessages();
    ASSERT_EQ(messages.size(), 2u) << "once per folder";
    for (const auto& message : messages) {
        EXPECT_EQ(message.text, "CVApplication::LoadStyles - No files found!");
        EXPECT_EQ(message.caption, "Abnormal Result");
    }
}

TEST_F(LibraryTest, AddStyleRefusesOrReplacesAnExistingStyle)
{
    PutFile("Mine/Style", StyleBytes(1));
    Send(cAppInitialize);
    Name("Mine", "Style");
    Send(cSetStyleField, kMemberStrokeCount, 2);

    // The first argument says whether an existing style may be replaced. With 0 both the file and
    // the entry must keep count 1, although the current style already has 2.
    EXPECT_EQ(Send(cAddStyle, 0), 0);
    EXPECT_EQ(ReadBytes(PluginFolder() / "Mine" / "Style"), StyleBytes(1));
    int counted = 0;
    mLibrary.VisitStyles([&](const StyleRecord& style) {
        if (Key(style) == "Mine/Style")
            counted = style.strokeCount;
    });
    EXPECT_EQ(counted, 1);

    EXPECT_EQ(Send(cAddStyle, 1), 1);
    EXPECT_EQ(ReadBytes(PluginFolder() / "Mine" / "Style"), StyleBytes(2));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Mine/Style", "Standard Styles/Default"}));
    // Read from the library's entries rather than from CurrentStyle(), which has held 2 since
    // before the save and would prove nothing.
    mLibrary.VisitStyles([&](const StyleRecord& style) {
        if (Key(style) == "Mine/Style")
            counted = style.strokeCount;
    });
    EXPECT_EQ(counted, 2);

    // A new style goes to its sorted place, with its new folder.
    Name("Ahead", "New");
    // 0 is enough here since no style of that name exists to be replaced.
    EXPECT_EQ(Send(cAddStyle, 0), 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Ahead/New", "Mine/Style", "Standard Styles/Default"}));
    EXPECT_TRUE(std::filesystem::exists(PluginFolder() / "Ahead" / "New"));
}

TEST_F(LibraryTest, AFailedSaveLeavesLibraryAndFileAsTheyWere)
{
    PutFile("Mine/Style", StyleBytes(1));
    Send(cAppInitialize);
    Name("Mine", "Style");
    Send(cSetStyleField, kMemberStrokeCount, 2);
    std::intptr_t added = 1;
    {
        // The limit lives in its own block so that it covers this one save. `added` starts at 1
        // outside the block, so the 0 expected afterwards has to come from the command.
        FileSizeLimit limit(100);
        added = Send(cAddStyle, 1);
    }
    EXPECT_EQ(added, 0);
    EXPECT_EQ(ReadBytes(PluginFolder() / "Mine" / "Style"), StyleBytes(1));
    mLibrary.VisitStyles([&](const StyleRecord& style) {
        if (Key(style) == "Mine/Style") {
            EXPECT_EQ(style.strokeCount, 1);
        }
    });
    EXPECT_EQ(mLibrary.CurrentStyle().strokeCount, 2) << "the editor keeps the edited style";
    EXPECT_FALSE(platform::TakeMessages().empty());

    // CON is a reserved device name on Windows, so it cannot name a style file. The save is
    // refused even with replacing allowed, and no entry is left behind.
    Name("Mine", "CON");
    EXPECT_EQ(Send(cAddStyle, 1), 0);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Mine/Style", "Standard Styles/Default"}));
}

TEST_F(LibraryTest, DeleteStyleRemovesEntryAndFileButKeepsTheCurrentStyle)
{
    PutFile("Mine/Gone", StyleBytes(9));
    PutFile("Mine/Stays", StyleBytes(8));
    Send(cAppInitialize);
    BuildMenu();
    // cFindStyle answers with the menu id that cSelectStyle takes, hence the menu built
    // beforehand. cDeleteStyle has no arguments and goes by the current style, so the selection
    // decides what is removed.
    ASSERT_EQ(Send(cSelectStyle, Send(cFindStyle, Text("Mine"), Text("Gone"))), 1);
    Send(cDeleteStyle);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Mine/Stays", "Standard Styles/Default"}));
    EXPECT_FALSE(std::filesystem::exists(PluginFolder() / "Mine" / "Gone"));
    EXPECT_TRUE(std::filesystem::exists(PluginFolder() / "Mine" / "Stays"));
    EXPECT_EQ(Key(mLibrary.CurrentStyle()), "Mine/Gone");
    EXPECT_EQ(mLibrary.CurrentStyle().strokeCount, 9);
    EXPECT_EQ(Send(cFindStyle, Text("Mine"), Text("Gone")), 0);
    // The current style is still Mine/Gone, which no longer matches an entry, so a second delete
    // must not fall on a neighbour.
    Send(cDeleteStyle);
    EXPECT_EQ(Keys().size(), 2u) << "nothing more to delete";
}

TEST_F(LibraryTest, FolderNamesComeOutOnceInOrder)
{
    PutFile("B/x", StyleBytes(1));
    PutFile("A/y", StyleBytes(2));
    PutFile("A/z", StyleBytes(3));
    PutFile("Standard Styles/Default", StyleBytes(4));
    Send(cAppInitialize);
    LinkedList names;
    Send(cGetFolderNames, reinterpret_cast<std::intptr_t>(&names));
    std::vector<std::string> got;
    // The list holds its names as untyped pointers to C strings. Folder A has two styles, y and z,
    // but must appear once.
    for (void* name = names.First(); name; name = names.Next())
        got.push_back(static_cast<const char*>(name));
    EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "Standard Styles"}));
}

TEST_F(LibraryTest, UnknownCodesAnswerZero)
{
    Send(cAppInitialize);
    for (std::int32_t code : {0, 8, 9, 13, 20, -3}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Send(code, 1, 2), 0);
    }
    // With no files the library holds just its default, so a count of 1 shows that none of the
    // codes added or removed a style.
    EXPECT_EQ(Keys().size(), 1u);
}
