// The editing run through the real entry point, natively: the headless user
// stands in for the editor's windows, an editor of the test's own gives the
// image and preview windows their size. The continue exchange delivers the
// thumbnail rows and the preview regions, and Apply and Cancel end it.
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "filterhost/FilterHost.h"
#include "host/run/EditorApplication.h"
#include "host/run/EditorLoop.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

using filterhost::FilterHost;

namespace {

// Stands in for the program's editor without real windows. The run creates the instance through
// the factory, so a test never holds it and reads the static counters instead. OwnsWindow answers
// false for any handle, and the two client rectangles are fixed.
class WindowedTestEditor : public EditorApplication {
public:
    void OpenMainWindow() override { ++gOpens; }
    void ShowMainWindow() override { ++gShows; }
    bool OwnsWindow(void*) const override { return false; }
    QDRect ImageWindowRect() const override { return kImageWindowClient; }
    QDRect PreviewWindowRect() const override { return kPreviewWindowClient; }

    // Static, so the counts outlive the editor and carry on from one run to the next. SetUp zeroes
    // both, and a test with several runs must zero them between runs.
    static int gShows;
    static int gOpens;
};

int WindowedTestEditor::gShows = 0;
int WindowedTestEditor::gOpens = 0;

EditorApplication* MakeWindowedTestEditor()
{
    return new WindowedTestEditor();
}

// Takes left, top, right, bottom, while HostRect stores top, left, bottom, right. Rect(0, 30, 148,
// 178) therefore has top 30 and bottom 178. QDRect literals in these tests use the stored order.
host::HostRect Rect(int left, int top, int right, int bottom)
{
    return host::HostRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                          static_cast<std::int16_t>(bottom), static_cast<std::int16_t>(right)};
}

bool SameRect(const host::HostRect& a, const host::HostRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class PreviewRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetEntryPointRun();
        // SetEditorFactory hands back the factory it replaces, which TearDown needs in order to
        // restore it.
        mBuildEditor = SetEditorFactory(&MakeWindowedTestEditor);
        WindowedTestEditor::gShows = 0;
        WindowedTestEditor::gOpens = 0;
        ::Run().gAutoPreview = false;
        // Drops messages left by earlier tests, so that a test counting message boxes sees its own
        // only.
        platform::TakeMessages();
    }
    void TearDown() override
    {
        SetEditorFactory(mBuildEditor);
        // The scripted user captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        SetHeadlessUser(nullptr);
        ::Run().gAutoPreview = false;
        platform::TakeMessages();
    }

    // The user's actions, one per run of the editor loop; each may first
    // change what a user would change (gParams, the marquee's region).
    struct Step {
        std::int16_t action;
        std::function<void()> before;
    };
    // Replaces the remaining steps and installs a user that plays them in order. mLoops is left as
    // it is, so it adds up over several scripts in one test.
    void Script(std::deque<Step> steps)
    {
        mSteps = std::move(steps);
        SetHeadlessUser([this]() -> std::int16_t {
            // A script that has run out cancels, so the editor loop still ends. That answer is not
            // counted in mLoops.
            if (mSteps.empty())
                return kActionCancel;
            // Copied before the pop, because pop_front destroys the element the reference points
            // to.
            Step step = mSteps.front();
            mSteps.pop_front();
            ++mLoops;
            if (step.before)
                step.before();
            return step.action;
        });
    }

    std::deque<Step> mSteps;
    int mLoops = 0;
    // The program's editor, put back when the test ends.
    EditorFactory mBuildEditor = nullptr;
};

// The requests a run made, from its first continue call on.
std::vector<host::HostRect> ContinueRequests(const filterhost::RunReport& report)
{
    return report.requests;
}

}  // namespace

