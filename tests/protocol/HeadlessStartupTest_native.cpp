// A run without the dialog, through the entry point: start opens the editor
// hidden, which picks the style the parameter block names (or the default
// style), carries the block's values into it when the block marks it
// modified, and makes the style's current brush the engine's. Native only:
// the checks look at the run's painting between start and the first
// continue call, which only a linked-in entry point shows.
#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"
#include "filterhost/FilterHost.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"
#include "tests/unit/styles/PluginFolderFixture.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Built-in brushes of distinct sizes, so that the brush offscreen's width
// tells which one was made current.
constexpr std::int32_t kQrtBrush = 283;     // 150 x 150
constexpr std::int32_t kOilTip = 297;       // 64 x 64
constexpr std::int32_t kMosaicTip = 295;    // 32 x 32
// Serves twice: PutStyle places it in slot 5, and the test without a library expects it as the
// default brush of slot 0.
constexpr std::int32_t kStandardStroke = 100;  // 128 x 128

// Copies taken while the run is under way, so the tests can compare them after the host is gone. A
// brushWidth of 0 means that no brush offscreen existed, and seen tells an untouched snapshot from
// a real one.
struct StartState {
    bool seen = false;
    ParameterBlock params{};
    StyleRecord current{};
    int brushWidth = 0;
};

// Each test puts style files into the plug-in folder, builds a block with Naming or passes none,
// and lets RunWith return what start left behind. The reset in SetUp keeps a run made by an
// earlier test from showing through in these snapshots.
class HeadlessStartupTest : public PluginFolderTest {
protected:
    void SetUp() override
    {
        PluginFolderTest::SetUp();
        ResetEntryPointRun();
    }

    // Folder and name go into the path alone, not into the record, so a style name the tests read
    // back comes from where the file lies. The brush is also put in slot 2, which lets a test see
    // that the slots travel as well as the current brush.
    void PutStyle(const char* folder, const char* name, std::int32_t strokeCount, std::int32_t brush)
    {
        StyleRecord style;
        InitStyle(style, nullptr, nullptr);
        style.strokeCount = strokeCount;
        style.size.value1 = 900;
        style.opacity.value1 = 90;
        style.currentBrush.id = brush;
        style.brushSlots[2].id = brush;
        style.brushSlots[5].id = kStandardStroke;
        // A style file is a slice of the record in memory: kStyleFileBytes bytes from
        // kStyleFileOffset on.
        const auto* body = reinterpret_cast<const std::uint8_t*>(&style) + kStyleFileOffset;
        PutFile(std::string(folder) + "/" + name, std::vector<std::uint8_t>(body, body + kStyleFileBytes));
    }

    // Runs the filter without the dialog and records the state that start
    // left for the band renderer.
    StartState RunWith(const ParameterBlock* block)
    {
        filterhost::FilterHost host(PluginEntry());
        host.SetImage(TestPicture(64, 48));
        if (block)
            host.SetParameters(block, sizeof(*block));
        StartState state;
        // Call 0 is the first continue call, when start has finished. Later calls are ignored so
        // that the snapshot is not overwritten as the run goes on.
        host.OnContinue([&](int call) {
            if (call != 0)
                return;
            state.seen = true;
            const PaintingContext& painting = Painting();
            state.params = painting.gParams;
            // The record is initialised first, then its address travels as the command's integer
            // argument for the current style to be written into it.
            InitStyle(state.current, nullptr, nullptr);
            SendCommand(kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(&state.current));
            if (painting.gBrushScreen)
                state.brushWidth = painting.gBrushScreen->bounds.right - painting.gBrushScreen->bounds.left;
        });
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(host.Run(filterhost::FilterHost::Dialog::Hidden).result, 0);
        EXPECT_TRUE(state.seen);
        return state;
    }

    // The count of 5555 and the 64-pixel brush differ from those of every style file written here,
    // so a result shows whether it came from the block or the library. Both texts are cleared
    // before copying, so nothing of the test block's own names remains behind the new ones.
    static ParameterBlock Naming(const char* folder, const char* name, std::int16_t modified)
    {
        ParameterBlock block = TestBlock(5555);
        std::memset(block.folderName, 0, sizeof(block.folderName));
        std::memset(block.styleName, 0, sizeof(block.styleName));
        std::strcpy(block.folderName, folder);
        std::strcpy(block.styleName, name);
        block.styleModified = modified;
        block.currentBrushId = kOilTip;
        block.brushSlotIds[0] = kOilTip;
        return block;
    }
};

}  // namespace

