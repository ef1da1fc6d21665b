// Popup menu controls, the numbered style menus and the bitmap popup, with
// real menus, a real popup window and mouse messages.
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/RecordingWindowSuite.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/NumberedPopupMenu.h"
#include "ui/win32/PopupMenuControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testwin::RecordingWindow;

constexpr int kPopupId = 30;
// Eight pictures of 17 make a popup 136 pixels high.
constexpr int kPictureWidth = 172;
constexpr int kPictureHeight = 17;
constexpr int kPictureCount = 8;

// Gives each picture its own colour. Index 7 yields RGB(210, 45, 128); from index 9 on the green
// part would drop below zero, so the formula suits at most nine pictures.
COLORREF PictureColor(int index)
{
    return RGB(30 * index, 255 - 30 * index, 128);
}

// The suite passes itself to the base template, which reads kWindowRect from it and keeps a
// separate static window for each suite. The rectangle has to be public for that.
class PopupTest : public testwin::RecordingWindowSuite<PopupTest> {
public:
    static constexpr RECT kWindowRect{200, 200, 500, 400};

protected:
    // The window owns the popup from AddControl on. The returned pointer is only for looking at it
    // and must not be deleted by the test.
    BitmapPopup* AddPictures(int selected)
    {
        auto* popup = new BitmapPopup(gWindow->GetHandle(), RECT{40, 90, 40 + kPictureWidth, 90 + kPictureHeight},
                                      kPopupId);
        for (int index = 0; index < kPictureCount; ++index)
            popup->AddPicture(testwin::SolidPicture(kPictureWidth, kPictureHeight, PictureColor(index)), nullptr);
        // Set without a notification, so that choosing the starting picture does not count as a
        // change.
        popup->SetValue(selected, Redraw::No, Notify::No);
        gWindow->AddControl(std::unique_ptr<Control>(popup));
        return popup;
    }

    // A point in the popup window over picture `index`.
    static POINT OverPicture(int index) { return POINT{20, index * kPictureHeight + kPictureHeight / 2}; }
};

TEST_F(PopupTest, StyleNumberingStartsAgainAfterAReset)
{
    NumberedPopupMenu styles(Window(), RECT{}, 15, StyleNumbering::Reset);
    NumberedPopupMenu firstFolder(Window(), RECT{}, 0, StyleNumbering::Continue);
    NumberedPopupMenu secondFolder(Window(), RECT{}, 0, StyleNumbering::Continue);
    EXPECT_EQ(styles.StyleNumber(), 0);
    EXPECT_EQ(firstFolder.StyleNumber(), 1);
    EXPECT_EQ(secondFolder.StyleNumber(), 2);
    firstFolder.CreateMenu();
    secondFolder.CreateMenu();
    // An id is the style number times 500 plus the item's position: 1 x 500 + 0 here, then 501,
    // and 2 x 500 + 0 for the second folder.
    EXPECT_EQ(firstFolder.AppendNumberedItem("Default"), 500);
    EXPECT_EQ(firstFolder.AppendNumberedItem("Impasto"), 501);
    EXPECT_EQ(secondFolder.AppendNumberedItem("Sketch"), 1000);

    // Resets the count while the earlier menus still exist, so the number 0 is handed out a second
    // time.
    NumberedPopupMenu again(Window(), RECT{}, 15, StyleNumbering::Reset);
    EXPECT_EQ(again.StyleNumber(), 0);
}

TEST_F(PopupTest, EveryConstructionAdvancesTheMenuCounter)
{
    // Numbers go round at 131, so that ids (number x 500 + position) fit
    // the 16 bits a menu command carries.
    constexpr std::int32_t kNumbers = 131;
    // Other tests in the same process construct menus too, so the counter may stand anywhere and
    // the expectations are relative to it. With 130 here, the next menu gets 0.
    const std::int32_t before = PopupMenuControl::NextMenuNumber();
    PopupMenuControl plain(Window(), RECT{}, 1);
    EXPECT_EQ(plain.MenuNumber(), before);
    NumberedPopupMenu numbered(Window(), RECT{}, 2, StyleNumbering::Reset);
    EXPECT_EQ(numbered.MenuNumber(), (before + 1) % kNumbers);
    PopupMenuControl another(Window(), RECT{}, 3);
    EXPECT_EQ(another.MenuNumber(), (before + 2) % kNumbers);
    EXPECT_EQ(PopupMenuControl::NextMenuNumber(), (before + 3) % kNumbers);
    // A full round of constructions passes through every number. The highest, 130, gives ids up to
    // 130 x 500 + 499 = 65499; number 131 would reach 65999 and no longer fit.
    for (int i = 0; i < kNumbers; ++i) {
        PopupMenuControl passing(Window(), RECT{}, 4);
        ASSERT_LT(passing.MenuNumber() * 500 + 499, 65536) << "after " << i << " more menus";
    }

    another.CreateMenu();
    another.AppendItem("One");
    another.AppendItem("Two");
    const std::int32_t first = another.MenuNumber() * 500;
    EXPECT_EQ(another.OwnsCommand(first), 1);
    EXPECT_EQ(another.OwnsCommand(first + 1), 1);
    // Two items own two ids. The id after them is not owned although it lies within the menu's
    // block of 500, and the one before the first is outside that block.
    EXPECT_EQ(another.OwnsCommand(first + 2), 0);
    EXPECT_EQ(another.OwnsCommand(first - 1), 0);
}

