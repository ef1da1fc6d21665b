// The resources of the plug-in module, read from the .8bf file itself: every
// bitmap with its id, type, size and format, the icons and cursors, the
// dialog templates control by control, and the strings exactly as quoted.
#include "resources/DialogIds.h"
#include "tests/support/PluginEntry.h"
#include "tests/unit/resources/ExpectedBrushes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Loads the module on the first call and hands the same handle to every later one. It is not
// freed, so it stays valid for the whole run. If loading fails, the null handle is kept as well
// and no second attempt is made.
HMODULE Plugin()
{
    static HMODULE module = LoadLibraryA(CORVELLE_PLUGIN_FILE);
    return module;
}

// A bitmap resource has no file header: the bytes begin with the info header, which is why the
// offsets used below count from 0.
std::vector<unsigned char> Bitmap(int id)
{
    return PluginResource(MAKEINTRESOURCEA(2), id);  // RT_BITMAP
}

TEST(Resources, EveryBuiltInBrushIsAGrayMaskOfItsSize)
{
    for (const ExpectedBrush& brush : kExpectedBrushes) {
        SCOPED_TRACE(brush.id);
        std::vector<unsigned char> dib = Bitmap(brush.id);
        // An assertion ends the whole test, not just this round, so the brushes after a missing
        // one are not looked at. The expectation below lets the loop go on.
        ASSERT_FALSE(dib.empty());
        // The check answers with a text that is empty when all is well, so a failure prints what
        // it found.
        EXPECT_EQ(CheckBrushDib(dib.data(), dib.size(), brush), "");
    }
}

// Window backgrounds at the sizes their windows take, and every control
// picture at the size its place in the window gives it.
struct ExpectedPicture {
    int id;
    // In pixels.
    int width, height;
};
// Only bitmaps with a row here are checked for size and format, so a new picture needs its own
// row. The order of the rows does not matter; each is looked up by id.
constexpr ExpectedPicture kPictures[] = {
    {108, 522, 360}, {267, 400, 200}, {268, 382, 200}, {269, 220, 340}, {270, 382, 200}, {271, 382, 200},
    {272, 382, 200}, {274, 400, 300},
    // Main window: Apply, Cancel, close boxes, eyedroppers, the style menu.
    {110, 72, 30}, {111, 72, 30}, {112, 72, 30}, {113, 72, 30}, {114, 14, 14}, {115, 14, 14}, {116, 16, 16},
    {117, 16, 16}, {118, 15, 8},
    // Centre button: active up and down, and not in use; the about mark.
    {120, 34, 17}, {121, 34, 17}, {122, 34, 17}, {123, 40, 40}, {124, 40, 40},
    // From Image and Solid Color in their four looks.
    {128, 75, 16}, {129, 75, 16}, {130, 75, 16}, {131, 75, 16}, {132, 75, 15}, {133, 75, 15}, {134, 75, 15},
    {135, 75, 15},
    // The nine modes (Image Edges last, as 320), the five mixing rules and
    // the two layering orders.
    {173, 172, 17}, {174, 172, 17}, {175, 172, 17}, {176, 172, 17}, {177, 172, 17}, {178, 172, 17},
    {179, 172, 17}, {180, 172, 17}, {320, 172, 17}, {181, 52, 26}, {182, 52, 26}, {183, 52, 26}, {184, 52, 26}, {185, 52, 26},
    {186, 52, 26}, {187, 52, 26},
    // The palette buttons, Preview, the two display toggles, Jitter Frames,
    // Save and Delete.
    {188, 40, 40}, {189, 40, 40}, {190, 40, 40}, {191, 40, 40}, {192, 40, 40}, {193, 40, 40}, {194, 40, 40},
    {195, 40, 40}, {196, 72, 30}, {197, 72, 30}, {198, 40, 40}, {199, 40, 40}, {200, 15, 15}, {201, 15, 15},
    {202, 15, 15}, {203, 15, 15}, {206, 30, 16}, {207, 30, 16}, {210, 129, 19}, {211, 129, 19}, {212, 129, 19},
    {213, 129, 19},
    // Slider parts; tracks as wide as their sliders' bounds need.
    {214, 173, 13}, {215, 15, 13}, {216, 10, 13}, {217, 10, 13}, {218, 10, 13}, {219, 10, 13}, {220, 198, 13},
    {221, 174, 17}, {222, 9, 17}, {276, 173, 13}, {277, 15, 13}, {278, 174, 17}, {279, 9, 17},
    // Randomize, and the centre point window's snaps, nudges, Cancel, Apply.
    {225, 40, 26}, {226, 40, 26}, {227, 16, 16}, {228, 16, 16}, {229, 16, 16}, {230, 16, 16}, {231, 16, 16},
    {232, 16, 16}, {234, 16, 16}, {235, 16, 16}, {236, 16, 16}, {237, 16, 16}, {238, 16, 16}, {239, 16, 16},
    {240, 16, 16}, {241, 16, 16}, {242, 16, 16}, {243, 16, 16}, {244, 16, 16}, {245, 16, 16}, {246, 15, 16},
    {247, 15, 16}, {248, 22, 16}, {249, 22, 16}, {250, 18, 16}, {251, 18, 16}, {252, 15, 21}, {253, 15, 21},
    {254, 14, 21}, {255, 14, 21}, {256, 15, 18}, {257, 15, 18}, {259, 22, 14}, {260, 22, 14}, {261, 18, 18},
    {262, 18, 18}, {263, 56, 20}, {264, 56, 20}, {265, 56, 20}, {266, 56, 20},
};

