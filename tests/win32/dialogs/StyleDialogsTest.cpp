// The save, new-folder, replace and delete dialogs run for real, answered by
// a dialog script, against the style library of the plug-in folder.
#include "editor/win32/StyleDialogCommands.h"
#include "resources/DialogIds.h"
#include "styles/StyleFile.h"
#include "tests/win32/dialogs/DialogTestSupport.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <cstring>

using namespace dialogscript;

namespace {

// Each test lays out a DialogScript of steps, each pairing a label and a test for the awaited
// dialog with the action that answers it, and then calls the save or delete command, which runs
// its dialogs against that script. The script has to exist before the call, since the command
// returns only when its dialogs are done. Afterwards a stalled script ends the test with the
// pending step's label, and the outcome is read from the style file, the menu lookup and the
// current style. The tests share that current style, so they set the names or seed they depend on
// first.
constexpr long long kStyleFileSize = 2504;

bool IsSaveDialog(HWND dialog) { return HasControl(dialog, IDC_SAVE_STYLE_NAME) && HasControl(dialog, IDC_SAVE_NEW_FOLDER); }
// The name control alone does not settle it: a dialog that also holds the delete text or the brush
// load button is turned down.
bool IsNewFolderDialog(HWND dialog) { return HasControl(dialog, IDC_NEW_FOLDER_NAME) && !HasControl(dialog, IDC_DELETE_FOLDER_TEXT) && !HasControl(dialog, IDC_BRUSH_LOAD); }
bool IsReplaceDialog(HWND dialog) { return HasControl(dialog, IDC_REPLACE_STYLE_TEXT) && HasControl(dialog, IDOK, "Replace"); }
// A message box: one OK button and none of the dialogs' own controls.
bool IsMessageBox(HWND dialog) { return HasControl(dialog, IDOK, "OK") && !HasControl(dialog, IDCANCEL); }
bool IsDeleteDialog(HWND dialog) { return HasControl(dialog, IDC_DELETE_STYLE_TEXT) && HasControl(dialog, IDC_DELETE_FOLDER_TEXT) && !HasControl(dialog, IDC_SAVE_STYLE_NAME); }

Step SaveAs(const std::string& name)
{
    // The name is captured by value because the step runs long after this function's argument may
    // be gone.
    return {"save as " + name, IsSaveDialog, [name](HWND dialog) {
                SetControlText(dialog, IDC_SAVE_STYLE_NAME, name);
                Click(dialog, IDOK);
            }};
}

std::intptr_t FindStyle(const std::string& folder, const std::string& name)
{
    // The strings travel as plain integers, so both must stay alive until the command returns. The
    // tests read 0 as "no such style".
    return SendCommand(kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>(folder.c_str()),
                       reinterpret_cast<std::intptr_t>(name.c_str()));
}

StyleRecord ReadBack(const std::string& folder, const std::string& name)
{
    // The names go in before the read, which gets nothing but this record to find the file by.
    StyleRecord style{};
    InitStyle(style, folder.c_str(), name.c_str());
    ReadStyleFile(style);
    return style;
}

}  // namespace

TEST_F(DialogTest, SaveUnderNewFolderWritesTheStyle)
{
    // A recognisable seed, looked for again in the stored file to show that the current settings
    // were written.
    SetCurrentSeed(777);
    const std::string folder = TestFolder();
    DialogScript script({
        {"save dialog: New Folder", IsSaveDialog,
         [](HWND dialog) {
             SaveDialogPicture(dialog, "dialog-120-save-style");
             Click(dialog, IDC_SAVE_NEW_FOLDER);
         }},
        {"new folder: empty name", IsNewFolderDialog,
         [](HWND dialog) {
             // The next step waits for this same dialog, so the script would stall if an empty
             // name closed it.
             SetControlText(dialog, IDC_NEW_FOLDER_NAME, "");
             Click(dialog, IDOK);
         }},
        {"new folder: still open, a name", IsNewFolderDialog,
         [folder](HWND dialog) {
             SetControlText(dialog, IDC_NEW_FOLDER_NAME, folder);
             SaveDialogPicture(dialog, "dialog-123-new-folder");
             Click(dialog, IDOK);
         }},
        {"save dialog: the new folder selected",
         [folder](HWND dialog) { return IsSaveDialog(dialog) && ControlText(dialog, IDC_SAVE_FOLDER_LIST) == folder; },
         [](HWND dialog) {
             SetControlText(dialog, IDC_SAVE_STYLE_NAME, "Fresh Style");
             Click(dialog, IDOK);
         }},
    });
    // The dialog is started with other names than the script enters, so the checks on the current
    // style below show that the entered ones were taken over.
    EXPECT_TRUE(SaveStyleThroughDialog(GetModuleHandleA(nullptr), nullptr, "Default", "Standard Styles"));
    ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    EXPECT_EQ(FileSize(StyleFilePath("Fresh Style")), kStyleFileSize);
    RebuildMenu();
    EXPECT_NE(FindStyle(folder, "Fresh Style"), 0);
    const StyleRecord stored = ReadBack(folder, "Fresh Style");
    EXPECT_EQ(stored.randomSeed, 777);
    EXPECT_STREQ(Current().styleName, "Fresh Style");
    EXPECT_EQ(std::string(Current().folderName), folder);
}