// The counts follow 148 * height / width in whole numbers: 148 * 100 / 400 is 37 and 148 * 200 /
// 300 is 98. The region is a centred square of at most 148: for 300 by 200 it starts at (300 -
// 148) / 2 = 76 and (200 - 148) / 2 = 26, and for 400 by 100 its side is the height, 100. The last
// case is the first one shifted by 20 and 10.
TEST_F(PreviewRunTest, LoadsTheThumbnailRowByRowThenTheFirstRegion)
{
    struct Case {
        const char* name;
        host::HostRect selection;
        int thumbnailRows;
        host::HostRect region;
    } cases[] = {
        {"400 by 100", Rect(0, 0, 400, 100), 37, Rect(150, 0, 250, 100)},
        {"300 by 200", Rect(0, 0, 300, 200), 98, Rect(76, 26, 224, 174)},
        {"a selection inside the image", Rect(20, 10, 420, 110), 37, Rect(170, 10, 270, 110)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowedTestEditor::gShows = 0;
        FilterHost host(PluginEntry());
        // The picture is larger than each selection, so the regions must follow the selection and
        // not the image.
        host.SetImage(TestPicture(440, 210));
        host.SetSelection(c.selection);
        Script({{kActionCancel, nullptr}});
        const filterhost::RunReport report = host.Run(FilterHost::Dialog::Shown);
        const std::vector<host::HostRect> requests = ContinueRequests(report);
        // Stage 1, the thumbnail rows, the first region, the editor loop.
        // Start asks for the first row (stage 1 stores nothing), the
        // thumbnail rows follow, then the region for stage 8 and, unchanged,
        // for the editor loop.
        ASSERT_EQ(requests.size(), static_cast<std::size_t>(1 + c.thumbnailRows + 2));
        for (int k = 0; k < c.thumbnailRows; ++k) {
            const host::HostRect& row = requests[static_cast<std::size_t>(1 + k)];
            const int height = c.selection.bottom - c.selection.top;
            EXPECT_EQ(row.top, c.selection.top + k * height / c.thumbnailRows) << k;
            EXPECT_EQ(row.bottom, row.top + 1);
        }
        EXPECT_TRUE(SameRect(requests.back(), c.region));
        EXPECT_EQ(WindowedTestEditor::gShows, 1);
        EXPECT_EQ(report.result, host::kResultStopped);
    }
}

// With parameters already present and the dialog hidden, the run goes straight to applying. The
// scripted cancel is a trap: if the loop ran, the result and mLoops would both show it.
TEST_F(PreviewRunTest, ARepeatedRunAppliesAtOnceWithTheEditorHidden)
{
    FilterHost host(PluginEntry());
    host.SetImage(TestPicture(64, 48));
    ParameterBlock block;
    InitParams(block);
    host.SetParameters(&block, sizeof block);
    // Taken before the run, so the check at the end can tell whether the host still holds this
    // very handle.
    const host::Handle kept = host.Parameters();
    std::vector<std::int16_t> stages;
    // Notes the stage at every continue call; the first entry shows that no preview stage came
    // before applying.
    host.OnContinue([&](int) { stages.push_back(::Run().gUIStage); });
    Script({{kActionCancel, nullptr}});
    const filterhost::RunReport report = host.Run(FilterHost::Dialog::Hidden);
    EXPECT_EQ(report.result, 0);
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), kStageApplying);
    EXPECT_EQ(WindowedTestEditor::gOpens, 1) << "the library still names the block's style";
    EXPECT_EQ(WindowedTestEditor::gShows, 0);
    EXPECT_EQ(mLoops, 0);
    EXPECT_EQ(host.Parameters(), kept) << "the parameters are not written again";
}

// The host starts without a parameter block, so bytes found afterwards could only come from this
// run. The picture is kept aside because the host's image is compared with it pixel for pixel.
TEST_F(PreviewRunTest, CancelReturnsOneAndLeavesTheImageUntouched)
{
    FilterHost host(PluginEntry());
    const filterhost::RgbImage picture = TestPicture(120, 90);
    host.SetImage(picture);
    host.SetSelection(Rect(0, 0, 120, 90));
    Script({{kActionCancel, nullptr}});
    const filterhost::RunReport report = host.Run(FilterHost::Dialog::Shown);
    EXPECT_EQ(report.result, 1);
    EXPECT_EQ(host.Image().pixels, picture.pixels);
    EXPECT_TRUE(host.ParameterBytes().empty()) << "nothing is saved";
}

// The second move puts the 148 square at left 250 and top 100, reaching 398 and 248 in a 300 by
// 200 image. It is shifted back to left 300 - 148 = 152 and top 200 - 148 = 52, keeping its size.
TEST_F(PreviewRunTest, AMovedMarqueeFetchesItsRegionInsideTheImage)
{
    FilterHost host(PluginEntry());
    host.SetImage(TestPicture(300, 200));
    host.SetSelection(Rect(0, 0, 300, 200));
    Script({
        {kActionGetPreview, [] { ::Run().gPreviewRegion = QDRect{30, -12, 30 + 148, -12 + 148}; }},
        {kActionGetPreview, [] { ::Run().gPreviewRegion = QDRect{100, 250, 100 + 148, 250 + 148}; }},
        {kActionApply, nullptr},
    });
    const filterhost::RunReport report = host.Run(FilterHost::Dialog::Shown);
    EXPECT_EQ(mLoops, 3);
    std::vector<host::HostRect> previews;
    // Height picks out the preview requests, since thumbnail rows are one line high. Only indices
    // 2 and 3 are compared, so further requests of that height do no harm.
    for (const host::HostRect& request : report.requests)
        if (request.bottom - request.top == 148)
            previews.push_back(request);
    // The first region twice (stage 8, the loop), then one per move.
    ASSERT_GE(previews.size(), 4u);
    EXPECT_TRUE(SameRect(previews[2], Rect(0, 30, 148, 178))) << "a left edge at -12 becomes 0";
    EXPECT_TRUE(SameRect(previews[3], Rect(152, 52, 300, 200))) << "moved back inside, same size";
    EXPECT_EQ(report.result, 0);
}

