// The Dib object and the drawing half of the DIB helpers on real device
// contexts: opaque, stretched, scaled and transparent drawing, palettes,
// reading device bitmaps back, offscreens, and the bitmap file dialogs.
#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/LockedBlock.h"
#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "bitmaps/dib/win32/FileChooser.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "tests/win32/TestWindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

using testwin::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// An 8-bit picture: entry 1 green, entry 2 white; the left half white.
std::unique_ptr<Dib> IndexedTwoColour(int width, int height)
{
    DibBlock block = NewDib(width, height, 8);
    {
        LockedBlock locked(block);
        DibLayout layout{};
        DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout);
        // The colour table directly follows the header. RGBQUAD stores blue, green, red, so {0,
        // 160, 0, 0} is the same green as kGreen.
        auto* table = reinterpret_cast<RGBQUAD*>(locked.Data() + kInfoHeaderBytes);
        table[1] = RGBQUAD{0, 160, 0, 0};
        table[2] = RGBQUAD{255, 255, 255, 0};
        // Rows are addressed by the stride, not the width, because DIB rows are padded to a
        // multiple of four bytes.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                locked.Data()[layout.pixelOffset + row * layout.stride + column] = column < width / 2 ? 2 : 1;
    }
    // The lock has ended with the scope above. From here the Dib owns the block, so callers must
    // not free it.
    return std::make_unique<Dib>(block, DibOwnership::Owned);
}

// A 24-bit picture whose top half is red and bottom half green, with a white
// column down the middle, turned top-down.
DibBlock TopDownPicture(int width, int height)
{
    DibBlock block = NewDib(width, height, 24);
    {
        LockedBlock locked(block);
        DibLayout layout{};
        DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout);
        for (int row = 0; row < height; ++row) {
            // Bottom-up: stored row 0 is the bottom of the picture.
            const COLORREF color = row < height / 2 ? kGreen : kRed;
            for (int column = 0; column < width; ++column) {
                const COLORREF pixel = column == width / 2 ? kWhite : color;
                // 24-bit pixels take three bytes in the order blue, green, red.
                std::uint8_t* bytes = locked.Data() + layout.pixelOffset + row * layout.stride + column * 3;
                bytes[0] = GetBValue(pixel);
                bytes[1] = GetGValue(pixel);
                bytes[2] = GetRValue(pixel);
            }
        }
    }
    // The flip changes how the rows are stored, not how the picture looks: red stays at the top.
    // The caller owns the returned block.
    FlipDibRows(block);
    return block;
}

TEST(Dib, DescribesItsBlock)
{
    auto picture = testwin::SolidPicture(24, 16, kRed);
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_EQ(picture->Width(), 24);
    EXPECT_EQ(picture->Height(), 16);
    EXPECT_EQ(picture->BitCount(), 24);
    EXPECT_EQ(picture->UseCount(), 0);
    // A Dib made around a block starts with a use count of 0, so a single Release is already the
    // last one.
    picture->Release();
    EXPECT_FALSE(picture->HasPicture()) << "the last release frees an owned block";

    // A negative height marks a top-down DIB; Height must still report 8.
    DibBlock block = NewDib(8, -8, 8);
    {
        Dib borrowed(block, DibOwnership::Borrowed);
        EXPECT_EQ(borrowed.Height(), 8) << "the height of a top-down picture";
        borrowed.Release();
        EXPECT_TRUE(borrowed.HasPicture()) << "a borrowed block stays";
    }
    // Locking succeeds only if the block outlived the borrowing Dib. The lock must be undone
    // before the block is freed.
    EXPECT_NE(platform::LockBlock(block), nullptr) << "and is still its owner's";
    platform::UnlockBlock(block);
    platform::FreeBlock(block);

    // No bitmap has this resource number in the test program, so the Dib stays empty but must
    // remain usable.
    Dib missing(GetModuleHandleA(nullptr), 9999, nullptr);
    EXPECT_FALSE(missing.HasPicture());
    Canvas canvas(4, 4, kWhite);
    missing.DrawAt(canvas.Get(), 0, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), kWhite) << "a missing picture draws nothing";
}