TEST_F(PopupTest, ItemsAreFoundIgnoringCase)
{
    PopupMenuControl menu(Window(), RECT{}, 1);
    menu.CreateMenu();
    menu.AppendItem("Blend");
    menu.AppendItem("Overlay");
    menu.AppendItem("Under");
    const std::int32_t base = menu.MenuNumber() * 500;
    EXPECT_EQ(menu.SelectByText("overlay", Redraw::No), 1);
    EXPECT_EQ(menu.Selected(), base + 1);
    EXPECT_EQ(menu.SelectByText("Missing", Redraw::No), 0);
    // A search that finds nothing leaves the earlier selection as it was.
    EXPECT_EQ(menu.Selected(), base + 1);
    char text[64] = {};
    menu.GetItemText(base + 2, text, sizeof(text));
    EXPECT_STREQ(text, "Under");
    menu.RemoveItem("BLEND");
    // The control's own count and the Windows menu must shrink together.
    EXPECT_EQ(menu.ItemCount(), 2);
    EXPECT_EQ(GetMenuItemCount(menu.GetMenu()), 2);
    // The id base + 1 must still name an item after the first item has gone.
    EXPECT_EQ(menu.CheckItem(base + 1, CheckMark::On), 1);
    EXPECT_TRUE(GetMenuState(menu.GetMenu(), base + 1, MF_BYCOMMAND) & MF_CHECKED);
    PopupMenuControl withoutMenu(Window(), RECT{}, 2);
    // CreateMenu was not called for this one, so there is nothing to check and the answer is 0.
    EXPECT_EQ(withoutMenu.CheckItem(0, CheckMark::On), 0);
}

TEST_F(PopupTest, StyleMenuFindsFolderSubmenusIgnoringCase)
{
    NumberedPopupMenu styles(Window(), RECT{}, 15, StyleNumbering::Reset);
    NumberedPopupMenu standard(Window(), RECT{}, 0, StyleNumbering::Continue);
    NumberedPopupMenu mine(Window(), RECT{}, 0, StyleNumbering::Continue);
    styles.CreateMenu();
    standard.CreateMenu();
    mine.CreateMenu();
    // The calls below go through the StyleMenu interface, and the casts turn the expected folders
    // into the same pointer type for the comparison.
    StyleMenu& menu = styles;
    menu.AddSubmenu(&standard, "Standard Styles");
    menu.AddSubmenu(&mine, "My Styles");
    EXPECT_EQ(menu.FindSubmenu("standard styles"), static_cast<StyleMenu*>(&standard));
    EXPECT_EQ(menu.FindSubmenu("MY STYLES"), static_cast<StyleMenu*>(&mine));
    EXPECT_EQ(menu.FindSubmenu("Other"), nullptr);
    const std::int32_t id = standard.AppendNumberedItem("Default");
    menu.CheckItem(id, CheckMark::On);
    // Looking up by command id also searches attached submenus, so the top menu finds an item that
    // only the folder holds.
    EXPECT_TRUE(GetMenuState(styles.GetMenu(), id, MF_BYCOMMAND) & MF_CHECKED) << "found through the submenu";
    menu.RemoveAll();
    EXPECT_EQ(GetMenuItemCount(styles.GetMenu()), 0);
    EXPECT_EQ(menu.FindSubmenu("Standard Styles"), nullptr);
    // Destroying a menu takes its attached submenus with it. The folder menus belong to their own
    // controls, so RemoveAll has to detach them instead.
    EXPECT_TRUE(IsMenu(standard.GetMenu())) << "the submenus stay alive";
}

// Picks the last item of the menu that is up, from inside its loop (the
// up arrow from no selection goes to the last item).
VOID CALLBACK PickLastItem(HWND window, UINT, UINT_PTR timer, DWORD)
{
    // Killed first, so that the keys are posted once.
    KillTimer(window, timer);
    // Posted to the queue, from which the menu's loop reads its keys in order: the arrow must
    // select before Return chooses.
    PostMessageA(window, WM_KEYDOWN, VK_UP, 0);
    PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
}

