// The main window's own controls: Randomize, the seed field, Jitter Frames,
// the display and automatic-preview toggles, and the about box, which
// switches the editor off while it is up, closes with a click, Esc, Enter or
// Space and gives the focus back after;
// switching the display repaints the image window from its background.
#include "editor/win32/ImageWindow.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StyleRecord.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/win32/editor/EditorHarness.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/Control.h"

using namespace editortest;
using filterhost::FilterHost;

namespace {

class EditorControls : public EditorTest {};

StyleRecord CurrentStyle()
{
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    SendCommand(kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(&style));
    return style;
}

// The seed Randomize gives right after the generator is seeded with `seed`.
std::int32_t RandomizedSeed(std::uint32_t seed)
{
    RandomSequence random;
    random.Seed(seed);
    return random.Rand() * 1000 / kRandMax;
}

void Click(int controlId)
{
    PostClick(Main()->GetHandle(), ControlCentre(controlId));
}

}  // namespace

TEST_F(EditorControls, RandomizeAndTheSeedFieldSetTheSeedEverywhere)
{
    auto host = MakeHost(LoadSample("coffee.png"));
    struct Seen {
        std::int32_t expected;
        std::int32_t field;
        std::int32_t style;
        std::int32_t params;
    };
    std::vector<Seen> seen;
    std::int32_t expected = 0;
    const auto look = [&] {
        seen.push_back(Seen{expected, static_cast<std::int32_t>(Main()->FindControl(kSeedField)->GetValue()),
                            CurrentStyle().randomSeed, Painting().gParams.randomSeed});
    };
    Script script;
    script.WaitForEditor();
    for (std::uint32_t generator : {1u, 77u, 40000u}) {
        script
            .Do([&expected, generator] {
                expected = RandomizedSeed(generator);
                Painting().random.Seed(generator);
                Click(kRandomizeButton);
            })
            .Pause(150)
            .Do(look);
    }
    script
        .Do([&] {
            // Typed into the field.
            expected = 456;
            Main()->FindControl(kSeedField)->SetValue(456, Redraw::Yes, Notify::Yes);
        })
        .Pause(100)
        .Do(look)
        .Do([] { PostKey(Main()->GetHandle(), VK_ESCAPE); });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.expected);
        EXPECT_GE(s.field, 0);
        EXPECT_LE(s.field, 1000);
        EXPECT_EQ(s.field, s.expected);
        EXPECT_EQ(s.style, s.expected);
        EXPECT_EQ(s.params, s.expected);
    }
}

TEST_F(EditorControls, TogglesSwitchJitterFramesTheDisplayAndAutomaticPreview)
{
    auto host = MakeHost(LoadSample("chelsea.png"));
    std::int32_t jitterStyle = -1;
    std::int16_t jitterParams = -1;
    ImageDisplay display = ImageDisplay::WholeImage;
    bool automatic = false;
    COLORREF imageCorner = 0;
    Script script;
    script.WaitForEditor()
        .Do([] {
            Click(kJitterFramesToggle);
            Click(kDisplayToggle);
            Click(kAutoPreviewToggle);
        })
        .Pause(300)
        .Do([&] {
            jitterStyle = CurrentStyle().jitterFrames;
            jitterParams = Painting().gParams.jitterFrames;
            display = ::Run().gImageDisplay;
            automatic = ::Run().gAutoPreview;
            // The before-screen fills the image window now: no gray band.
            imageCorner = screenshot::CaptureWindow(Main()->Image()->GetHandle()).Pixel(2, 2);
            SaveMainWindow("editor-toggles");
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_EQ(jitterStyle, 1);
    EXPECT_EQ(jitterParams, 1);
    EXPECT_EQ(display, ImageDisplay::PreviewRegion);
    EXPECT_TRUE(automatic);
    EXPECT_NE(imageCorner, RGB(128, 128, 128));
}

TEST_F(EditorControls, TheAboutBoxSwitchesTheEditorOffWhileItIsUp)
{
    StopWatchingMessages();
    auto host = MakeHost(LoadSample("coffee.png"));
    bool sawBoxWithEditorOff = false;
    bool focusBack = false;
    Script script;
    script.WaitForEditor()
        .Do([] { Click(kAboutButton); })
        .Then([&] {
            HWND box = FindWindowA("#32770", nullptr);
            if (!box || !IsWindowVisible(box))
                return false;
            sawBoxWithEditorOff = ::Run().gEditorEnabled == 0 && !IsWindowEnabled(Main()->GetHandle());
            // A click closes the box.
            PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            return true;
        })
        .Then([] { return ::Run().gEditorEnabled == 1; })
        .Pause(100)
        .Do([&] {
            focusBack = GetFocus() == Main()->GetHandle();
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(sawBoxWithEditorOff);
    EXPECT_TRUE(focusBack);
}

TEST_F(EditorControls, TheAboutBoxClosesWithEscEnterAndSpace)
{
    StopWatchingMessages();
    auto host = MakeHost(LoadSample("coffee.png"));
    struct Case {
        UINT key;
        const char* name;
        bool focused = false;  // the box had the keyboard focus
        bool closed = false;
    };
    Case cases[] = {{VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"}};
    constexpr int kTicksToClose = 30;
    HWND box = nullptr;
    Script script;
    script.WaitForEditor();
    for (Case& c : cases) {
        script.Do([] { Click(kAboutButton); })
            .Then([&box] {
                box = FindWindowA("#32770", nullptr);
                return box && IsWindowVisible(box);
            })
            .Pause(100)
            .Do([&box, &c] {
                // Typed as a user types: to the window with the focus.
                c.focused = GetFocus() == box;
                PostKey(GetFocus() ? GetFocus() : box, c.key);
            })
            .Then([&box, &c, ticks = 0]() mutable {
                if (ticks < kTicksToClose)
                    c.closed = !IsWindow(box);
                // A box the key left open is closed by a click, so that the
                // run goes on and the test reports it.
                if (!c.closed && ++ticks == kTicksToClose) {
                    PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                    PostMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                }
                return !IsWindow(box) && ::Run().gEditorEnabled == 1;
            })
            .Pause(100);
    }
    script.Do([] { PostKey(Main()->GetHandle(), VK_ESCAPE); });
    // The keys close the box only: neither Enter nor Esc reaches the editor,
    // which the last Esc then cancels.
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_TRUE(script.Finished());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.focused);
        EXPECT_TRUE(c.closed);
    }
}

TEST_F(EditorControls, TheShownRegionLeavesNoTraceOfTheWiderThumbnail)
{
    // 100 by 60: the thumbnail is 100 wide at x = 24, the 60-pixel region
    // shown in its place starts at x = 44.
    auto host = MakeHost(FlatImage(100, 60, 200));
    const POINT beside{30, 74};
    COLORREF thumbnail = 0;
    COLORREF region = 0;
    Script script;
    script.WaitForEditor()
        .Pause(200)
        .Do([&] {
            thumbnail = screenshot::CaptureWindow(Main()->Image()->GetHandle()).Pixel(beside.x, beside.y);
            Click(kDisplayToggle);
        })
        .Pause(300)
        .Do([&] {
            region = screenshot::CaptureWindow(Main()->Image()->GetHandle()).Pixel(beside.x, beside.y);
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    EXPECT_EQ(thumbnail, RGB(200, 200, 200));
    EXPECT_EQ(region, RGB(128, 128, 128)) << "the window's gray background beside the region";
}
