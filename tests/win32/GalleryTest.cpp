// A gallery of the framework's controls on the module's real artwork: the
// main window's buttons and toggles, a panel's sliders, fields, picture
// popups and illustration, and the colour panel's four-state toggles. Each
// window is photographed into the artifacts folder (open and pressed looks
// too); the assertions check that the artwork gives the controls their
// sizes and the sliders the figures they are designed for.
#include "bitmaps/dib/OffscreenWorld.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/support/win32/Screenshot.h"
#include "tests/win32/TestWindows.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/CartoonWinX.h"
#include "ui/win32/CurrentPort.h"
#include "ui/win32/FourStateToggle.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/PopupMenuControl.h"
#include "ui/win32/SwitchableSlider.h"
#include "ui/win32/ToggleButton.h"
#include "ui/win32/ValueSlider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testwin::RecordingWindow;

// Pictures of the module, by id.
constexpr int kMainBackground = 108;
constexpr int kCoverageBackground = 268;
constexpr int kColorBackground = 267;
constexpr int kCloseBox = 114;
constexpr int kCloseBoxPressed = 115;
constexpr int kTrack = 214;
constexpr int kThumb = 215;
constexpr int kDisabledTrack = 276;
constexpr int kDisabledThumb = 277;
constexpr int kScaledTrack = 221;
constexpr int kScaledThumb = 222;
constexpr int kColorTrack = 220;
constexpr COLORREF kClear = RGB(255, 255, 255);

// Relative to the working directory, so the file is found only when the program runs from the
// expected folder. LoadThumbnail copes with its absence.
const char* const kThumbnailFile = "..\\..\\tests\\fixtures\\win32\\coffee-thumbnail.bmp";

// For buttons with two looks; the members for pressed looks keep their defaults.
ButtonImages Pair(int up, int down)
{
    ButtonImages images;
    images.up = up;
    images.down = down;
    return images;
}

// The arguments run off, off pressed, on, on pressed, but `down` receives the third. For a
// four-state toggle `up` and `down` are the resting looks, off and on, and the pressed ones have
// members of their own. Mixing up the middle two arguments would show a pressed picture at rest.
ButtonImages FourStates(int off, int offPressed, int on, int onPressed)
{
    ButtonImages images;
    images.up = off;
    images.down = on;
    images.offPressed = offPressed;
    images.onPressed = onPressed;
    return images;
}

// The thumb comes first and the track second; both are picture numbers, so swapping them would
// compile.
SliderImages Slider(int thumb, int track)
{
    SliderImages images;
    images.thumb = thumb;
    images.track = track;
    return images;
}

// The two scale-dependent options go together: a scaled slider also gets thumbAtEdge, a linear one
// neither. Options not set here keep their defaults.
SliderOptions Range(std::int32_t maximum, int endGap, SliderScale scale)
{
    const bool scaled = scale == SliderScale::Scaled;
    SliderOptions options;
    options.maximum = maximum;
    options.endGap = endGap;
    options.thumbAtEdge = scaled;
    options.scaled = scaled;
    return options;
}

// A position without a size: right and bottom stay 0 and the control takes its extent from its
// picture. It suits buttons and toggles; the sliders and fields below get full rectangles.
RECT At(int x, int y)
{
    return RECT{x, y, 0, 0};
}

// The stroke placement illustration: the thumbnail with a dot on every
// sample of the grid, drawn through the current port into the offscreen.
class DotsIllustration : public CartoonWinX {
public:
    using CartoonWinX::CartoonWinX;