// Reads a 32-bit little-endian number: the bytes 28 00 00 00 (hex) give 40. The caller must make
// sure that four bytes exist from `at` on. The top byte is made unsigned before the shift, because
// a value of 128 or more moved up by 24 bits does not fit a signed int.
std::uint32_t Field(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(Resources, EveryEditorPictureIsATrueColorDibOfItsSize)
{
    for (const ExpectedPicture& picture : kPictures) {
        SCOPED_TRACE(picture.id);
        std::vector<unsigned char> dib = Bitmap(picture.id);
        // Must come before the reads below, which go up to byte 19 without a check of their own.
        ASSERT_GE(dib.size(), 40u);
        // The size of a BITMAPINFOHEADER, stored as its own first field.
        EXPECT_EQ(Field(dib, 0), 40u);
        EXPECT_EQ(static_cast<int>(Field(dib, 4)), picture.width);
        // Compared as a signed number. A positive height means that the rows are stored from the
        // bottom up; a top-down bitmap has a negative one and would fail here.
        EXPECT_EQ(static_cast<int>(Field(dib, 8)), picture.height);
        // The plane count and the bits per pixel are 16-bit fields, so they are put together from
        // two bytes and not read with Field.
        EXPECT_EQ(dib[12] | dib[13] << 8, 1);
        EXPECT_EQ(dib[14] | dib[15] << 8, 24);
        // Compression 0 is BI_RGB, plain pixels.
        EXPECT_EQ(Field(dib, 16), 0u);
        // Rows are padded to a multiple of four bytes. A width of 14 takes 42 bytes and is stored
        // in 44; a width of 15 takes 45 and is stored in 48.
        std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
        // Header and rows must account for every byte, which leaves no room for a palette or
        // trailing data. A picture of 15 by 13 comes to 40 + 48 x 13 = 664.
        EXPECT_EQ(dib.size(), 40 + stride * picture.height);
    }
}

// A scaled slider's thumb is drawn with white as its transparent colour:
// white must surround the needle, and the needle must not be white.
TEST(Resources, ScaledSliderThumbsCarryWhiteAsTheirClearColour)
{
    for (int id : {222, 279}) {
        SCOPED_TRACE(id);
        std::vector<unsigned char> dib = Bitmap(id);
        // Nine pixels take 27 bytes, padded to 28, in 17 rows: 516 bytes with the header. The
        // pixel reads below rely on exactly this layout.
        ASSERT_EQ(dib.size(), 40u + 28 * 17);
        // Takes y from the top, while the rows are stored from the bottom: y = 0 is the last row,
        // at 40 + 16 x 28 = 488. The bytes lie blue first, so the result has blue in its high
        // part; for a comparison with white the order makes no difference.
        auto pixel = [&dib](int x, int y) {
            const unsigned char* p = dib.data() + 40 + (16 - y) * 28 + 3 * x;
            return p[0] << 16 | p[1] << 8 | p[2];
        };
        EXPECT_EQ(pixel(0, 0), 0xFFFFFF);
        // Column 8 is the last of the nine, so these two are the top corners; column 4 below is
        // the middle one, where the needle is.
        EXPECT_EQ(pixel(8, 0), 0xFFFFFF);
        EXPECT_NE(pixel(4, 6), 0xFFFFFF);
        EXPECT_NE(pixel(4, 15), 0xFFFFFF);
    }
}

TEST(Resources, IconsLoadAtBothSizes)
{
    for (int id : {IDI_CONFIRM, IDI_REPLACE})
        for (int size : {32, 16}) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(size));
            // Loaded without LR_SHARED, so the icon belongs to the test and is destroyed at the
            // end of the round.
            HICON icon = static_cast<HICON>(LoadImageA(Plugin(), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr);
            ICONINFO info{};
            // GetIconInfo makes new copies of both bitmaps, which the caller has to delete apart
            // from the icon itself.
            ASSERT_TRUE(GetIconInfo(icon, &info));
            EXPECT_TRUE(info.fIcon);
            BITMAP bitmap{};
            GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap);
            EXPECT_EQ(bitmap.bmWidth, size);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
}