// Ends a menu that is still up, so that no test can hang in its loop.
VOID CALLBACK EndAnyMenu(HWND window, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(window, timer);
    EndMenu();
}

TEST_F(PopupTest, PressShowsTheMenuAndTheChoiceReachesTheWindow)
{
    auto* menu = new PopupMenuControl(Window(), RECT{20, 20, 120, 36}, kPopupId);
    menu->CreateMenu();
    menu->AppendItem("First");
    menu->AppendItem("Second");
    gWindow->AddControl(std::unique_ptr<Control>(menu));
    // Both timers have to run before the press, since an open menu keeps control in its own
    // message loop. That loop dispatches WM_TIMER, so the callbacks run while the menu is up.
    SetTimer(Window(), 77, 100, &PickLastItem);
    SetTimer(Window(), 78, 3000, &EndAnyMenu);
    scripted::Press(Window(), POINT{30, 25});
    // Handles whatever is still queued after the menu has closed, before the commands are counted.
    scripted::Pump();
    // The window is shared by the whole suite, so a timer left behind could fire during a later
    // test.
    KillTimer(Window(), 78);
    ASSERT_EQ(gWindow->commands.size(), 1u);
    // "Second" is at position 1.
    EXPECT_EQ(gWindow->commands[0], menu->MenuNumber() * 500 + 1);
}

TEST_F(PopupTest, OpensWithTheCurrentPictureOverTheControl)
{
    BitmapPopup* popup = AddPictures(3);
    scripted::Press(Window(), POINT{60, 95});
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_NE(popup->PopupWindow(), nullptr);
    EXPECT_EQ(GetCapture(), popup->PopupWindow()) << "the popup takes every mouse message";
    RECT placed{};
    GetWindowRect(popup->PopupWindow(), &placed);
    // The popup's rectangle is in screen coordinates, the control's in those of the window, so the
    // corner is converted before comparing.
    POINT control{40, 90};
    ClientToScreen(Window(), &control);
    EXPECT_EQ(placed.left, control.x);
    // The popup moves up by the selected index times the picture height, 3 x 17 = 51, which puts
    // picture 3 exactly over the control.
    EXPECT_EQ(placed.top, control.y - 51) << "three pictures of 17 above the control";
    EXPECT_EQ(placed.bottom - placed.top, 136);
    EXPECT_EQ(placed.right - placed.left, kPictureWidth);
    scripted::Release(Window(), POINT{60, 95});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->PopupWindow(), nullptr);
}

TEST_F(PopupTest, ReleaseChoosesOnlyADifferentPicture)
{
    struct Case {
        const char* name;
        int selected;
        int releasedOver;  // -1: outside the popup
        // How many changes the window hears of: none when the value ends as it began.
        int notifications;
        int finalValue;
    };
    const Case cases[] = {
        {"another picture", 3, 6, 1, 6},
        {"the same picture", 3, 3, 0, 3},
        {"outside the popup", 3, -1, 0, 3},
        {"the first picture", 5, 0, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BitmapPopup* popup = AddPictures(test.selected);
        // Drops the change recorded by the case before, so the count belongs to this case alone.
        gWindow->changes.clear();
        scripted::Press(Window(), POINT{60, 95});
        ASSERT_TRUE(popup->IsOpen());
        HWND popupWindow = popup->PopupWindow();
        // The popup is 172 wide, so x = 212 lies to the right of it.
        const POINT target = test.releasedOver < 0 ? POINT{kPictureWidth + 40, 10} : OverPicture(test.releasedOver);
        // The script names the popup window: its points are the popup's.
        scripted::MoveTo(popupWindow, OverPicture(1));
        // The detour over picture 1 matters for "the same picture": the value goes from 3 to 1 and
        // back to 3, and still no change may be reported. The comparison is with the value before
        // the press, not with the last picture passed.
        scripted::MoveTo(popupWindow, target);
        EXPECT_EQ(popup->GetValue(), test.releasedOver) << "the picture under the mouse is current";
        scripted::Release(popupWindow, target);
        EXPECT_FALSE(popup->IsOpen());
        ASSERT_EQ(static_cast<int>(gWindow->changes.size()), test.notifications);
        if (test.notifications == 1) {
            EXPECT_EQ(gWindow->changes[0].id, kPopupId);
            EXPECT_EQ(gWindow->changes[0].value, test.finalValue);
        }
        // Outside the popup the value was -1 while the button was down; the release brings the
        // earlier selection, 3, back.
        EXPECT_EQ(popup->GetValue(), test.finalValue);
        EXPECT_EQ(gWindow->TrackingControl(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        // The next case adds a popup with the same id and rectangle, so this one has to leave the
        // window first.
        gWindow->TakeControl(popup);
    }
}

}  // namespace
