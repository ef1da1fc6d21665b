// The image window's marquee: a locked marquee neither shows the hand nor
// moves; with automatic preview off a drag shows the stretched thumbnail and
// fetches pixels only on release, with it on every move fetches a region.
#include "editor/win32/ImageWindow.h"
#include "editor/win32/PreviewWindow.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "tests/win32/editor/EditorHarness.h"

#include <algorithm>

using namespace editortest;
using filterhost::FilterHost;

namespace {

// Adds nothing to EditorTest. Each test queues its steps in a Script and then calls Run, which
// returns once the editor has ended, so the steps fill their captured locals before the checks
// read them.
class EditorMarquee : public EditorTest {};

// Takes the sides as left, top, right, bottom and stores them in HostRect's own order: top, left,
// bottom, right. The casts keep 16 bits, so a side must lie between -32768 and 32767.
host::HostRect Rect(int left, int top, int right, int bottom)
{
    return host::HostRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                          static_cast<std::int16_t>(bottom), static_cast<std::int16_t>(right)};
}

// Call it only from a script step: without a running editor Main() is null and there is no window
// to ask.
HWND ImageHandle()
{
    return Main()->Image()->GetHandle();
}

// The requests for a region of `side` after the first preview (which is
// asked for twice: to store it, then unchanged while the editor runs).
int FetchesAfterTheFirst(const filterhost::RunReport& report, int side)
{
    int count = 0;
    for (const host::HostRect& request : report.requests)
        count += request.right - request.left == side && request.bottom - request.top == side ? 1 : 0;
    // The two opening requests are taken off: six requests of this side give 4, and a run that
    // asked fewer than twice gives a negative number, which no caller expects.
    return count - 2;
}

}  // namespace

TEST_F(EditorMarquee, ALockedMarqueeShowsNoHandAndDoesNotMove)
{
    const filterhost::RgbImage photo = LoadSample("coffee.png");
    auto host = MakeHost(photo, Rect(100, 100, 115, 200));
    HCURSOR overMarquee = nullptr;
    bool dragged = true;
    RECT before{};
    RECT after{};
    Script script;
    script.WaitForEditor()
        .Do([&] {
            before = Main()->Image()->Marquee();
            const POINT centre = RectCentre(before);
            // Sent, not posted: the window procedure has handled the move before SendMessageA
            // returns, so GetCursor on the next line reads the cursor that this move left.
            SendMessageA(ImageHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
            overMarquee = GetCursor();
            PostMouse(ImageHandle(), WM_LBUTTONDOWN, centre, MK_LBUTTON);
            PostMouse(ImageHandle(), WM_MOUSEMOVE, POINT{centre.x + 20, centre.y + 20}, MK_LBUTTON);
        })
        .Pause(200)
        .Do([&] {
            // Read before the release is posted, since a finished drag could not be told from one
            // that never began.
            dragged = Main()->Image()->IsDragging();
            after = Main()->Image()->Marquee();
            const POINT centre = RectCentre(before);
            PostMouse(ImageHandle(), WM_LBUTTONUP, POINT{centre.x + 20, centre.y + 20}, 0);
        })
        .Pause(200)
        .Do([] { PostKey(Main()->GetHandle(), VK_ESCAPE); });
    const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
    EXPECT_EQ(report.result, 1);
    EXPECT_TRUE(::Run().gMarqueeLocked);
    // LoadCursorA hands back the handle already loaded for a resource, so comparing handles tells
    // which cursor was shown.
    EXPECT_NE(overMarquee, LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ImageWindow::kOpenHandCursor)));
    EXPECT_NE(overMarquee, LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ImageWindow::kClosedHandCursor)));
    EXPECT_FALSE(dragged);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(FetchesAfterTheFirst(report, 14), 0) << "the region of a 15 by 100 selection is 14 square";
}