TEST(Dib, LoadsABitmapResourceAndGivesTheProcessItsPalette)
{
    constexpr int kSliderTrack = 214;
    Canvas reference(1, 1, kWhite);
    // Unlike a wrapped block, a Dib loaded from a resource starts with a use count of 1, so the
    // one Release below frees it.
    Dib track(GetModuleHandleA(nullptr), kSliderTrack, reference.Get());
    ASSERT_TRUE(track.HasPicture());
    EXPECT_EQ(track.Width(), 173);
    EXPECT_EQ(track.Height(), 13);
    EXPECT_EQ(track.UseCount(), 1);
    ASSERT_NE(ProcessPalette(), nullptr);
    // Kept to compare handles: loading a second picture must leave the process palette made for
    // the first in place.
    HPALETTE first = ProcessPalette();
    Dib another(GetModuleHandleA(nullptr), kSliderTrack + 1, reference.Get());
    EXPECT_EQ(ProcessPalette(), first) << "the palette is never replaced";
    track.Release();
    EXPECT_FALSE(track.HasPicture());
}

TEST(Dib, DrawsUnscaledStretchedAndScaled)
{
    auto picture = testwin::TwoColorPicture(20, 10, kRed, kBlue);
    Canvas canvas(80, 40, kWhite);
    // 20 x 10 at (5, 5) covers x 5 to 24 and y 5 to 14, so (24, 14) is the last pixel inside and
    // the two white checks lie just outside.
    picture->DrawAt(canvas.Get(), 5, 5);
    EXPECT_EQ(canvas.Pixel(5, 5), kRed);
    EXPECT_EQ(canvas.Pixel(24, 14), kBlue);
    EXPECT_EQ(canvas.Pixel(25, 5), kWhite);
    EXPECT_EQ(canvas.Pixel(5, 15), kWhite);

    // 20 x 10 is stretched to 40 x 40, which puts the change from red to blue at x = 50.
    picture->DrawIn(canvas.Get(), RECT{30, 0, 70, 40});
    EXPECT_EQ(canvas.Pixel(31, 39), kRed) << "stretched over the whole rectangle";
    EXPECT_EQ(canvas.Pixel(69, 0), kBlue);

    Canvas scaled(40, 40, kWhite);
    auto big = testwin::SolidPicture(64, 64, kGreen);
    // The 64 x 64 picture shrinks into 32 x 32: pixel 31 is the last one covered, and 32 keeps the
    // background.
    big->DrawInScaled(scaled.Get(), RECT{0, 0, 32, 32});
    EXPECT_EQ(scaled.Pixel(31, 31), kGreen);
    EXPECT_EQ(scaled.Pixel(32, 31), kWhite);
}

TEST(Dib, TransparentColourLeavesTheBackgroundShowing)
{
    struct Case {
        const char* name;
        std::unique_ptr<Dib> picture;
        COLORREF opaque;
    };
    // The two formats must give the same result by different means: 24-bit pixels hold colours
    // themselves, while 8-bit pixels hold indices into a table.
    Case cases[] = {
        {"24-bit", testwin::TwoColorPicture(20, 10, kWhite, kRed), kRed},
        {"8-bit keeps its own colours", IndexedTwoColour(20, 10), kGreen},
    };
    for (Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.picture->SetTransparentColor(kWhite);
        EXPECT_TRUE(test.picture->IsTransparent());
        // The blue background occurs in neither picture, so blue at (6, 6) can only be the canvas
        // showing through. The white half covers x 5 to 14, the opaque half x 15 to 24.
        Canvas canvas(30, 20, kBlue);
        test.picture->DrawAt(canvas.Get(), 5, 5);
        EXPECT_EQ(canvas.Pixel(6, 6), kBlue) << "the transparent half";
        EXPECT_EQ(canvas.Pixel(20, 10), test.opaque);
        EXPECT_EQ(canvas.Pixel(26, 10), kBlue) << "outside the picture";
    }
}

