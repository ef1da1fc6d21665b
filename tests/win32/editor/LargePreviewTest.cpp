// The Large Preview in running editors: opened with its key, it shows the
// marquee's part of the image painted exactly as the tool paints the same
// block (the whole image or a selection) from the parameters Apply saves,
// in several styles (two that follow the image's edges) and window sizes; changes made at once end in one
// painting of the newest style, and so does a change made while a painting
// runs in the background; Apply after it paints what Apply paints
// without it; it takes part in the z-order list and keeps its place in a
// file of its own.
#include "editor/win32/LargePreviewWin.h"
#include "engine/ParameterBlock.h"
#include "host/run/RunState.h"
#include "styles/ConfigFile.h"
#include "styles/LargePreviewPlacement.h"
#include "tests/win32/editor/EditorHarness.h"
#include "tests/win32/editor/WicImage.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <cstring>

using namespace editortest;
using filterhost::FilterHost;

namespace {

// The fixture adds no state of its own. Each test builds a host, fills a Script with steps that
// run while host->Run shows the editor, and lets the steps copy what they see into the test's
// locals. The steps capture those locals by reference, so they must live until Run returns; the
// checks come after it.
class LargePreview : public EditorTest {};

// Looks the window up afresh on each call and gives null while there is no manager or no such
// window. The steps that use the result without a check come after a wait that has already seen it
// non-null.
LargePreviewWin* Preview()
{
    return Manager() ? static_cast<LargePreviewWin*>(Manager()->Window(WindowKind::LargePreview)) : nullptr;
}

void ChooseStyle(const char* folder, const char* style)
{
    // The names are first turned into a command id, which then goes through the main window as a
    // menu choice would. The strings travel as plain integers, so they must stay alive through the
    // call.
    const auto id = static_cast<std::int32_t>(SendCommand(kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>(folder),
                                                          reinterpret_cast<std::intptr_t>(style)));
    Main()->MenuCommand(id);
}

// Waits until the Large Preview has painted what it is to show and the
// screen shows it.
Script::Step AwaitPainted()
{
    return [] {
        LargePreviewWin* preview = Preview();
        // The null test must come first, since the others use the pointer. A pending repaint
        // counts as not ready, so after a change this step does not accept the old picture.
        if (!preview || preview->Paintings() == 0 || preview->RepaintPending() || preview->Picture().pixels.empty())
            return false;
        // RDW_UPDATENOW paints before the call returns instead of when the queue is next empty,
        // and GdiFlush pushes out the batched drawing. Without both, a capture in the next step
        // could read old pixels.
        RedrawWindow(preview->View()->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        GdiFlush();
        return true;
    };
}

void SizePreview(int width, int height)
{
    // The size is that of the outer window, frame included, so the picture inside is smaller. With
    // SWP_NOZORDER the null second argument is ignored and the window order stays as it was.
    SetWindowPos(Preview()->GetHandle(), nullptr, 20, 20, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// What the window shows: its painting's region and the screen's pixels there.
struct Shown {
    // Counted from the filter area's top left corner, not the image's, with right and bottom just
    // outside the block.
    QDRect region{0, 0, 0, 0};
    screenshot::Image pixels;
};

// Region and pixels are taken in the same step so that they belong to the same painting. Call it
// only after AwaitPainted, as the window is used unchecked.
Shown TakeShown()
{
    Shown shown;
    LargePreviewWin* preview = Preview();
    shown.region = preview->Picture().region;
    RECT at = preview->View()->PictureRect();
    // The RECT is passed as two points, which turns both its corners from the view's client
    // coordinates into screen coordinates.
    MapWindowPoints(preview->View()->GetHandle(), nullptr, reinterpret_cast<POINT*>(&at), 2);
    // This reads the screen itself, so a window lying over the preview would show up in the
    // pixels.
    shown.pixels = screenshot::CaptureScreen(at);
    return shown;
}

// The tool's painting of the block from the parameters Apply saved: a run
// without the dialog in `host`.
filterhost::RgbImage PaintedWithout(const std::vector<std::uint8_t>& parameters, std::unique_ptr<FilterHost> host)
{
    // The parameters must be in place before Run, because a hidden dialog offers no other chance
    // to set them.
    host->SetParameters(parameters.data(), parameters.size());
    // An ASSERT cannot stand in a function that returns a value, so a failed run is only recorded
    // here and the image is returned all the same.
    EXPECT_EQ(host->Run(FilterHost::Dialog::Hidden).result, 0);
    return host->TakeImage();
}

// The pixels of `painted` that differ from the screen's in the region of
// the filter area `filter`; 0 when they agree.
int Differences(const Shown& shown, const filterhost::RgbImage& painted, const host::HostRect& filter)
{
    // A size mismatch gives -1, so that callers expecting 0 fail without pixels being read outside
    // the block. It also means that the comparison works only at one screen pixel to one image
    // pixel.
    if (shown.pixels.width != shown.region.right - shown.region.left
        || shown.pixels.height != shown.region.bottom - shown.region.top)
        return -1;
    int differences = 0;
    for (int y = 0; y < shown.pixels.height; ++y)
        for (int x = 0; x < shown.pixels.width; ++x) {
            // Moves from the window to the whole image. With a filter area at left 60, top 40 and
            // a region at left 10, top 5, the screen pixel (0, 0) is compared with image pixel
            // (70, 45).
            const std::uint8_t* p = painted.Pixel(filter.left + shown.region.left + x, filter.top + shown.region.top + y);
            // There is no tolerance: one step in one channel makes the pixel differ, and it counts
            // once however many channels are off.
            differences += shown.pixels.Pixel(x, y) != RGB(p[0], p[1], p[2]) ? 1 : 0;
        }
    return differences;
}

host::HostRect WholeOf(const filterhost::RgbImage& image)
{
    // The rectangle lists top, left, bottom, right, so height comes before width. Its 16-bit
    // members limit an image to 32767 pixels a side.
    return host::HostRect{0, 0, static_cast<std::int16_t>(image.height), static_cast<std::int16_t>(image.width)};
}

}  // namespace

// Each case paints twice: once in an editor where the preview was opened and sized before Apply,
// and once without the dialog from the bytes that Apply saved. The screen's block and the first
// run's whole image must both equal the second run's image.
TEST_F(LargePreview, ShowsWhatTheToolPaintsThereInStylesAndSizes)
{
    const filterhost::RgbImage photo = LoadSample("astronaut.png");
    // Top 40, left 60, bottom 480, right 500: a block away from the image's corner, so a forgotten
    // offset shows up as differences.
    const host::HostRect selection{40, 60, 480, 500};
    struct Case {
        const char* folder;
        const char* style;
        bool selected;
        SIZE window;
        const char* screenshot;
    };
    const Case cases[] = {
        {"Standard Styles", "Default", false, {520, 400}, nullptr},
        {"Impressionist", "Broken Color", true, {820, 640}, nullptr},
        {"Expressionist", "Swirling Night", false, {820, 640}, "large-preview"},
        {"Sketch and Ink", "Cross Hatch", true, {520, 400}, nullptr},
        {"Painterly", "Oil Sketch", true, {520, 400}, "large-preview-selection"},  // Image Edges
        {"Painterly", "Flowing Landscape", false, {820, 640}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder << "/" << c.style << (c.selected ? ", selection" : ", whole image")
                                        << ", " << c.window.cx << " x " << c.window.cy);
        const host::HostRect filter = c.selected ? selection : WholeOf(photo);
        // A new host for each case, so that no case paints on the result of the one before.
        auto host = MakeHost(photo, filter);
        Shown shown;
        Script script;
        script.WaitForEditor()
            .Do([&] {
                ChooseStyle(c.folder, c.style);
                // The key is posted and returns at once; the waiting step after it sees the window
                // appear and paint.
                PostCharacter(Main()->GetHandle(), 'l');
            })
            .Then(AwaitPainted())
            .Do([&] { SizePreview(c.window.cx, c.window.cy); })
            .Pause(100)
            .Then(AwaitPainted())
            .Do([&] {
                // The capture has to come before the click on Apply, which ends the editor and its
                // windows with it.
                shown = TakeShown();
                if (c.screenshot)
                    screenshot::SavePng(screenshot::CaptureWindow(Preview()->GetHandle()), c.screenshot);
                PostClick(Main()->GetHandle(), ControlCentre(kApplyButton));
            });
        const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
        // Checked first, since a script that did not reach its end leaves `shown` empty and the
        // later checks without meaning.
        ASSERT_TRUE(script.Finished());
        ASSERT_EQ(report.result, 0);
        const filterhost::RgbImage painted = PaintedWithout(host->ParameterBytes(), MakeHost(photo, filter));
        EXPECT_EQ(host->Image().pixels, painted.pixels) << "Apply after the Large Preview paints what it paints without";
        // Needed before the comparison: an empty Shown has an empty region and no pixels, and
        // Differences would return 0 for it.
        ASSERT_GT(shown.pixels.width, 0);
        EXPECT_EQ(Differences(shown, painted, filter), 0);
    }
}

// Counts paintings around a burst of changes made in one script step, then checks that the picture
// belongs to the last of them. The capital L opens the window here, where other tests use the
// small letter.
TEST_F(LargePreview, ChangesMadeAtOnceEndInOnePaintingOfTheNewestStyle)
{
    const filterhost::RgbImage photo = LoadSample("coffee.png");
    auto host = MakeHost(photo);
    int paintingsBefore = 0;
    int paintingsAfter = 0;
    Shown shown;
    QDRect fitted{0, 0, 0, 0};
    Script script;
    script.WaitForEditor()
        .Do([] { PostCharacter(Main()->GetHandle(), 'L'); })
        .Then(AwaitPainted())
        .Do([&] {
            // Read after the first wait, so the painting made on opening is already in the count.
            paintingsBefore = Preview()->Paintings();
            // Three styles and an edit in one go: only the last counts.
            ChooseStyle("Impressionist", "Haystacks");
            ChooseStyle("Textures", "Burlap");
            ChooseStyle("Standard Styles", "Bold Impasto");
            // The seed is written both to the style's field and to gParams so that the two agree.
            // It follows the last style choice and so is an edit of that style.
            Main()->SetStyleField(kMemberRandomSeed, 321);
            Painting().gParams.randomSeed = 321;
        })
        .Then(AwaitPainted())
        .Do([&] {
            paintingsAfter = Preview()->Paintings();
            // Taken before F is pressed, because the later comparison needs one screen pixel for
            // each image pixel. The key is posted, so the script then waits for the scale to
            // change first; AwaitPainted alone could accept the picture from before the key.
            shown = TakeShown();
            // F fits the whole area into the window.
            PostCharacter(Preview()->GetHandle(), 'f');
        })
        .Then([] { return Preview()->Scale() == LargePreviewScale::Fitted; })
        .Then(AwaitPainted())
        .Do([&] {
            fitted = Preview()->Picture().region;
            screenshot::SavePng(screenshot::CaptureWindow(Preview()->GetHandle()), "large-preview-fitted");
            PostClick(Main()->GetHandle(), ControlCentre(kApplyButton));
        });
    const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(report.result, 0);
    // With 1 painting before, the count must be 2 afterwards; one painting for each of the four
    // changes would make it 5.
    EXPECT_EQ(paintingsAfter, paintingsBefore + 1) << "the obsolete paintings were dropped";
    EXPECT_EQ(fitted.right - fitted.left, photo.width) << "fitted: the whole area";
    EXPECT_EQ(fitted.bottom - fitted.top, photo.height);
    const std::vector<std::uint8_t> saved = host->ParameterBytes();
    ParameterBlock block{};
    // Copying the bytes into a real ParameterBlock avoids reading them through a pointer of
    // another type. The saved bytes must number at least sizeof(block).
    std::memcpy(&block, saved.data(), sizeof(block));
    EXPECT_STREQ(block.styleName, "Bold Impasto");
    EXPECT_EQ(block.randomSeed, 321);
    // The saved parameters carry the seed 321, so this run repeats the same random choices as the
    // preview.
    const filterhost::RgbImage painted = PaintedWithout(saved, MakeHost(photo));
    EXPECT_EQ(Differences(shown, painted, WholeOf(photo)), 0);
}

// Starts a long painting and changes the style while it runs. The test accepts a machine that
// finishes too early, but then leaves out the check on the number of paintings.
TEST_F(LargePreview, AChangeWhileAPaintingRunsEndsWithTheNewestStyle)
{
    const filterhost::RgbImage photo = LoadSample("astronaut.png");
    auto host = MakeHost(photo);
    int paintingsAfter = 0;
    bool midway = false;
    int overtaken = 0;
    Shown shown;
    Script script;
    script.WaitForEditor()
        .Do([] { PostCharacter(Main()->GetHandle(), 'l'); })
        .Then(AwaitPainted())
        .Do([&] {
            SizePreview(820, 640);
            // A dense style: its painting is still running when the next
            // change comes, on any machine but the very quickest.
            ChooseStyle("Expressionist", "Swirling Night");
        })
        .Then([&] {
            // The step ends either when a painting is caught running or when nothing is pending
            // any more. Without the second way out, a painting that finished between two looks
            // would leave the script waiting.
            midway = Preview()->Painting();
            return midway || !Preview()->RepaintPending();
        })
        .Do([&] {
            overtaken = Preview()->Paintings();
            ChooseStyle("Sketch and Ink", "Cross Hatch");
        })
        .Then(AwaitPainted())
        .Do([&] {
            paintingsAfter = Preview()->Paintings();
            shown = TakeShown();
            PostClick(Main()->GetHandle(), ControlCentre(kApplyButton));
        });
    const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(report.result, 0);
    // If 1 painting was counted when the second style was chosen, 2 are expected at the end. A
    // count of 3 would mean that the overtaken painting was still counted as well.
    if (midway) {
        EXPECT_EQ(paintingsAfter, overtaken + 1) << "the painting overtaken was dropped";
    }
    const std::vector<std::uint8_t> saved = host->ParameterBytes();
    ParameterBlock block{};
    std::memcpy(&block, saved.data(), sizeof(block));
    EXPECT_STREQ(block.styleName, "Cross Hatch");
    const filterhost::RgbImage painted = PaintedWithout(saved, MakeHost(photo));
    EXPECT_EQ(host->Image().pixels, painted.pixels) << "Apply after the Large Preview paints what it paints without";
    ASSERT_GT(shown.pixels.width, 0);
    EXPECT_EQ(Differences(shown, painted, WholeOf(photo)), 0);
}

// The first run moves, hides and leaves the preview; the second run checks that it opens at the
// stored place. Both runs end with Escape, so the place is kept although the painting is
// cancelled.
TEST_F(LargePreview, TakesPartInTheZOrderListAndKeepsItsPlaceInAFileOfItsOwn)
{
    auto host = MakeHost(LoadSample("chelsea.png"));
    bool frontWhenOpened = false;
    bool disabledWithTheEditor = false;
    bool hiddenByCtrlW = false;
    bool mainFrontAfter = false;
    Script script;
    script.WaitForEditor()
        .Do([] { PostClick(Main()->GetHandle(), ControlCentre(kLargePreviewButton)); })
        .Then(AwaitPainted())
        .Do([&] {
            // Position 0 in the list is the front window.
            frontWhenOpened = Manager()->ZOrderAt(0) == Preview();
            Manager()->SetEnabled(false);
            // Read between the two SetEnabled calls, and the editor is enabled again before the
            // next input is posted.
            disabledWithTheEditor = !IsWindowEnabled(Preview()->GetHandle());
            Manager()->SetEnabled(true);
            SetWindowPos(Preview()->GetHandle(), nullptr, 90, 70, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
            // Control characters number the letters from 1, and W is the 23rd, which is 0x17.
            PostCharacter(Preview()->GetHandle(), 0x17);  // Ctrl+W
        })
        .Pause(200)
        .Do([&] {
            // Ctrl+W only hides the window: Preview() still finds it here, and its handle can
            // still be asked.
            hiddenByCtrlW = !IsWindowVisible(Preview()->GetHandle());
            mainFrontAfter = Manager()->ZOrderAt(0) == Main();
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    // A run left with Escape returns 1, whereas the runs ended with Apply return 0.
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_TRUE(frontWhenOpened);
    EXPECT_TRUE(disabledWithTheEditor);
    EXPECT_TRUE(hiddenByCtrlW);
    EXPECT_TRUE(mainFrontAfter);
    // An unchanged size shows that the preview's place was not added to the shared configuration
    // file.
    EXPECT_EQ(ConfigBytes().size(), kConfigFileBytes) << "Corvelle.cfg keeps its six records";
    const auto placement = ReadLargePreviewPlacement();
    // Stops the test when nothing was stored, since the next lines read through the result.
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->left, 90);
    EXPECT_EQ(placement->top, 70);
    EXPECT_EQ(placement->width, 640);
    EXPECT_EQ(placement->height, 480);

    // The next run opens it there.
    auto again = MakeHost(LoadSample("chelsea.png"));
    // Filled inside the second script, because the window is gone once Run returns.
    RECT reopened{};
    Script second;
    second.WaitForEditor()
        .Do([] { PostCharacter(Main()->GetHandle(), 'l'); })
        .Then([] { return Preview() != nullptr; })
        .Do([&] {
            // GetWindowRect gives the outer window in screen coordinates, the same measure
            // SetWindowPos took in the first run, so 90 and 640 compare directly. The script waits
            // only for the window to exist, as its painting does not matter here.
            GetWindowRect(Preview()->GetHandle(), &reopened);
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(again->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_EQ(reopened.left, 90);
    EXPECT_EQ(reopened.right - reopened.left, 640);
}