TEST(Resources, CursorsLoadWithTheirHotSpots)
{
    struct Case {
        int id;
        DWORD hotX, hotY;
    };
    // Some of these numbers are bitmap ids as well. Ids are separate for each resource type, so
    // they do not clash.
    const Case cases[] = {{127, 15, 15}, {128, 15, 15}, {129, 5, 26}, {130, 15, 15}, {131, 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // LoadCursor returns a shared cursor, which must not be destroyed. That is why only the
        // two bitmaps are deleted below, unlike with the icons.
        HCURSOR cursor = LoadCursorA(Plugin(), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        // The same structure describes icons and cursors; false marks a cursor, the kind for which
        // the hot spot is meaningful.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, c.hotX);
        EXPECT_EQ(info.yHotspot, c.hotY);
        // A monochrome cursor has no colour bitmap; DeleteObject then merely fails on the null
        // handle.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST(Resources, StringsAreExactlyAsQuoted)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {4, "Corvelle"},
        {5, "Quillon Folder"},
        {8, "Corvelle.cfg"},
        {9, "You cannot use selections less than 4 by 4 pixels.\n\nUse a selection that is at least 4 pixels by 4 "
            "pixels,"},
        {10, "You cannot move the preview marquee on selections less\nthan 20 by 20 pixels.\n\nTo be able to move the "
             "marquee, use an image that is\nat least 20 pixels by 20 pixels."},
        {11, "You cannot move the preview marquee on selections with an\naspect ratio greater than 14:1 (tall or "
             "wide).\n\nUse an image with a smaller aspect ratio to be able to\nmove the marquee."},
        {12, "Corvelle"},
        {16, "For Corvelle brushes, you can load only a standard\n8-bit Windows BMP file with a full 256-color "
             "palette.\n\nPlease try a different file."},
    };
    // Longer than any text above. LoadString cuts a string that does not fit, and the comparison
    // would then fail.
    char buffer[512];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int length = LoadStringA(Plugin(), static_cast<UINT>(c.id), buffer, sizeof(buffer));
        // A missing string gives length 0 and so an empty text. Going by the length keeps what the
        // previous round left in the buffer out of the comparison.
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0)), c.text);
    }
    int length = LoadStringA(Plugin(), 13, buffer, sizeof(buffer));
    std::string version(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the name. The rest of the string is left open apart from the version.
    EXPECT_EQ(version.rfind("Corvelle", 0), 0u);
    EXPECT_NE(version.find("Version 2.0"), std::string::npos);
}

// --- dialog templates -------------------------------------------------------

enum Check : unsigned { kPlace = 1, kSize = 2, kText = 4 };

struct ExpectedControl {
    // -1 marks controls that share the "no id" value, so they can be told apart only by their
    // position in the list.
    int id;
    const char* className;
    const char* text;
    // The last two members of the RECT hold a size here, not the right and bottom edges; InPixels
    // turns them into edges.
    RECT units;      // left, top, width, height in dialog units
    // Further bits in the control's style are ignored, and 0 asks for none.
    DWORD style;     // bits that must be set
    // The size is left out where the control class sets its own: an icon takes the size of its
    // picture, and a drop-down list the height of its closed box.
    unsigned check;  // what the layout test compares
};
struct ExpectedDialog {
    int id;
    const char* caption;  // null for a dialog without a title bar
    int width, height;    // dialog units
    std::vector<ExpectedControl> controls;
};

constexpr unsigned kAll = kPlace | kSize | kText;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON;