// Makes the same drag of three moves and a release with the setting off and then on. Off, the
// release alone gives 1; on, the moves and the release give 3 + 1 = 4.
TEST_F(EditorMarquee, AutomaticPreviewDecidesWhenADragFetchesPixels)
{
    struct Case {
        const char* name;
        bool automatic;
        int fetches;
    } cases[] = {
        {"off: only the release fetches", false, 1},
        {"on: every move fetches", true, 4},
    };
    const filterhost::RgbImage photo = LoadSample("astronaut.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = MakeHost(photo);
        ::Run().gAutoPreview = c.automatic;
        HCURSOR overMarquee = nullptr;
        COLORREF previewWhileDragging = 0;
        COLORREF thumbnailUnderMarquee = 0;
        Script script;
        script.WaitForEditor()
            .Do([&] {
                const POINT centre = RectCentre(Main()->Image()->Marquee());
                SendMessageA(ImageHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
                overMarquee = GetCursor();
                PostMouse(ImageHandle(), WM_LBUTTONDOWN, centre, MK_LBUTTON);
                PostMouse(ImageHandle(), WM_MOUSEMOVE, POINT{centre.x + 10, centre.y}, MK_LBUTTON);
                PostMouse(ImageHandle(), WM_MOUSEMOVE, POINT{centre.x + 20, centre.y}, MK_LBUTTON);
                PostMouse(ImageHandle(), WM_MOUSEMOVE, POINT{centre.x + 30, centre.y}, MK_LBUTTON);
            })
            .WaitForEditor()
            .Pause(300)
            .Do([&] {
                if (!c.automatic) {
                    // The preview shows the thumbnail under the marquee,
                    // stretched: its middle is the thumbnail's there.
                    const RECT marquee = Main()->Image()->Marquee();
                    // Both windows are captured before the release is posted, because the release
                    // fetches real pixels and the stretched thumbnail would be gone.
                    const screenshot::Image image = screenshot::CaptureWindow(ImageHandle());
                    thumbnailUnderMarquee = image.Pixel(RectCentre(marquee).x, RectCentre(marquee).y);
                    const screenshot::Image preview = screenshot::CaptureWindow(Main()->Preview()->GetHandle());
                    previewWhileDragging = preview.Pixel(74, 74);
                }
                const POINT centre = RectCentre(Main()->Image()->Marquee());
                PostMouse(ImageHandle(), WM_LBUTTONUP, centre, 0);
            })
            .WaitForEditor()
            .Pause(200)
            .Do([] { PostKey(Main()->GetHandle(), VK_ESCAPE); });
        const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
        EXPECT_EQ(report.result, 1);
        EXPECT_EQ(overMarquee, LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ImageWindow::kOpenHandCursor)));
        EXPECT_EQ(FetchesAfterTheFirst(report, 148), c.fetches);
        if (!c.automatic) {
            // The three channel differences are added up, 765 at most. A difference of 15 in each
            // gives 45 and passes, while 20 in each gives 60 and fails; the slack allows for the
            // stretching.
            const int difference = std::abs(GetRValue(previewWhileDragging) - GetRValue(thumbnailUnderMarquee))
                + std::abs(GetGValue(previewWhileDragging) - GetGValue(thumbnailUnderMarquee))
                + std::abs(GetBValue(previewWhileDragging) - GetBValue(thumbnailUnderMarquee));
            EXPECT_LT(difference, 60) << "the stretched thumbnail";
        }
    }
}

