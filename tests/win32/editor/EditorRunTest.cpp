// Whole filter runs with the editor, driven through the real entry point by
// scripted input: the thumbnail and the first region, a style chosen from the
// menu, an edit, Preview, a dragged marquee and Apply, whose image must be
// the bytes a run without the dialog paints from the parameters it saved.
#include "editor/win32/ImageWindow.h"
#include "editor/win32/PreviewWindow.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/win32/editor/EditorHarness.h"
#include "tests/win32/editor/WicImage.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/LinkedNumericField.h"

#include <cstring>

using namespace editortest;
using filterhost::FilterHost;

namespace {

// Adds nothing to EditorTest. The editor is alive only inside Run, so whatever a step wants
// checked it copies into locals, and the checks read those after Run has returned.
class EditorRun : public EditorTest {};

// HostRect is filled top first, so Rect(150, 0, 250, 100) becomes {0, 150, 100, 250}. Each side
// must fit in 16 signed bits.
host::HostRect Rect(int left, int top, int right, int bottom)
{
    return host::HostRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                          static_cast<std::int16_t>(bottom), static_cast<std::int16_t>(right)};
}

// How many pixels of the main window's style-name line have `color`.
int NameLinePixels(COLORREF color)
{
    const screenshot::Image window = screenshot::CaptureWindow(Main()->GetHandle());
    int count = 0;
    // The line is taken as the 15 rows from 81 to 95. Only an exact colour match counts, so pixels
    // blended at the edges of letters would be left out.
    for (int y = 81; y < 96; ++y)
        for (int x = MainWin::kNameArea.left; x < MainWin::kNameArea.right; ++x)
            count += window.Pixel(x, y) == color ? 1 : 0;
    return count;
}

// Asks the application group for the menu item of a style, passing both names as pointers in the
// command's integer arguments. The answer serves as a WM_COMMAND identifier, so it can choose the
// style without opening the menu.
std::int32_t MenuIdOf(const char* folder, const char* style)
{
    return static_cast<std::int32_t>(SendCommand(kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>(folder),
                                                 reinterpret_cast<std::intptr_t>(style)));
}

// Both sides must be 148, so the rows fetched for the thumbnail are passed over.
bool IsPreviewRequest(const host::HostRect& rect)
{
    return rect.bottom - rect.top == 148 && rect.right - rect.left == 148;
}

// Copies the bytes into a block of its own, which makes no demand on the vector's alignment. Fewer
// bytes than a block leave it all zeros, which then fails the checks on it; surplus bytes are
// ignored.
ParameterBlock BlockOf(const std::vector<std::uint8_t>& bytes)
{
    ParameterBlock block{};
    if (bytes.size() >= sizeof(block))
        std::memcpy(&block, bytes.data(), sizeof(block));
    return block;
}

}  // namespace

TEST_F(EditorRun, LoadsTheThumbnailAndTheFirstRegionForTheImageWindow)
{
    // The thumbnail is 148 wide with its height rounded down: 148 * 200 / 300 = 98.67 gives 98. In
    // these cases the region is a centred square, its side 148 or the shorter side if that is
    // less: for 300 by 200 it starts at (300 - 148) / 2 = 76 and (200 - 148) / 2 = 26, for 400 by
    // 100 at (400 - 100) / 2 = 150 with a side of 100.
    struct Case {
        const char* name;
        int width;
        int height;
        int thumbnailWidth;
        int thumbnailHeight;
        host::HostRect region;
    } cases[] = {
        {"400 by 100", 400, 100, 148, 37, Rect(150, 0, 250, 100)},
        {"300 by 200", 300, 200, 148, 98, Rect(76, 26, 224, 174)},
    };
    const filterhost::RgbImage photo = LoadSample("coffee.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = MakeHost(photo, Rect(0, 0, c.width, c.height));
        int thumbnailWidth = 0;
        int thumbnailHeight = 0;
        Script script;
        script.WaitForEditor()
            .Do([&] {
                thumbnailWidth = WorldWidth(::Run().gThumbnail);
                thumbnailHeight = WorldHeight(::Run().gThumbnail);
            })
            .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kCancelButton)); });
        const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
        EXPECT_EQ(thumbnailWidth, c.thumbnailWidth);
        EXPECT_EQ(thumbnailHeight, c.thumbnailHeight);
        // Start's first row, one call per thumbnail row, then the region
        // for the first preview and, unchanged, for the editor loop.
        ASSERT_EQ(report.requests.size(), static_cast<std::size_t>(c.thumbnailHeight + 3));
        // The size check above expects 37 + 3 = 40 and 98 + 3 = 101 requests and ends the test on
        // a mismatch, so a last request exists here.
        const host::HostRect region = report.requests.back();
        EXPECT_EQ(region.left, c.region.left);
        EXPECT_EQ(region.top, c.region.top);
        EXPECT_EQ(region.right, c.region.right);
        EXPECT_EQ(region.bottom, c.region.bottom);
        EXPECT_EQ(report.result, 1);
    }
}