TEST(Dib, TransparentTopDownPictureKeepsItsOrientation)
{
    // Were the row order lost while the transparent parts are masked out, red and green would
    // change places.
    Dib picture(TopDownPicture(10, 10), DibOwnership::Owned);
    picture.SetTransparentColor(kWhite);
    Canvas canvas(10, 10, kBlue);
    picture.DrawAt(canvas.Get(), 0, 0);
    EXPECT_EQ(canvas.Pixel(2, 1), kRed) << "the top stays on top";
    EXPECT_EQ(canvas.Pixel(2, 8), kGreen);
    EXPECT_EQ(canvas.Pixel(5, 3), kBlue) << "the white column is transparent";
}

TEST(Dib, EightBitPictureWithoutTheColourDrawsOpaque)
{
    auto picture = testwin::IndexedPicture(8, 8, kGreen, 3);
    // The colour is not in the table, so there is no index to leave out and the picture stays
    // opaque.
    picture->SetTransparentColor(RGB(1, 2, 3));
    EXPECT_FALSE(picture->IsTransparent());
    picture->SetTransparentColor(kGreen);
    EXPECT_TRUE(picture->IsTransparent());
    // For an 8-bit picture the stored value is the palette index, not the RGB colour.
    EXPECT_EQ(picture->TransparentColor(), 3u);
}