TEST_F(EditorMarquee, AClickOnTheShownRegionRendersAQuickPreview)
{
    const filterhost::RgbImage photo = LoadSample("chelsea.png");
    auto host = MakeHost(photo);
    ::Run().gImageDisplay = ImageDisplay::PreviewRegion;
    ::Run().gAutoPreview = true;  // the preview window shows the after-screen
    std::vector<std::uint8_t> afterBefore;
    std::vector<std::uint8_t> afterClick;
    // Copies the first 64 bytes of the after-screen between lock and unlock. The vector owns its
    // copy, so a later rendering cannot alter the bytes kept from before the click.
    const auto readAfter = [](std::vector<std::uint8_t>& into) {
        LockWorldPixels(::Run().gAfterScreen);
        const std::uint8_t* pixels = PixMapOf(::Run().gAfterScreen)->baseAddress;
        into.assign(pixels, pixels + 64);
        UnlockWorldPixels(::Run().gAfterScreen);
    };
    Script script;
    script.WaitForEditor()
        .Do([&] {
            readAfter(afterBefore);
            PostClick(ImageHandle(), POINT{74, 74});
        })
        .Pause(300)
        .Do([&] {
            readAfter(afterClick);
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    // Shows that the start of the after-screen changed, not what it shows. Steps that never ran
    // would leave two empty, equal vectors and fail here.
    EXPECT_NE(afterBefore, afterClick);
}

TEST_F(EditorMarquee, DraggedPastTheRightEdgeItStopsThereWithItsSize)
{
    const filterhost::RgbImage photo = LoadSample("coffee.png");
    auto host = MakeHost(photo);
    RECT before{};
    RECT after{};
    RECT area{};
    Script script;
    script.WaitForEditor()
        .Do([&] {
            before = Main()->Image()->Marquee();
            const POINT centre = RectCentre(before);
            PostMouse(ImageHandle(), WM_LBUTTONDOWN, centre, MK_LBUTTON);
            PostMouse(ImageHandle(), WM_MOUSEMOVE, POINT{centre.x + 400, centre.y}, MK_LBUTTON);
            PostMouse(ImageHandle(), WM_LBUTTONUP, POINT{centre.x + 400, centre.y}, 0);
        })
        .WaitForEditor()
        .Pause(200)
        .Do([&] {
            after = Main()->Image()->Marquee();
            area = Main()->Image()->DrawingArea();
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    const filterhost::RunReport report = host->Run(FilterHost::Dialog::Shown);
    EXPECT_EQ(report.result, 1);
    EXPECT_EQ(after.right, area.right) << "touching the edge";
    EXPECT_EQ(after.right - after.left, before.right - before.left) << "its size unchanged";
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // The last request of the run is the one the release caused. The selection is the whole image,
    // so its right edge is the photograph's width, and the left edge should be that width less
    // 148.
    const host::HostRect fetched = report.requests.back();
    EXPECT_EQ(fetched.right, photo.width) << "the region fetched at the image's right edge";
    EXPECT_EQ(fetched.right - fetched.left, 148);
}

TEST_F(EditorMarquee, ANarrowMarqueeIsDrawnFourPixelsWide)
{
    // 8000 by 100: the 100-pixel region is under two thumbnail pixels wide.
    auto host = MakeHost(FlatImage(8000, 100, 200));
    RECT marquee{};
    // The image is a flat gray of 200, so neither the black nor the white found below can come
    // from the photograph.
    COLORREF farEdge = 0;
    COLORREF inside = 0;
    Script script;
    script.WaitForEditor()
        .Pause(200)
        .Do([&] {
            marquee = Main()->Image()->Marquee();
            // Widened to 4 each way, then moved back inside the drawing area.
            const RECT area = Main()->Image()->DrawingArea();
            RECT frame{marquee.left, marquee.top, marquee.left + 4, marquee.top + 4};
            // Each offset is zero or negative, so a frame that fits stays put. A frame ending at
            // 150 in an area ending at 148 moves by min(0, 148 - 150) = -2.
            OffsetRect(&frame, std::min<LONG>(0, area.right - frame.right), std::min<LONG>(0, area.bottom - frame.bottom));
            const screenshot::Image image = screenshot::CaptureWindow(ImageHandle());
            // The right side is exclusive, so right - 1 is the last of the four columns, and one
            // row below the top keeps clear of the frame's upper side.
            farEdge = image.Pixel(frame.right - 1, frame.top + 1);
            inside = image.Pixel(frame.left + 1, frame.top + 1);
            PostKey(Main()->GetHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    // Marquee() reports the true size, here 100 * 148 / 8000 = 1.85 thumbnail pixels before
    // rounding; only the drawing is widened to 4.
    EXPECT_LT(marquee.right - marquee.left, 4);
    EXPECT_EQ(farEdge, RGB(0, 0, 0)) << "the black frame's right side, 4 pixels from its left";
    EXPECT_EQ(inside, RGB(255, 255, 255)) << "the white frame one pixel inside";
}
