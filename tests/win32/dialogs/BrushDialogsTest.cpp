// The brush dialog and its confirmation, and brush files chosen in the
// system's open dialog or saved through its save dialog.
#include "bitmaps/brush/win32/BrushFiles.h"
#include "editor/win32/BrushDialog.h"
#include "engine/PaintingContext.h"
#include "resources/DialogIds.h"
#include "tests/support/MessageWatcher.h"
#include "tests/support/ResultPrinting.h"
#include "tests/win32/dialogs/DialogTestSupport.h"

#include <vector>

using namespace dialogscript;

namespace {

// The sum is 14 + 40 + 256 x 4 + 128 x 128 = 17462; the rows need no padding, as 128 is a multiple
// of 4.
constexpr long long kSaved128Bytes = 17462;  // file and info headers, 256 colours, 128 x 128 pixels

// A dialog is recognised by the controls it holds, not by its caption; the confirmation must also
// have an OK button labelled Load.
bool IsBrushDialog(HWND dialog) { return HasControl(dialog, IDC_BRUSH_LOAD) && HasControl(dialog, IDC_BRUSH_PICTURE); }
bool IsConfirmDialog(HWND dialog) { return HasControl(dialog, IDC_DEFAULT_BRUSHES_TEXT) && HasControl(dialog, IDOK, "Load"); }

// GetTempPathA gives a path that ends in a backslash, so the name is appended without a separator.
std::string TemporaryPath(const char* name)
{
    char directory[MAX_PATH] = {};
    GetTempPathA(sizeof(directory), directory);
    return std::string(directory) + name;
}

// A file that cannot be opened gives an empty vector. The buffer is sized from the file and then
// cut to the count ReadFile reported, so a short read leaves no zero bytes at the end to be
// compared.
std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(static_cast<std::size_t>(GetFileSize(file, nullptr)));
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

}  // namespace

TEST_F(DialogTest, BrushDialogEndsWithTheChosenButton)
{
    struct Case {
        int button;
        int confirmation;  // 0: no confirmation asked
        INT_PTR expected;
    };
    // Declining the confirmation ends the brush dialog itself with IDCANCEL, so the Load Defaults
    // button has two rows with different results.
    const Case kCases[] = {
        {IDC_BRUSH_LOAD, 0, kBrushDialogLoad},
        {IDC_BRUSH_SAVE, 0, kBrushDialogSave},
        {IDCANCEL, 0, IDCANCEL},
        {IDC_BRUSH_LOAD_DEFAULTS, IDOK, kBrushDialogLoadDefaults},
        {IDC_BRUSH_LOAD_DEFAULTS, IDCANCEL, IDCANCEL},
    };
    std::unique_ptr<Brush> brush = Brush::BuiltIn(100, 0, FullBitmapAfterLoad::Drop);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", confirmation " << c.confirmation);
        std::string shownName;
        std::vector<Step> steps{{"brush dialog", IsBrushDialog, [&](HWND dialog) {
                                     shownName = ControlText(dialog, IDC_BRUSH_NAME);
                                     SaveDialogPicture(dialog, "dialog-124-brush");
                                     Click(dialog, c.button);
                                 }}};
        // Only the rows that expect a confirmation get a second step; in the others the first
        // click alone has to end the dialog.
        if (c.confirmation)
            steps.push_back({"confirmation", IsConfirmDialog, [&](HWND dialog) {
                                 SaveDialogPicture(dialog, "dialog-125-load-default-brushes");
                                 Click(dialog, c.confirmation);
                             }});
        // The script must exist before Run, since Run shows the dialog and the step's click is
        // what ends it.
        DialogScript script(std::move(steps));
        BrushDialog dialog(GetModuleHandleA(nullptr), "Standard Stroke - Wide", brush->Thumbnail());
        EXPECT_EQ(dialog.Run(nullptr), c.expected);
        ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
        EXPECT_EQ(shownName, "Standard Stroke - Wide");
    }
}

