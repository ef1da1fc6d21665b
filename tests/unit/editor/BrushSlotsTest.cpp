/*
 * Checks how brush slots, the style in the library, the parameter block and the brush factory stay
 * in step. Filling from a style asks the factory for brushes, writes the loaded ones to the block
 * and then makes one brush current; selecting a slot also sends the choice to the library's style.
 * The fake factory keeps a log of what was made and made current, so the tests can check the order
 * and number of calls as well as the final state. Brushes are named by id, or by path when the id
 * is -1.
 */
#include "editor/BrushSlots.h"

#include "editor/EditorDispatcher.h"
#include "engine/ParameterBlock.h"
#include "styles/CVApplication.h"
#include "tests/unit/editor/FakeBrushes.h"
#include "tests/unit/styles/PluginFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

BrushRef BuiltIn(std::int32_t id)
{
    BrushRef ref{};
    ref.id = id;
    return ref;
}

BrushRef File(const char* path)
{
    BrushRef ref{};
    ref.id = -1;
    // The copy stops one byte short of the array, and the zeroed ref supplies the terminator even
    // for a path that is too long.
    std::strncpy(ref.path, path, sizeof(ref.path) - 1);
    return ref;
}

// Slots over the editor's dispatcher (an empty library), with a default
// block.
class BrushSlotsTest : public PluginFolderTest {
protected:
    void SetUp() override
    {
        PluginFolderTest::SetUp();
        mEditor = std::make_unique<EditorDispatcher>(nullptr);
        InitParams(mParams);
        InitStyle(mStyle, "Folder", "Style");
    }
    void TearDown() override
    {
        // The dispatcher goes before the plugin folder fixture it was built on, the reverse of the
        // order in SetUp.
        mEditor.reset();
        PluginFolderTest::TearDown();
    }

    // Reads the style held by the dispatcher's library, which is separate from mStyle. It shows
    // what the slots sent on, not what the test passed in.
    const StyleRecord& LibraryStyle() { return mEditor->Library().CurrentStyle(); }

    std::unique_ptr<EditorDispatcher> mEditor;
    FakeBrushFactory mFactory;
    // The slots are constructed with the factory, so mFactory has to be declared before them and
    // is destroyed after them.
    BrushSlots mSlots{mFactory};
    ParameterBlock mParams;
    StyleRecord mStyle;
};

}  // namespace