TEST_F(DialogTest, SavingOverAStyleAsksAndCancelReturnsToTheDialog)
{
    const std::string folder = TestFolder();
    SetCurrentNames("Twice", folder);
    // Seed 1 goes into the file and seed 2 stays in the current style, so reading back 2 later
    // proves that Replace wrote the file again.
    SetCurrentSeed(1);
    ASSERT_EQ(SendCommand(kAppGroup, cAddStyle, 0), 1);
    RebuildMenu();
    SetCurrentSeed(2);
    std::string question;
    DialogScript script({
        SaveAs("Twice"),
        {"replace: Cancel", IsReplaceDialog,
         [&question](HWND dialog) {
             // Kept in a variable declared before the script, as the text can no longer be read
             // once the dialog has closed.
             question = ControlText(dialog, IDC_REPLACE_STYLE_TEXT);
             SaveDialogPicture(dialog, "dialog-126-replace-style");
             Click(dialog, IDCANCEL);
         }},
        {"save dialog: still open with the name",
         [](HWND dialog) { return IsSaveDialog(dialog) && ControlText(dialog, IDC_SAVE_STYLE_NAME) == "Twice"; },
         [](HWND dialog) {
             // The name is not typed again: the step's condition has already found "Twice" in
             // place, and OK must bring the question up a second time.
             Click(dialog, IDOK);
         }},
        {"replace: Replace", IsReplaceDialog, [](HWND dialog) { Click(dialog, IDOK); }},
    });
    EXPECT_TRUE(SaveStyleThroughDialog(GetModuleHandleA(nullptr), nullptr, "Twice", folder));
    ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    EXPECT_EQ(question, "'Twice'?");
    EXPECT_EQ(ReadBack(folder, "Twice").randomSeed, 2) << "Replace rewrote the file";
}

TEST_F(DialogTest, RefusedNamesKeepTheSaveDialogOpen)
{
    const std::string folder = TestFolder();
    // A path to the parent folder, a drive-relative path, a reserved device name and no name at
    // all.
    const char* const kRefused[] = {"..\\Escape", "C:Drive", "NUL", ""};
    std::vector<std::string> captions;
    std::vector<Step> steps;
    // Two steps a name, the attempt and its message box, make eight, and the Cancel below is the
    // ninth. Each new attempt needs the save dialog again, which shows that the refusal before it
    // left the dialog open.
    for (const char* name : kRefused) {
        steps.push_back(SaveAs(name));
        steps.push_back({"the refusal", IsMessageBox, [&captions](HWND box) {
                             // Zeroed, so a failed read gives an empty caption and a mismatch
                             // below; a longer caption would be cut to 63 characters.
                             char caption[64] = {};
                             GetWindowTextA(box, caption, sizeof(caption));
                             captions.push_back(caption);
                             Click(box, IDOK);
                         }});
    }
    steps.push_back({"save dialog: Cancel", IsSaveDialog, [](HWND dialog) { Click(dialog, IDCANCEL); }});
    DialogScript script(std::move(steps));
    EXPECT_FALSE(SaveStyleThroughDialog(GetModuleHandleA(nullptr), nullptr, "Anything", folder));
    ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    // Compares count and text at once: four refused names must give four boxes with the same
    // caption.
    EXPECT_EQ(captions, std::vector<std::string>(std::size(kRefused), "Corvelle"));
    RebuildMenu();
    EXPECT_EQ(FindStyle(folder, "Anything"), 0);
}

TEST_F(DialogTest, DeleteRemovesTheFileAndKeepsTheCurrentStyle)
{
    const std::string folder = TestFolder();
    SetCurrentNames("Doomed", folder);
    SetCurrentSeed(55);
    ASSERT_EQ(SendCommand(kAppGroup, cAddStyle, 0), 1);
    RebuildMenu();
    // Confirms that the file exists first, so that its absence after the delete means something.
    ASSERT_EQ(FileSize(StyleFilePath("Doomed")), kStyleFileSize);
    std::string styleText;
    std::string folderText;
    DialogScript script({
        {"delete: Delete Style", IsDeleteDialog, [&](HWND dialog) {
             styleText = ControlText(dialog, IDC_DELETE_STYLE_TEXT);
             folderText = ControlText(dialog, IDC_DELETE_FOLDER_TEXT);
             SaveDialogPicture(dialog, "dialog-121-delete-style");
             Click(dialog, IDOK);
         }},
    });
    EXPECT_TRUE(DeleteStyleThroughDialog(GetModuleHandleA(nullptr), nullptr, "Doomed", folder));
    RebuildMenu();
    ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    EXPECT_EQ(styleText, "'Doomed'");
    EXPECT_EQ(folderText, "'" + folder + "'?");
    // A size of -1 stands for a missing file.
    EXPECT_EQ(FileSize(StyleFilePath("Doomed")), -1);
    EXPECT_EQ(FindStyle(folder, "Doomed"), 0);
    // The name and seed must outlive the file, because the save below stores the style again from
    // them alone.
    EXPECT_STREQ(Current().styleName, "Doomed");
    EXPECT_EQ(Current().randomSeed, 55);
    EXPECT_EQ(SendCommand(kAppGroup, cAddStyle, 0), 1) << "a later save stores it again";
    EXPECT_EQ(FileSize(StyleFilePath("Doomed")), kStyleFileSize);
}

TEST_F(DialogTest, CancelledDeleteKeepsTheStyle)
{
    const std::string folder = TestFolder();
    SetCurrentNames("Kept", folder);
    ASSERT_EQ(SendCommand(kAppGroup, cAddStyle, 0), 1);
    RebuildMenu();
    DialogScript script({{"delete: Cancel", IsDeleteDialog, [](HWND dialog) { Click(dialog, IDCANCEL); }}});
    // The command reports false on Cancel, and the file must still have its full size.
    EXPECT_FALSE(DeleteStyleThroughDialog(GetModuleHandleA(nullptr), nullptr, "Kept", folder));
    ASSERT_FALSE(script.Stalled()) << "stalled at " << script.Pending();
    EXPECT_EQ(FileSize(StyleFilePath("Kept")), kStyleFileSize);
}