TEST_F(EditorRun, AppliesTheChosenAndEditedStyleAsARunWithoutTheDialogWould)
{
    const filterhost::RgbImage photo = LoadSample("astronaut.png");
    auto host = MakeHost(photo);
    std::vector<std::uint8_t> savedBeforeRendering;
    // The first call in the applying stage that finds parameters fills the copy, and later calls
    // leave it alone, so it holds what was stored when applying began and not what the host has at
    // the end.
    host->OnContinue([&](int) {
        if (::Run().gUIStage == kStageApplying && savedBeforeRendering.empty())
            savedBeforeRendering = host->ParameterBytes();
    });
    int whiteWhenChosen = 0;
    int greyWhenChosen = 0;
    int whiteWhenEdited = 0;
    int greyWhenEdited = 0;
    Script script;
    script.WaitForEditor()
        .Do([] {
            // The style menu, as a user opens and walks it: the fourth folder
            // (Impressionist), its first style.
            PostClick(Main()->GetHandle(), RectCentre(MainWin::kNameArea));
        })
        .Then([] { return FindWindowA("#32768", nullptr) != nullptr; })
        .Do([] {
            // The step before waits for a window of the system's menu class, because keys posted
            // sooner would go to the main window instead. The first Down selects the first entry,
            // so four reach the fourth; Right opens the folder on its first style and Return picks
            // it.
            HWND main = Main()->GetHandle();
            for (int i = 0; i < 4; ++i)
                PostKey(main, VK_DOWN);
            PostKey(main, VK_RIGHT);
            PostKey(main, VK_RETURN);
        })
        .Then([] { return Main()->ShownStyle() == "Broken Color"; })
        .Pause(200)
        .Do([&] {
            whiteWhenChosen = NameLinePixels(RGB(255, 255, 255));
            greyWhenChosen = NameLinePixels(RGB(192, 192, 192));
            // The first edit, as a panel makes it.
            Main()->SetStyleField(kMemberHorizontalJitter, 80);
            Painting().gParams.horizontalJitter = 80;
        })
        .Pause(200)
        .Do([&] {
            whiteWhenEdited = NameLinePixels(RGB(255, 255, 255));
            greyWhenEdited = NameLinePixels(RGB(192, 192, 192));
            PostClick(Main()->GetHandle(), ControlCentre(kPreviewButton));
        })
        .Then([] { return Main()->Preview()->ShowingAfter(); })
        .Do([] {
            // Drag the marquee past the image's left edge.
            HWND image = Main()->Image()->GetHandle();
            const POINT grab = RectCentre(Main()->Image()->Marquee());
            PostMouse(image, WM_LBUTTONDOWN, grab, MK_LBUTTON);
            PostMouse(image, WM_MOUSEMOVE, POINT{grab.x - 60, grab.y - 10}, MK_LBUTTON);
            // The release lies 200 pixels left of the grab, more than the marquee can travel, so
            // it should stop at 0 and not beyond.
            PostMouse(image, WM_LBUTTONUP, POINT{grab.x - 200, grab.y - 10}, 0);
        })
        .WaitForEditor()
        .Pause(100)
        .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kApplyButton)); });
    const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(report.result, 0);

    EXPECT_GT(whiteWhenChosen, 0) << "a chosen style's name is white";
    EXPECT_EQ(greyWhenChosen, 0);
    EXPECT_EQ(whiteWhenEdited, 0) << "the first edit turns it grey";
    EXPECT_GT(greyWhenEdited, 0);

    std::vector<host::HostRect> previews;
    for (const host::HostRect& request : report.requests)
        if (IsPreviewRequest(request))
            previews.push_back(request);
    ASSERT_GE(previews.size(), 3u);
    // Entries 0 and 1 are the first region, asked for twice; entry 2 is the next request, made
    // after the drag. The size check above keeps the index in range.
    EXPECT_EQ(previews[2].left, 0) << "the region moved to the image's left edge";
    EXPECT_EQ(previews[2].right, 148);

    ASSERT_EQ(savedBeforeRendering.size(), kParameterBlockBytes) << "saved before the band renderer started";
    EXPECT_EQ(std::vector<std::uint8_t>(savedBeforeRendering.begin(), savedBeforeRendering.begin() + 4),
              (std::vector<std::uint8_t>{2, 0, 0, 0}));
    const ParameterBlock saved = BlockOf(savedBeforeRendering);
    EXPECT_STREQ(saved.folderName, "Impressionist");
    EXPECT_STREQ(saved.styleName, "Broken Color");
    EXPECT_EQ(saved.horizontalJitter, 80);
    EXPECT_EQ(saved.styleModified, 1);
    EXPECT_NE(host->Image().pixels, photo.pixels) << "the style painted the photograph";

    // For a person to compare with the tool: the block and the painting.
    std::string error;
    wicimage::WritePng(ArtifactPath("editor-apply-result.png"), host->Image(), error);
    SaveArtifact("editor-apply-params.bin", savedBeforeRendering);

    // The same parameters without the dialog paint the same bytes.
    auto repeat = MakeHost(photo);
    // Besides the photograph, the block is all that this host is given, so equal bytes show that
    // it carries the style, the edit and whatever else the painting depends on.
    repeat->SetParameters(savedBeforeRendering.data(), savedBeforeRendering.size());
    EXPECT_EQ(repeat->Run(FilterHost::Dialog::Hidden).result, 0);
    EXPECT_EQ(repeat->Image().pixels, host->Image().pixels);
}