TEST_F(PreviewRunTest, ApplySavesTheParametersBeforeRendering)
{
    FilterHost host(PluginEntry());
    host.SetImage(TestPicture(64, 64));
    host.SetSelection(Rect(0, 0, 64, 64));
    std::vector<std::uint8_t> savedWhenApplying;
    host.OnContinue([&](int) {
        // The empty check keeps the bytes from the first continue call of the applying stage;
        // later calls must not overwrite them.
        if (::Run().gUIStage == kStageApplying && savedWhenApplying.empty())
            savedWhenApplying = host.ParameterBytes();
    });
    // The seed changes inside the editor loop, so finding 321 in the saved block proves that the
    // user's edit was saved and not the initial values.
    Script({{kActionApply, [] { Painting().gParams.randomSeed = 321; }}});
    const filterhost::RunReport report = host.Run(FilterHost::Dialog::Shown);
    EXPECT_EQ(report.result, 0);
    ASSERT_EQ(savedWhenApplying.size(), kParameterBlockBytes);
    // The block's first four bytes are a little-endian 2.
    EXPECT_EQ(std::vector<std::uint8_t>(savedWhenApplying.begin(), savedWhenApplying.begin() + 4),
              (std::vector<std::uint8_t>{2, 0, 0, 0}));
    ParameterBlock saved;
    std::memcpy(&saved, savedWhenApplying.data(), sizeof saved);
    EXPECT_EQ(saved.randomSeed, 321);
}

// The first step changes the region and asks for new pixels; the second looks at the after-screen
// before it cancels. What the second step finds was therefore drawn, or not, between the two
// loops.
TEST_F(PreviewRunTest, NewPreviewPixelsRenderFirstOnlyWithAutomaticPreview)
{
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        FilterHost host(PluginEntry());
        host.SetImage(TestPicture(200, 200));
        host.SetSelection(Rect(0, 0, 200, 200));
        ::Run().gAutoPreview = automatic;
        std::vector<std::uint8_t> afterAtSecondLoop;
        Script({
            {kActionGetPreview, [] { ::Run().gPreviewRegion.left = 0; }},
            {kActionCancel,
             [&] {
                 // The pixels are read between lock and unlock and copied out, because the checks
                 // come after the run has ended.
                 LockWorldPixels(::Run().gAfterScreen);
                 const std::uint8_t* pixels = PixMapOf(::Run().gAfterScreen)->baseAddress;
                 afterAtSecondLoop.assign(pixels, pixels + 16);
                 UnlockWorldPixels(::Run().gAfterScreen);
             }},
        });
        host.Run(FilterHost::Dialog::Shown);
        ASSERT_EQ(afterAtSecondLoop.size(), 16u);
        // A world still holding its initial gray has not been rendered; the first two bytes are
        // enough to tell.
        const bool stillGray = afterAtSecondLoop[0] == kNewWorldGray && afterAtSecondLoop[1] == kNewWorldGray;
        EXPECT_EQ(stillGray, !automatic) << "the after-screen is rendered before the loop only when automatic";
    }
}

// Both limits are probed: a side of 15 locks at a modest ratio, while at a side of 20 the ratio
// decides. 300 to 20 is 15 to 1 and locks, 280 to 20 is 14 to 1 and does not, and 20 to 300 shows
// that the rule works both ways.
TEST_F(PreviewRunTest, SmallOrExtremeSelectionsLockTheMarquee)
{
    struct Case {
        const char* name;
        int width;
        int height;
        int messages;
        bool locked;
    } cases[] = {
        {"15 by 100", 15, 100, 1, true},
        {"300 by 20", 300, 20, 1, true},
        {"280 by 20", 280, 20, 0, false},
        {"20 by 300", 20, 300, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterHost host(PluginEntry());
        host.SetImage(TestPicture(c.width, c.height));
        host.SetSelection(Rect(0, 0, c.width, c.height));
        bool lockedInEditor = false;
        // The flag is read while the editor loop runs, so it shows what the user would meet there.
        Script({{kActionCancel, [&] { lockedInEditor = ::Run().gMarqueeLocked; }}});
        host.Run(FilterHost::Dialog::Shown);
        int boxes = 0;
        // Taking the messages also empties the list, so each case counts only its own boxes.
        for (const platform::MessageRecord& message : platform::TakeMessages())
            boxes += message.kind == platform::MessageRecord::MessageBox ? 1 : 0;
        EXPECT_EQ(boxes, c.messages);
        EXPECT_EQ(lockedInEditor, c.locked);
        EXPECT_EQ(mLoops, 1) << "the editor runs";
        // The fixture lives through all cases, so without this the second case would count 2.
        mLoops = 0;
    }
}