TEST(DibDrawing, NoBlockFillsWithTheRasterOperation)
{
    Canvas canvas(10, 10, kWhite);
    // With no block the rectangle is filled by the raster operation alone: pixels 2 to 5 each way
    // turn black.
    EXPECT_TRUE(DrawDib(canvas.Get(), 2, 2, 4, 4, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(canvas.Pixel(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(7, 7), kWhite);
}

TEST(DibDrawing, DrawsASourcePointCountedFromTheTop)
{
    DibBlock block = TopDownPicture(10, 10);
    Canvas canvas(10, 10, kBlue);
    // The 6 counts from the top of the picture whichever way the rows are stored. Column 1 is read
    // to stay clear of the white column at 5.
    EXPECT_TRUE(DrawDib(canvas.Get(), 0, 0, 4, 4, block, 0, 6, SRCCOPY));
    EXPECT_EQ(canvas.Pixel(1, 1), kGreen) << "rows 6 to 9 are the green bottom";
    // Flipping again makes the block bottom-up; the same top-based counting must hold for it.
    FlipDibRows(block);
    EXPECT_TRUE(DrawDib(canvas.Get(), 0, 0, 4, 4, block, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.Pixel(1, 1), kRed) << "bottom-up, row 0 is still the top";
    platform::FreeBlock(block);
}

TEST(DibDrawing, PalettesFromColourTablesAndTheFixedCube)
{
    auto indexed = testwin::IndexedPicture(4, 4, RGB(10, 20, 30), 5);
    // The palette belongs to the caller, who must delete it; the same variable is used again
    // below.
    HPALETTE palette = CreateDibPalette(indexed->GetBlock());
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256] = {};
    EXPECT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
    EXPECT_EQ(entries[5].peRed, 10);
    EXPECT_EQ(entries[5].peGreen, 20);
    EXPECT_EQ(entries[5].peBlue, 30);
    DeleteObject(palette);

    // A 24-bit picture has no colour table, so it gets a fixed palette instead.
    auto trueColour = testwin::SolidPicture(4, 4, kRed);
    palette = CreateDibPalette(trueColour->GetBlock());
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
    struct Entry {
        int index;
        BYTE red, green, blue;
    };
    // The index is split into bits: the low three give red in steps of 32, the next three green in
    // steps of 32, the top two blue in steps of 64. So 255 is 7 * 32, 7 * 32, 3 * 64, or 224, 224,
    // 192.
    const Entry cube[] = {{0, 0, 0, 0}, {1, 32, 0, 0}, {7, 224, 0, 0}, {8, 0, 32, 0}, {64, 0, 0, 64},
                          {255, 224, 224, 192}};
    for (const Entry& entry : cube) {
        SCOPED_TRACE(entry.index);
        EXPECT_EQ(entries[entry.index].peRed, entry.red);
        EXPECT_EQ(entries[entry.index].peGreen, entry.green);
        EXPECT_EQ(entries[entry.index].peBlue, entry.blue);
    }
    DeleteObject(palette);

    DibBlock deep = NewDib(4, 4, 32);
    EXPECT_EQ(CreateDibPalette(deep), nullptr);
    platform::FreeBlock(deep);
    EXPECT_EQ(CreateDibPalette(nullptr), nullptr);
}

TEST(DibDrawing, ReadsADeviceBitmapBack)
{
    auto picture = testwin::TwoColorPicture(12, 6, kRed, kGreen);
    Canvas reference(1, 1, kWhite);
    Offscreen offscreen(*picture, reference.Get());
    EXPECT_EQ(offscreen.Width(), 12);
    // The receiving block sets the size and format to read into; success is reported by returning
    // that same block, not a new one.
    DibBlock copy = NewDib(12, 6, 24);
    ASSERT_EQ(DibFromBitmap(offscreen.GetDC(), offscreen.GetBitmap(), copy), copy);
    Dib read(copy, DibOwnership::Owned);
    Canvas canvas(12, 6, kWhite);
    read.DrawAt(canvas.Get(), 0, 0);
    EXPECT_EQ(canvas.Pixel(1, 1), kRed);
    EXPECT_EQ(canvas.Pixel(10, 4), kGreen);
    // A missing device context is refused with null. The copy belongs to read by now, which is
    // still alive, so the handle is valid here.
    EXPECT_EQ(DibFromBitmap(nullptr, offscreen.GetBitmap(), copy), nullptr);
}

TEST(Offscreen, CopiesToAndFromDeviceContexts)
{
    Canvas target(40, 20, kWhite);
    Offscreen offscreen(10, 10, 8, target.Get());
    auto picture = testwin::SolidPicture(10, 10, kBlue);
    offscreen.DrawDIB(picture.get(), RECT{0, 0, 10, 10});
    // Drawing no picture must leave the blue already there, as the copy to the target below
    // confirms.
    offscreen.DrawDIB(nullptr, RECT{0, 0, 10, 10});
    EXPECT_TRUE(offscreen.CopyTo(target.Get(), RECT{0, 0, 20, 20}, RECT{0, 0, 10, 10}));
    EXPECT_EQ(target.Pixel(19, 19), kBlue) << "stretched to twice the size";
    EXPECT_EQ(target.Pixel(21, 1), kWhite);

    Canvas source(10, 10, kRed);
    offscreen.CopyFrom(source.Get(), RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10});
    // A copy from no device context is likewise ignored: the red of the previous copy must still
    // arrive at the target.
    offscreen.CopyFrom(nullptr, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10});
    offscreen.CopyTo(target.Get(), RECT{25, 0, 35, 10}, RECT{0, 0, 10, 10});
    EXPECT_EQ(target.Pixel(30, 5), kRed);
}

// Answers the file dialog this process shows next: types a path and presses
// OK, or cancels.
class FileDialogRobot {
public:
    // The thread is started in the body, after every member exists, since Run reads mPath and
    // mAnswered at once. Create the robot before the call that opens the dialog, because that call
    // blocks the test's own thread.
    explicit FileDialogRobot(std::string path) : mPath(std::move(path))
    {
        mThread = std::thread([this] { Run(); });
    }
    // Waits for the thread, so the members outlive it. If no dialog appears, the wait lasts until
    // the 300 attempts of 50 ms run out, about 15 seconds.
    ~FileDialogRobot() { mThread.join(); }

    bool Answered() const { return mAnswered; }

private:
    static constexpr int kFileNameBox = 0x47C;  // the dialog's file name field

    // Called for each top-level window; stores the first match through the context pointer and
    // stops the search by returning FALSE.
    static BOOL CALLBACK Visit(HWND window, LPARAM context)
    {
        char className[16] = {};
        GetClassNameA(window, className, sizeof(className));
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // "#32770" is the system's class for dialogs. The process check keeps the robot from
        // answering another program's dialog.
        if (process == GetCurrentProcessId() && IsWindowVisible(window) && std::string(className) == "#32770") {
            *reinterpret_cast<HWND*>(context) = window;
            return FALSE;
        }
        return TRUE;
    }

    // Looks for the dialog again and again, because it opens some time after the robot starts. It
    // answers once and then leaves the loop; an empty path means cancel.
    void Run()
    {
        for (int attempt = 0; attempt < 300 && !mAnswered; ++attempt) {
            HWND dialog = nullptr;
            EnumWindows(&Visit, reinterpret_cast<LPARAM>(&dialog));
            if (dialog) {
                // A visible dialog may still be filling in its controls, so it gets a moment
                // before the text is set.
                Sleep(200);
                if (mPath.empty()) {
                    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                } else {
                    SetDlgItemTextA(dialog, kFileNameBox, mPath.c_str());
                    // Posted, not sent, so the robot does not wait while the dialog closes. The
                    // text above is set by a call that returns only when done, so it is in place
                    // before OK arrives.
                    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                }
                mAnswered = true;
            }
            Sleep(50);
        }
    }

    std::string mPath;
    // Atomic because the robot's thread writes it while another thread may read it through
    // Answered.
    std::atomic<bool> mAnswered{false};
    std::thread mThread;
};

std::string TemporaryPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends the folder with a backslash, so the name can follow directly.
    return std::string(folder) + name;
}