TEST_F(HeadlessStartupTest, TheNamedStyleGivesItsBrushAndTheBlockKeepsItsValues)
{
    PutStyle("Protocol", "Wide", 1111, kQrtBrush);
    // A decoy: had the lookup of the named style fallen back to the default, 2222 strokes and a
    // 32-pixel brush would show up below.
    PutStyle("Standard Styles", "Default", 2222, kMosaicTip);
    const ParameterBlock block = Naming("Protocol", "Wide", 0);
    const StartState state = RunWith(&block);
    EXPECT_STREQ(state.current.styleName, "Wide");
    EXPECT_EQ(state.current.strokeCount, 1111) << "the library's style, unedited";
    EXPECT_EQ(state.params.strokeCount, 5555) << "the block's own values are rendered";
    // The block named kOilTip, yet the style's brush replaces it. With an unmodified style the
    // stroke count stays the block's while the brushes come from the library.
    EXPECT_EQ(state.params.currentBrushId, kQrtBrush);
    EXPECT_EQ(state.params.brushSlotIds[2], kQrtBrush);
    EXPECT_EQ(state.brushWidth, 150) << "the style's brush is the engine's";
}

TEST_F(HeadlessStartupTest, AModifiedStyleCarriesTheBlocksValuesAndBrush)
{
    PutStyle("Protocol", "Wide", 1111, kQrtBrush);
    // The same block as in the test above except for the modified mark, which turns the outcome
    // round: the brush is now the block's, 64 wide, and not the style's, 150 wide.
    const ParameterBlock block = Naming("Protocol", "Wide", 1);
    const StartState state = RunWith(&block);
    EXPECT_STREQ(state.current.styleName, "Wide");
    EXPECT_EQ(state.current.strokeCount, 5555) << "the block's edits went into the current style";
    EXPECT_EQ(state.current.currentBrush.id, kOilTip);
    EXPECT_EQ(state.params.strokeCount, 5555);
    EXPECT_EQ(state.params.styleModified, 1);
    EXPECT_EQ(state.params.currentBrushId, kOilTip);
    EXPECT_EQ(state.brushWidth, 64);
}

TEST_F(HeadlessStartupTest, AnUnknownOrMissingStyleGivesTheDefault)
{
    PutStyle("Protocol", "Wide", 1111, kQrtBrush);
    PutStyle("Standard Styles", "Default", 2222, kMosaicTip);
    // Marked as modified on purpose: with its style not found, the block's edits must be dropped
    // too, so 2222 strokes are expected instead of 5555 and the mark goes back to 0.
    const ParameterBlock unknown = Naming("Protocol", "Gone", 1);
    struct Case {
        const char* why;
        const ParameterBlock* block;
    } cases[] = {
        {"a style the library does not hold", &unknown},
        {"no parameters from the host", nullptr},
    };
    // SetUp runs once for the whole test, so the second case also shows that a run without
    // parameters takes nothing over from the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const StartState state = RunWith(c.block);
        EXPECT_STREQ(state.current.folderName, "Standard Styles");
        EXPECT_STREQ(state.current.styleName, "Default");
        EXPECT_EQ(state.params.strokeCount, 2222) << "the block is loaded from the default style";
        EXPECT_EQ(state.params.styleModified, 0);
        EXPECT_EQ(state.params.currentBrushId, kMosaicTip);
        EXPECT_EQ(state.brushWidth, 32);
    }
}

TEST_F(HeadlessStartupTest, WithoutALibraryTheInMemoryDefaultGetsTheDefaultBrushes)
{
    // No style file has been put in the folder and no block is passed, so neither can supply a
    // style or a brush.
    const StartState state = RunWith(nullptr);
    EXPECT_STREQ(state.current.styleName, "Default");
    EXPECT_EQ(state.current.brushSlots[7].id, 107) << "the default brushes went into the style";
    EXPECT_EQ(state.params.brushSlotIds[0], kStandardStroke);
    EXPECT_EQ(state.brushWidth, 128) << "slot 0's brush is the engine's";
    // The missing library must pass silently, since a run without the dialog should not stop at a
    // message.
    EXPECT_TRUE(platform::TakeMessages().empty());
}