// The controls stand in template order, and the test compares them by index, so a control inserted
// in a template has to be inserted at the same place here. Texts such as '%s' are expected
// unfilled, because no dialog code runs in this test.
const ExpectedDialog kDialogs[] = {
    {IDD_ABOUT, nullptr, 267, 200, {}},
    {IDD_SAVE_STYLE, "Save the Current Style", 211, 71, {
        {1, "Button", "Save Style", {154, 50, 50, 14}, kDefault, kAll},
        {2, "Button", "Cancel", {154, 31, 50, 14}, 0, kAll},
        {3, "Button", "New Folder", {154, 7, 50, 14}, 0, kAll},
        {-1, "Static", "In Folder", {7, 9, 28, 8}, 0, kAll},
        {1000, "ComboBox", "", {40, 7, 105, 0}, CBS_DROPDOWNLIST | CBS_SORT, kPlace},
        {-1, "Static", "", {7, 26, 197, 1}, SS_SUNKEN, kAll},
        {-1, "Static", "Style Name", {7, 52, 37, 8}, 0, kAll},
        {1001, "Edit", "", {49, 50, 96, 14}, ES_AUTOHSCROLL, kAll},
    }},
    {IDD_DELETE_STYLE, nullptr, 179, 78, {
        {1, "Button", "Delete Style", {122, 57, 50, 14}, kDefault, kAll},
        {2, "Button", "Cancel", {65, 57, 50, 14}, 0, kAll},
        {-1, "Static", "", {7, 7, 0, 0}, SS_ICON, kPlace},
        {-1, "Static", "Are you sure you want to delete style", {45, 10, 127, 8}, 0, kPlace | kText},
        {1003, "Static", "'%s'", {45, 20, 127, 8}, 0, kPlace | kText},
        {-1, "Static", "from folder", {45, 30, 127, 8}, 0, kPlace | kText},
        {1000, "Static", "'%s'?", {45, 40, 127, 8}, 0, kPlace | kText},
    }},
    {IDD_NEW_FOLDER, "Name of New Folder", 187, 50, {
        {1, "Button", "Create", {130, 29, 50, 14}, kDefault, kAll},
        {2, "Button", "Cancel", {73, 29, 50, 14}, 0, kAll},
        {1003, "Edit", "", {7, 7, 173, 14}, ES_AUTOHSCROLL, kAll},
    }},
    {IDD_BRUSH, "Load/Save a Brush as a BMP File", 175, 127, {
        {1006, "Button", "Load New Brush...", {70, 30, 98, 14}, kDefault, kAll},
        {2, "Button", "Cancel", {118, 106, 50, 14}, 0, kAll},
        {-1, "Static", "Brush Name:", {7, 9, 42, 8}, 0, kAll},
        {1005, "Button", "Save This Brush...", {70, 50, 98, 14}, 0, kAll},
        {1007, "Button", "Load Default Brushes...", {70, 78, 98, 14}, 0, kAll},
        {-1, "Static", "", {70, 70, 98, 1}, SS_SUNKEN, kAll},
        {1003, "Static", "Static", {52, 9, 118, 8}, 0, kAll},
        {1008, "Static", "", {21, 35, 15, 13}, SS_BLACKFRAME, kAll},
    }},
    {IDD_LOAD_DEFAULT_BRUSHES, nullptr, 179, 80, {
        {1, "Button", "Load", {122, 59, 50, 14}, kDefault, kAll},
        {2, "Button", "Cancel", {65, 59, 50, 14}, 0, kAll},
        {-1, "Static", "", {10, 10, 0, 0}, SS_ICON, kPlace},
        {-1, "Static", "Are you sure you want to load the", {45, 10, 127, 8}, 0, kPlace | kText},
        {1002, "Static", "default brushes?", {45, 20, 127, 8}, 0, kPlace | kText},
        {-1, "Static", "(Make sure all brushes are saved...)", {45, 40, 127, 8}, 0, kPlace | kText},
    }},
    {IDD_REPLACE_STYLE, nullptr, 155, 70, {
        {1, "Button", "Replace", {105, 49, 40, 14}, kDefault, kAll},
        {2, "Button", "Cancel", {60, 49, 40, 14}, 0, kAll},
        {-1, "Static", "", {7, 7, 0, 0}, SS_ICON, kPlace},
        {-1, "Static", "Replace the existing style", {45, 10, 103, 8}, 0, kPlace | kText},
        {1002, "Static", "'%s'?", {45, 20, 103, 8}, 0, kPlace | kText},
    }},
};