TEST(FileChooser, CancelledDialogGivesNoFile)
{
    // Starts with text in it, so the last check proves that a cancelled dialog clears the path.
    std::string path = "left over";
    {
        // The inner scope joins the robot's thread before the path is checked.
        FileDialogRobot robot("");
        EXPECT_FALSE(ChooseBitmapFile(nullptr, path, FileDialogMode::Open));
    }
    EXPECT_TRUE(path.empty());
}

TEST(FileChooser, SavedBrushGetsItsExtensionAndLoadsBack)
{
    const std::string stem = TemporaryPath("corvelle-saved-brush");
    // A file left by an earlier run would make the checks below pass even if nothing were saved.
    DeleteFileA((stem + ".bmp").c_str());
    Dib brush(NewDib(128, 128, 8), DibOwnership::Owned);
    {
        FileDialogRobot robot(stem);
        EXPECT_TRUE(brush.SaveToFile(nullptr));
    }
    HANDLE file = CreateFileA((stem + ".bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "\".bmp\" is added to a name without a full stop";
    // 14 bytes of file header, 40 of info header, 256 * 4 = 1024 of colour table and 128 * 128 =
    // 16384 pixels make 17462.
    EXPECT_EQ(GetFileSize(file, nullptr), 17462u);
    CloseHandle(file);

    Dib loaded;
    std::string used;
    // Starts as true, so that the later check shows the load has cleared it.
    bool rejected = true;
    {
        FileDialogRobot robot(stem + ".bmp");
        EXPECT_TRUE(loaded.LoadFromFile(nullptr, &used, nullptr, &rejected));
    }
    EXPECT_FALSE(rejected);
    EXPECT_EQ(used, stem + ".bmp");
    EXPECT_EQ(loaded.Width(), 128);
    EXPECT_EQ(loaded.UseCount(), 1);
    DeleteFileA((stem + ".bmp").c_str());
}

TEST(FileChooser, GivenPathSkipsTheDialogAndTheBrushRuleApplies)
{
    const std::string path = TemporaryPath("corvelle-sixteen-colours.bmp");
    // Four bits per pixel: a valid bitmap file, but not one the brush rule accepts.
    DibBlock sixteen = NewDib(8, 8, 4);
    ASSERT_TRUE(WriteBmpFile(path, sixteen));
    platform::FreeBlock(sixteen);
    Dib brush;
    bool rejected = false;
    // A path is given and no robot is running, so a dialog opening here would leave the test
    // waiting for an answer.
    EXPECT_FALSE(brush.LoadFromFile(nullptr, nullptr, path.c_str(), &rejected));
    EXPECT_TRUE(rejected) << "only 8-bit files are brushes";
    EXPECT_FALSE(brush.HasPicture());
    DeleteFileA(path.c_str());

    // rejected is still true from the load before, so this call has to reset it even though it
    // fails as well.
    EXPECT_FALSE(brush.LoadFromFile(nullptr, nullptr, TemporaryPath("corvelle-no-such.bmp").c_str(), &rejected));
    EXPECT_FALSE(rejected) << "a missing file is no rejected brush";
    EXPECT_FALSE(brush.SaveToFile(nullptr)) << "nothing to save";
}

}  // namespace