TEST_F(BrushSlotsTest, FillingChoosesTheSlotOfTheCurrentBrush)
{
    // Slot 0 is empty in these cases, so falling back to the first filled slot gives 1 and not 0.
    struct Case {
        const char* why;
        BrushRef current;
        int slot;
        const char* madeCurrent;
    } cases[] = {
        {"a built-in brush in slot 2", BuiltIn(102), 2, "102"},
        {"a brush file in slot 5", File("C:\\Brushes\\Dot.bmp"), 5, "C:\\Brushes\\Dot.bmp"},
        {"a brush in no slot: the first filled slot", BuiltIn(316), 1, "101"},
        {"a slot whose brush did not load: the first filled slot", BuiltIn(103), 1, "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The factory and the slots live on from one case to the next. Without clearing the log,
        // the brushes made current earlier would be counted again.
        mFactory.log.clear();
        mFactory.unloadableIds = {103};
        InitStyle(mStyle, "Folder", "Style");
        mStyle.brushSlots[1] = BuiltIn(101);
        mStyle.brushSlots[2] = BuiltIn(102);
        mStyle.brushSlots[3] = BuiltIn(103);
        mStyle.brushSlots[5] = File("C:\\Brushes\\Dot.bmp");
        mStyle.currentBrush = c.current;
        // A failed load keeps what a slot already holds, so the slots are emptied to give each
        // case the same start.
        mSlots.Empty();
        mSlots.FillFromStyle(mStyle, mParams);

        EXPECT_EQ(mSlots.CurrentSlot(), c.slot);
        EXPECT_EQ(mFactory.Currents(), std::vector<std::string>{c.madeCurrent})
            << "made current once, from a freshly dropped bitmap";
        EXPECT_EQ(mSlots.At(0), nullptr);
        EXPECT_EQ(mSlots.At(3), nullptr) << "a brush that does not load is not installed";
        EXPECT_EQ(mParams.brushSlotIds[2], 102);
        // A brush file is stored in the block as id -1, and its path then tells which brush it is.
        EXPECT_EQ(mParams.brushSlotIds[5], -1);
        EXPECT_STREQ(mParams.brushSlotPaths[5], "C:\\Brushes\\Dot.bmp");
        // The block holds 16-bit ids, so the expected id is narrowed the same way.
        EXPECT_EQ(mParams.currentBrushId, static_cast<std::int16_t>(c.current.id))
            << "the block names the style's current brush, even when another slot was chosen";
    }
}

TEST_F(BrushSlotsTest, ABrushThatDoesNotLoadLeavesTheSlotAsItWas)
{
    mStyle.brushSlots[0] = BuiltIn(104);
    mStyle.currentBrush = BuiltIn(104);
    // The first fill puts 104 into slot 0, giving the second fill something to keep when 105 fails
    // to load.
    mSlots.FillFromStyle(mStyle, mParams);
    mFactory.unloadableIds = {105};
    mStyle.brushSlots[0] = BuiltIn(105);
    mStyle.brushSlots[4] = BuiltIn(106);
    mSlots.FillFromStyle(mStyle, mParams);
    ASSERT_NE(mSlots.At(0), nullptr);
    EXPECT_EQ(mSlots.At(0)->Ref().id, 104);
    // The block must go on naming 104 too. Writing 105 here would make it disagree with the brush
    // that is really installed.
    EXPECT_EQ(mParams.brushSlotIds[0], 104);
    EXPECT_EQ(mSlots.CurrentSlot(), 0) << "the first filled slot";
}

TEST_F(BrushSlotsTest, AStyleWithoutBrushesGetsTheDefaultSet)
{
    // InitStyle left the style without brushes, and that is what brings in the default set.
    mSlots.FillFromStyle(mStyle, mParams);
    for (int i = 0; i < kBrushSlotCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(mSlots.At(i), nullptr);
        EXPECT_EQ(mSlots.At(i)->Ref().id, 100 + i);
        EXPECT_EQ(mParams.brushSlotIds[i], 100 + i);
        // The defaults must reach the library's style as well, or it would still have no brushes
        // while the slots show eight.
        EXPECT_EQ(LibraryStyle().brushSlots[i].id, 100 + i) << "each slot is sent to the style";
    }
    EXPECT_EQ(mFactory.log.front(), "made 100 slot 0 keep");
    EXPECT_EQ(mFactory.log[1], "made 101 slot 1") << "only slot 0 keeps its full bitmap";
    EXPECT_EQ(mSlots.CurrentSlot(), 0);
    EXPECT_EQ(mFactory.Currents(), std::vector<std::string>{"100"});
}

TEST_F(BrushSlotsTest, LoadingTheDefaultsKeepsTheCurrentBrush)
{
    mStyle.brushSlots[6] = BuiltIn(300);
    mStyle.currentBrush = BuiltIn(300);
    mSlots.FillFromStyle(mStyle, mParams);
    // The log is cleared after the fill, so a brush made current from here on can only come from
    // loading the defaults.
    mFactory.log.clear();
    mSlots.LoadDefaultBrushes(mParams);
    EXPECT_EQ(mSlots.CurrentSlot(), 6);
    EXPECT_TRUE(mFactory.Currents().empty());
    // Slot 6 now holds 106 while the current brush is still 300. The current slot number therefore
    // does not prove that its brush is the current one.
    EXPECT_EQ(mSlots.At(6)->Ref().id, 106);
    EXPECT_EQ(mParams.currentBrushId, 300);
}

TEST_F(BrushSlotsTest, SelectingASlotMakesItsBrushCurrentEverywhere)
{
    mStyle.brushSlots[1] = BuiltIn(101);
    mStyle.brushSlots[3] = File("C:\\Brushes\\Soft.bmp");
    mStyle.currentBrush = BuiltIn(101);
    mSlots.FillFromStyle(mStyle, mParams);
    mFactory.log.clear();

    // Slot 2 was never filled and slot 9 lies beyond the last slot. Both calls must return before
    // touching the factory or the current slot.
    mSlots.SelectSlot(2, mParams);
    mSlots.SelectSlot(9, mParams);
    EXPECT_TRUE(mFactory.log.empty()) << "empty and missing slots do nothing";
    EXPECT_EQ(mSlots.CurrentSlot(), 1);

    mSlots.SelectSlot(3, mParams);
    EXPECT_EQ(mSlots.CurrentSlot(), 3);
    EXPECT_EQ(mFactory.Currents(), std::vector<std::string>{"C:\\Brushes\\Soft.bmp"});
    // The id of -1 has to be sent along with the path, since an id left over from brush 101 would
    // take precedence over the file.
    EXPECT_EQ(LibraryStyle().currentBrush.id, -1);
    EXPECT_STREQ(LibraryStyle().currentBrush.path, "C:\\Brushes\\Soft.bmp");
    EXPECT_EQ(mParams.currentBrushId, -1);
    EXPECT_STREQ(mParams.currentBrushPath, "C:\\Brushes\\Soft.bmp");
}

TEST(StoreBrushInBlock, KeepsSixtyThreeCharactersAndNarrowsTheId)
{
    BrushRef brush{};
    brush.id = 70000;
    std::memset(brush.path, 'p', sizeof(brush.path));  // no terminator at all
    std::int16_t id = 0;
    char path[kBlockTextBytes];
    StoreBrushInBlock(brush, id, path);
    // 70000 does not fit 16 bits and wraps to 70000 - 65536 = 4464.
    EXPECT_EQ(id, static_cast<std::int16_t>(70000));
    // Building the string from path relies on a terminator after the 63 characters, which the
    // function has to add because the source has none.
    EXPECT_EQ(std::string(path), std::string(63, 'p'));
}