// Answering FALSE to everything leaves each message to the dialog manager, so the controls keep
// what the template gave them.
INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Gives an empty string for a window without text and cuts one longer than 255 characters.
std::string WindowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// A control's place in pixels as the dialog manager makes it: the corner and
// the size are converted each on its own.
RECT InPixels(HWND dialog, const RECT& units)
{
    RECT rect = units;
    // Dialog units depend on the dialog's font, so the conversion needs the live window and cannot
    // use fixed numbers.
    MapDialogRect(dialog, &rect);
    // Rounding makes the separate conversion matter. At 1.5 pixels a unit, a left of 7 and a width
    // of 7 become 11 each and end at 22, whereas converting the edge at 14 would give 21.
    return RECT{rect.left, rect.top, rect.left + rect.right, rect.top + rect.bottom};
}

TEST(Resources, DialogTemplatesHoldTheirControlsInOrder)
{
    for (const ExpectedDialog& expected : kDialogs) {
        SCOPED_TRACE(expected.id);
        // A modeless dialog: the call returns at once with all controls made, and no message loop
        // or input is needed.
        HWND dialog = CreateDialogParamA(Plugin(), MAKEINTRESOURCEA(expected.id), nullptr, QuietDialog, 0);
        ASSERT_NE(dialog, nullptr);
        LONG style = GetWindowLongA(dialog, GWL_STYLE);
        EXPECT_TRUE(style & WS_POPUP);
        // WS_CAPTION consists of two bits, one of which also stands for a plain border, so the
        // whole mask has to match before it counts as a title bar.
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, expected.caption != nullptr);
        EXPECT_EQ((style & WS_SYSMENU) != 0, expected.caption != nullptr);
        EXPECT_EQ((style & DS_MODALFRAME) != 0, expected.id != IDD_ABOUT);
        if (expected.caption) {
            EXPECT_EQ(WindowText(dialog), expected.caption);
        }
        RECT client{};
        GetClientRect(dialog, &client);
        RECT size = InPixels(dialog, RECT{0, 0, expected.width, expected.height});
        // The size in a template is that of the client area, so frame and title bar are left out
        // of the comparison.
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        std::size_t index = 0;
        // The dialog manager creates the controls in template order, and walking the siblings from
        // the first child meets them in that same order.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++index) {
            // Stops at a surplus control before the table is read past its end. Too few controls
            // are caught by the count after the loop.
            ASSERT_LT(index, expected.controls.size());
            const ExpectedControl& control = expected.controls[index];
            SCOPED_TRACE(index);
            char className[64] = {};
            GetClassNameA(child, className, sizeof(className));
            // Window class names do not depend on case.
            EXPECT_EQ(lstrcmpiA(className, control.className), 0) << className;
            // The template stores ids in 16 bits, so -1 can come back as 65535; going through
            // short restores the sign.
            EXPECT_EQ(static_cast<int>(static_cast<short>(GetDlgCtrlID(child))), control.id);
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & control.style, control.style);
            if (control.check & kText) {
                EXPECT_EQ(WindowText(child), control.text);
            }
            RECT place{};
            GetWindowRect(child, &place);
            // Passing two points converts both corners of the rectangle from screen to dialog
            // coordinates.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
            RECT want = InPixels(dialog, control.units);
            if (control.check & kPlace) {
                EXPECT_EQ(place.left, want.left);
                EXPECT_EQ(place.top, want.top);
            }
            if (control.check & kSize) {
                // These are edges, not lengths, so they agree only if the corner does too. Every
                // row that asks for kSize also asks for kPlace.
                EXPECT_EQ(place.right, want.right);
                EXPECT_EQ(place.bottom, want.bottom);
            }
            // The kind of a static control is a number in the low bits, not a set of flags:
            // SS_ICON is 3 and shares bits with other kinds. The mask cuts that number out before
            // it is compared.
            bool icon = lstrcmpiA(className, "Static") == 0 && (control.style & SS_TYPEMASK) == SS_ICON;
            if (icon) {
                // Asks the control for its icon handle, which is null if the icon named in the
                // template could not be loaded.
                EXPECT_NE(SendMessageA(child, STM_GETICON, 0, 0), 0);
            }
        }
        EXPECT_EQ(index, expected.controls.size());
        DestroyWindow(dialog);
    }
}

}  // namespace