    void Paint(HDC dc, const RECT*) override
    {
        // The order of the steps matters: the background first, then the dots into the offscreen,
        // and the copy to the window at the end. The dots thus appear all at once and never half
        // drawn.
        DrawBackground(dc);
        Offscreen* offscreen = GetOffscreen();
        const SampleGrid& grid = Grid();
        // Sends the ovals to the offscreen instead of the window. The port is shared by all
        // drawing code, so it is emptied again after the loops.
        SetPortDC(offscreen->GetDC());
        for (int row = 0; row < grid.rowCount; ++row) {
            for (int column = 0; column < grid.columnCount; ++column) {
                const int x = grid.columns[column];
                const int y = grid.rows[row];
                // Whole-number division: a sample size of 7 gives a radius of 3.
                const int radius = grid.sampleSize / 2;
                // Green grows with the row so that the rows can be told apart: 0x4000 in row 0,
                // 0x5800 in row 1. The sum fits 16 bits up to row 7, where it is 0xE800.
                RGBForeColor(QDColor{0xFFFF, static_cast<std::uint16_t>(0x4000 + row * 0x1800), 0x3000});
                // Ovals include their right and bottom edges, so a radius of 3 covers 7 pixels and
                // the dot is centred on its sample.
                PaintOval(QDRect{static_cast<std::int16_t>(y - radius), static_cast<std::int16_t>(x - radius),
                                 static_cast<std::int16_t>(y + radius), static_cast<std::int16_t>(x + radius)});
                // The outline comes after the fill, which would otherwise paint over it, and needs
                // its own colour because both use the foreground colour.
                ForeColor(kWhiteColor);
                FrameOval(QDRect{static_cast<std::int16_t>(y - radius), static_cast<std::int16_t>(x - radius),
                                 static_cast<std::int16_t>(y + radius), static_cast<std::int16_t>(x + radius)});
            }
        }
        SetPortDC(nullptr);
        const RECT client = ClientRect();
        // The same rectangle serves as source and target, so the picture is copied without
        // scaling.
        offscreen->CopyTo(dc, client, client);
    }
};