TEST_F(EditorRun, CancelReturnsOneAndTheNextRunsKeepTheLastStyle)
{
    const filterhost::RgbImage photo = LoadSample("chelsea.png");
    // An edited run: a style from the menu, a new seed, Apply.
    auto first = MakeHost(photo);
    Script script;
    script.WaitForEditor()
        .Do([] { PostMessageA(Main()->GetHandle(), WM_COMMAND, MenuIdOf("Standard Styles", "Loose Wash"), 0); })
        .Then([] { return Main()->ShownStyle() == "Loose Wash"; })
        .Do([] {
            // A missing control or one of another class gives null. The assertion then leaves this
            // step only: the script goes on to Apply, and the test is still marked as failed.
            auto* seed = dynamic_cast<LinkedNumericField*>(Main()->FindControl(kSeedField));
            ASSERT_NE(seed, nullptr);
            // Notify::Yes reports the change as a user's entry would be, so that it counts as an
            // edit; the block below must hold the seed 321 and the modified flag.
            seed->SetValue(321, Redraw::Yes, Notify::Yes);
        })
        .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kApplyButton)); });
    ASSERT_EQ(first->Run(FilterHost::Dialog::Shown).result, 0);
    const std::vector<std::uint8_t> stored = first->ParameterBytes();
    const ParameterBlock block = BlockOf(stored);
    EXPECT_STREQ(block.styleName, "Loose Wash");
    EXPECT_EQ(block.randomSeed, 321);
    EXPECT_EQ(block.styleModified, 1);

    // The host repeating the filter: no dialog, the same picture.
    auto repeat = MakeHost(photo);
    repeat->SetParameters(stored.data(), stored.size());
    EXPECT_EQ(repeat->Run(FilterHost::Dialog::Hidden).result, 0);
    EXPECT_EQ(repeat->Image().pixels, first->Image().pixels);

    // The dialog again: the same folder, style, modified flag and values.
    auto again = MakeHost(photo);
    again->SetParameters(stored.data(), stored.size());
    // Each of the four starts at a value the checks reject, so a reading step that never ran
    // cannot pass.
    std::string folder;
    std::string style;
    bool modified = false;
    std::int32_t seed = -1;
    Script second;
    second.WaitForEditor()
        .Do([&] {
            folder = Main()->ShownFolder();
            style = Main()->ShownStyle();
            modified = Main()->IsModified();
            seed = static_cast<std::int32_t>(Main()->FindControl(kSeedField)->GetValue());
        })
        .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kCancelButton)); });
    const filterhost::RunReport cancelled = again->Run(FilterHost::Dialog::Shown);
    EXPECT_EQ(cancelled.result, 1);
    EXPECT_EQ(again->Image().pixels, photo.pixels) << "Cancel leaves the image untouched";
    EXPECT_EQ(folder, "Standard Styles");
    EXPECT_EQ(style, "Loose Wash");
    EXPECT_TRUE(modified);
    EXPECT_EQ(seed, 321);
}