TEST_F(DialogTest, BrushFilesFromAnotherProgramLoad)
{
    const char* const kFiles[] = {"magick-core.bmp", "magick-v3.bmp", "magick-v5.bmp"};
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        const std::string path = FixturePath(name);
        ASSERT_GT(FileSize(path), 0) << path;
        // Reading the file directly first tells a failure of the reader from one of the dialog
        // path below.
        EXPECT_TRUE(Brush::FromFile(path, 3, FullBitmapAfterLoad::Keep)->HasFullBitmap()) << "read without a dialog";
        // Collects the callback's calls in order: exactly one false and then one true are expected
        // for a whole choice.
        std::vector<bool> switched;
        DialogScript script({{"open dialog", IsFileDialog, [&](HWND dialog) { ChooseFileName(dialog, path); }}});
        std::unique_ptr<Brush> brush = ChooseBrushFile(nullptr, 3, FullBitmapAfterLoad::Keep,
                                                       [&](bool enabled) { switched.push_back(enabled); });
        ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
        EXPECT_TRUE(brush->HasFullBitmap());
        EXPECT_STREQ(brush->Path(), path.c_str());
        PaintingContext painting;
        EXPECT_EQ(brush->MakeCurrent(painting), Result::kNoError) << "the engine paints with it";
        EXPECT_EQ(switched, (std::vector<bool>{false, true}));
    }
}

TEST_F(DialogTest, RefusedBrushFilesTellTheUserAndLoadNothing)
{
    const char* const kFiles[] = {"magick-24bit.bmp", "magick-16colours.bmp", "magick-rle8.bmp"};
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        // The watcher is made before the dialog opens and outlives the script, so the whole load
        // falls within its life.
        MessageWatcher watcher;
        {
            DialogScript script(
                {{"open dialog", IsFileDialog, [&](HWND dialog) { ChooseFileName(dialog, FixturePath(name)); }}});
            std::unique_ptr<Brush> brush = ChooseBrushFile(nullptr, 0, FullBitmapAfterLoad::Keep, nullptr);
            ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
            // A refused file still gives a brush object, only one without a full bitmap.
            EXPECT_FALSE(brush->HasFullBitmap());
        }
        Sleep(100);
        // Exactly one message is expected for each file, so silence fails as well as a second box.
        const std::vector<SeenMessage> seen = watcher.Take();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Corvelle");
        EXPECT_NE(seen[0].text.find("8-bit Windows BMP file"), std::string::npos) << seen[0].text;
    }
}

TEST_F(DialogTest, CancelledOpenDialogLoadsNothingQuietly)
{
    MessageWatcher watcher;
    DialogScript script({{"open dialog: Cancel", IsFileDialog, [](HWND dialog) { Click(dialog, IDCANCEL); }}});
    std::unique_ptr<Brush> brush = ChooseBrushFile(nullptr, 0, FullBitmapAfterLoad::Keep, nullptr);
    ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    EXPECT_FALSE(brush->HasFullBitmap());
    // Unlike a refused file, a cancelled choice must raise no message, though both give a brush
    // without a full bitmap.
    EXPECT_TRUE(watcher.Take().empty());
}

TEST_F(DialogTest, SavedBrushFileLoadsBackIdentical)
{
    const std::string typed = TemporaryPath("corvelle-saved-brush");  // no full stop: ".bmp" is added
    const std::string written = typed + ".bmp";
    // A file left by an earlier run would satisfy the size check below even if nothing were saved
    // now.
    DeleteFileA(written.c_str());
    std::unique_ptr<Brush> brush = Brush::BuiltIn(100, 0, FullBitmapAfterLoad::Drop);
    {
        DialogScript script({{"save dialog", IsFileDialog, [&](HWND dialog) { ChooseFileName(dialog, typed); }}});
        EXPECT_TRUE(SaveBrushFile(*brush, nullptr, nullptr)) << "the dropped picture is reloaded first";
        ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    }
    EXPECT_EQ(FileSize(written), kSaved128Bytes);
    // Loaded with Keep, so the brush holds the picture read from the first file when it is saved
    // again.
    std::unique_ptr<Brush> loaded = Brush::FromFile(written, 0, FullBitmapAfterLoad::Keep);
    ASSERT_TRUE(loaded->HasFullBitmap());
    // This name already ends in .bmp, so the second save also covers a typed extension: the bytes
    // are looked for at exactly this path.
    const std::string again = TemporaryPath("corvelle-saved-again.bmp");
    DeleteFileA(again.c_str());
    {
        DialogScript script({{"save dialog", IsFileDialog, [&](HWND dialog) { ChooseFileName(dialog, again); }}});
        EXPECT_TRUE(SaveBrushFile(*loaded, nullptr, nullptr));
    }
    EXPECT_EQ(FileBytes(again), FileBytes(written)) << "the loaded brush is the saved one";
    DeleteFileA(written.c_str());
    DeleteFileA(again.c_str());
}