// An illustration's rectangle fitted to the image (FitToImage gives the
// right and bottom edges inclusive).
RECT Fitted(RECT rect)
{
    CartoonWinX::FitToImage(rect);
    return RECT{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

// The thumbnail the illustrations draw over: the sample photograph, or a
// gradient when the fixture is not where the program runs from.
GraphicsPort* LoadThumbnail()
{
    GraphicsPort* world = nullptr;
    HBITMAP photo = static_cast<HBITMAP>(
        LoadImageA(nullptr, kThumbnailFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP size{};
    if (photo)
        GetObjectA(photo, sizeof(size), &size);
    const QDRect bounds{0, 0, static_cast<std::int16_t>(photo ? size.bmHeight : 100),
                        static_cast<std::int16_t>(photo ? size.bmWidth : 150)};
    if (Failed(NewWorld(world, bounds, 4)))
        return nullptr;
    if (photo) {
        HDC screen = GetDC(nullptr);
        DibFromBitmap(screen, photo, world->dib);
        ReleaseDC(nullptr, screen);
        DeleteObject(photo);
    }
    return world;
}

// Shares one host window and one thumbnail among all gallery tests; the windows themselves are
// made anew by each test.
class GalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gHost = new testwin::HostWindow(RECT{0, 0, 1200, 800});
        gThumbnail = LoadThumbnail();
        // Hands over the address of the static pointer, not the world itself, so the variable has
        // to stay in place while the sources are set. The same thumbnail serves as both sources.
        CartoonWinX::SetImageSources(&gThumbnail, &gThumbnail);
    }

    static void TearDownTestSuite()
    {
        // The sources are withdrawn before the world they lead to is disposed of, so no
        // illustration can reach a world that is gone.
        CartoonWinX::SetImageSources(nullptr, nullptr);
        DisposeWorld(gThumbnail);
        delete gHost;
    }

    // A window with `background` as its picture, placed and sized by it.
    static std::unique_ptr<RecordingWindow> Window(int background, int x, int y)
    {
        // The 10 by 10 rectangle is a placeholder. MoveToPicture, called once the window exists
        // and has its background, replaces it with the size of the picture. A missing picture is
        // not noticed here; the tests ask HasPicture themselves.
        auto window = std::make_unique<RecordingWindow>(gHost->Get(), RECT{x, y, x + 10, y + 10});
        window->SetBackground(background);
        window->CreateModeless();
        window->MoveToPicture(x, y);
        return window;
    }

    static void Photograph(RecordingWindow& window, const char* name)
    {
        window.Show();
        window.BringToTop();
        // Repaints the window and all its children at once instead of waiting for a paint message,
        // so the picture shows the latest values. The pump afterwards lets messages still in the
        // queue take effect before the capture.
        RedrawWindow(window.GetHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        scripted::PumpFor(100);
        // SavePng returns an empty result on failure, so a picture that was not written fails the
        // test.
        EXPECT_FALSE(screenshot::SavePng(screenshot::CaptureWindow(window.GetHandle()), name).empty());
    }

    // The window owns the field from AddControl on; the returned pointer is for further settings,
    // such as the range of the main window's number field.
    static LinkedNumericField* Field(RecordingWindow& window, const RECT& bounds, int id, const char* text)
    {
        auto* field = new LinkedNumericField(&window, bounds, id, text);
        window.AddControl(std::unique_ptr<Control>(field));
        field->Create();
        return field;
    }

    static testwin::HostWindow* gHost;
    static GraphicsPort* gThumbnail;
};

testwin::HostWindow* GalleryTest::gHost = nullptr;
GraphicsPort* GalleryTest::gThumbnail = nullptr;

TEST_F(GalleryTest, MainWindow)
{
    auto window = Window(kMainBackground, 40, 40);
    ASSERT_TRUE(window->HasPicture()) << "the main window's artwork";
    int width = 0, height = 0;
    window->GetPlacement(nullptr, nullptr, &width, &height);
    // The size comes from the background picture, as the window was created at 10 by 10.
    EXPECT_EQ(width, 522);
    EXPECT_EQ(height, 360);

    struct Placed {
        int id;
        int x, y;
        int up, down;
        bool toggle;
    };
    // Columns are id, x, y, the two pictures and whether it is a toggle. Control 14 names the same
    // picture twice, so it looks the same when pressed.
    const Placed buttons[] = {
        {5, 5, 7, 123, 124, false},    {6, 385, 62, 210, 211, false},  {7, 385, 83, 212, 213, false},
        {14, 363, 92, 118, 118, false}, {11, 427, 132, 192, 193, false}, {10, 474, 132, 190, 191, false},
        {12, 427, 190, 188, 189, false}, {13, 474, 190, 198, 199, false}, {9, 450, 243, 194, 195, false},
        {16, 12, 323, 225, 226, false},  {3, 221, 309, 196, 197, false},  {2, 355, 309, 112, 113, false},
        {1, 435, 309, 110, 111, false},  {8, 142, 321, 206, 207, true},   {18, 172, 274, 200, 201, true},
        {19, 326, 274, 202, 203, true},
    };
    for (const Placed& placed : buttons) {
        if (placed.toggle)
            window->AddToggleButton(At(placed.x, placed.y), placed.id, Pair(placed.up, placed.down));
        else
            window->AddPushButton(At(placed.x, placed.y), placed.id, Pair(placed.up, placed.down));
    }
    // A reference to the control's own rectangle, used again below to aim the mouse. The placement
    // gave it no size, so width and height here come from the picture.
    const RECT& apply = window->FindControl(1)->Bounds();
    EXPECT_EQ(apply.right - apply.left, 72) << "sized by its picture";
    EXPECT_EQ(apply.bottom - apply.top, 30);
    // FindControl returns the general control type, so the cast relies on id 19 having been added
    // as a toggle above. It is switched on without a report, which keeps the change list clear for
    // the click on Apply.
    static_cast<BitmapButton*>(window->FindControl(19))->SetValue(1, Redraw::No, Notify::No);

    auto* folder = new PopupMenuControl(window->GetHandle(), RECT{133, 63, 363, 80}, 20);
    auto* style = new PopupMenuControl(window->GetHandle(), RECT{133, 79, 363, 96}, 21);
    for (PopupMenuControl* menu : {folder, style}) {
        // The menu is created before entries are appended to it. The window takes ownership right
        // after, while `folder` and `style` stay usable for filling and selecting.
        menu->CreateMenu();
        window->AddControl(std::unique_ptr<Control>(menu));
    }
    folder->AppendItem("Standard Styles");
    style->AppendItem("Impasto");
    style->AppendItem("Default");
    folder->SelectByText("Standard Styles", Redraw::No);
    style->SelectByText("default", Redraw::No);
    Field(*window, RECT{57, 326, 85, 344}, 17, "1")->SetRange(0, 1000);
    Photograph(*window, "gallery-main");

    // Apply held down: its pressed look.
    scripted::Press(window->GetHandle(), POINT{apply.left + 20, apply.top + 10});
    // The button is still held during this picture, as no release has been sent. The release then
    // lands on the same point, inside the 72 by 30 button, which completes the click.
    Photograph(*window, "gallery-main-apply-pressed");
    scripted::Release(window->GetHandle(), POINT{apply.left + 20, apply.top + 10});
    ASSERT_FALSE(window->changes.empty());
    EXPECT_EQ(window->changes.back().id, 1);
}

TEST_F(GalleryTest, CoveragePanel)
{
    auto window = Window(kCoverageBackground, 600, 40);
    ASSERT_TRUE(window->HasPicture());
    window->AddPushButton(At(7, 9), 1, Pair(kCloseBox, kCloseBoxPressed));

    ValueSlider* density =
        window->AddSlider(RECT{6, 54, 180, 71}, 2, Slider(kScaledThumb, kScaledTrack),
                          Range(99999, 8, SliderScale::Scaled));
    // White in the pictures of this slider is treated as see-through.
    density->SetTransparentColor(kClear, 2);
    density->SetValue(1250, Redraw::No, Notify::No);
    ValueSlider* horizontal = window->AddSlider(RECT{6, 137, 179, 150}, 3, Slider(kThumb, kTrack),
                                                Range(100, 11, SliderScale::Linear));
    horizontal->SetValue(50, Redraw::No, Notify::No);
    // This slider carries a second pair of pictures and starts with the disabled look; it is still
    // given a value.
    SwitchableSlider* vertical =
        window->AddSwitchableSlider(RECT{6, 170, 179, 183}, 4, Slider(kThumb, kTrack), kDisabledThumb, kDisabledTrack,
                                    Range(100, 11, SliderScale::Linear), SliderLook::Disabled);
    vertical->SetValue(30, Redraw::No, Notify::No);
    // The example slider of the design, with the real artwork.
    EXPECT_EQ(horizontal->Travel(), 116);
    // Pixels per unit: 116 pixels of travel for a maximum of 100. At that ratio the value 50 lies
    // 58 pixels along.
    EXPECT_FLOAT_EQ(horizontal->Factor(), 1.16f);

    Field(*window, RECT{187, 51, 222, 69}, 5, "1250");
    Field(*window, RECT{187, 134, 222, 152}, 6, "50");
    Field(*window, RECT{187, 167, 222, 185}, 7, "30");

    auto* layering = new BitmapPopup(window->GetHandle(), RECT{56, 89, 108, 115}, 8);
    layering->AddItem(186, nullptr);
    layering->AddItem(187, nullptr);
    auto* mixing = new BitmapPopup(window->GetHandle(), RECT{170, 89, 222, 115}, 9);
    // Five pictures, 181 to 185, become the entries 0 to 4; the value of the popup is such an
    // index and not a picture number.
    for (int id = 181; id <= 185; ++id)
        mixing->AddItem(id, nullptr);
    window->AddControl(std::unique_ptr<Control>(layering));
    window->AddControl(std::unique_ptr<Control>(mixing));

    // Declared after the window, so it is destroyed first and never outlives the window whose
    // pointer it holds.
    DotsIllustration illustration(GetModuleHandleA(nullptr), window->GetHandle(), Fitted(RECT{240, 51, 366, 177}),
                                  nullptr, window.get());
    ASSERT_TRUE(illustration.Create());
    illustration.ShowNow();
    Photograph(*window, "gallery-coverage");

    // The mixing popup open over the panel, "Over" framed.
    mixing->SetValue(1, Redraw::No, Notify::No);
    // The point lies inside the closed popup, which spans 170 to 222 and 89 to 115. The button
    // stays down while the choice is made.
    scripted::Press(window->GetHandle(), POINT{190, 100});
    ASSERT_TRUE(mixing->IsOpen());
    // Entries are 26 pixels high, so y = 26 * 3 + 10 = 88 falls into the one from 78 to 104, index
    // 3. The coordinates belong to the popup's window, not to the panel.
    scripted::MoveTo(mixing->PopupWindow(), POINT{20, 26 * 3 + 10});
    RECT popup{};
    GetWindowRect(mixing->PopupWindow(), &popup);
    RECT both{};
    RECT panel{};
    GetWindowRect(window->GetHandle(), &panel);
    // The open list is a window of its own and may reach beyond the panel. The picture is
    // therefore taken from the screen, over the smallest rectangle that holds both.
    UnionRect(&both, &panel, &popup);
    scripted::PumpFor(100);
    EXPECT_FALSE(screenshot::SavePng(screenshot::CaptureScreen(both), "gallery-coverage-mixing-open").empty());
    // Letting go over an entry chooses it, so the value moves from 1 to 3.
    scripted::Release(mixing->PopupWindow(), POINT{20, 26 * 3 + 10});
    EXPECT_EQ(mixing->GetValue(), 3) << "Sum chosen";
    Photograph(*window, "gallery-coverage-after-choice");
}

TEST_F(GalleryTest, ColorPanel)
{
    auto window = Window(kColorBackground, 600, 300);
    ASSERT_TRUE(window->HasPicture());
    window->AddPushButton(At(7, 9), 1, Pair(kCloseBox, kCloseBoxPressed));
    struct Toggle {
        int id, x, y;
        ButtonImages images;
        int state;
    };
    // The last column is the starting state, 0 for off and 1 for on. Toggles 2 and 4 share one set
    // of pictures, 3 and 5 another.
    const Toggle toggles[] = {
        {2, 6, 55, FourStates(128, 129, 130, 131), 1},   {3, 6, 71, FourStates(132, 133, 134, 135), 0},
        {4, 128, 55, FourStates(128, 129, 130, 131), 0}, {5, 128, 71, FourStates(132, 133, 134, 135), 1},
    };
    for (const Toggle& toggle : toggles) {
        auto* button = new FourStateToggle(window->GetHandle(), At(toggle.x, toggle.y), toggle.id, toggle.images);
        button->SetValue(toggle.state, Redraw::No, Notify::No);
        window->AddControl(std::unique_ptr<Control>(button));
    }
    window->AddPushButton(At(102, 70), 6, Pair(116, 117));
    window->AddPushButton(At(224, 70), 7, Pair(116, 117));
    const int values[] = {10, 40, 70};
    // Rows are 32 apart, with tops at 107, 139 and 171. Slider 10 + i goes with field 20 + i, and
    // both show the same starting value.
    for (int i = 0; i < 3; ++i) {
        const int top = 107 + 32 * i;
        ValueSlider* slider =
            window->AddSlider(RECT{6, top, 204, top + 13}, 10 + i, Slider(kThumb, kColorTrack),
                              Range(100, 11, SliderScale::Linear));
        slider->SetValue(values[i], Redraw::No, Notify::No);
        // The string is a temporary that lives until the end of this statement, which covers both
        // the construction and the creation of the field.
        Field(*window, RECT{212, top - 4, 240, top + 14}, 20 + i, std::to_string(values[i]).c_str());
    }
    DotsIllustration illustration(GetModuleHandleA(nullptr), window->GetHandle(), Fitted(RECT{259, 52, 384, 177}),
                                  nullptr, window.get());
    ASSERT_TRUE(illustration.Create());
    illustration.ShowNow();
    Photograph(*window, "gallery-color");

    // The pressed look of an "on" four-state toggle.
    const RECT& fromImage = window->FindControl(2)->Bounds();
    // Toggle 2 starts on, state 1. Holding it down gives state 3, on and pressed; letting go
    // completes the click and leaves state 0, off. The picture has to be taken between the two,
    // while state 3 lasts.
    scripted::Press(window->GetHandle(), POINT{fromImage.left + 5, fromImage.top + 5});
    EXPECT_EQ(static_cast<BitmapButton*>(window->FindControl(2))->GetState(), 3);
    Photograph(*window, "gallery-color-toggle-pressed");
    scripted::Release(window->GetHandle(), POINT{fromImage.left + 5, fromImage.top + 5});
    EXPECT_EQ(static_cast<BitmapButton*>(window->FindControl(2))->GetState(), 0);
}

}  // namespace
