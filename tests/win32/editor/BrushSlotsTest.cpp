// The main window's brush area in a filter run, driven by scripted input: a
// click on a slot makes its brush current, the current brush dragged onto a
// slot is copied there, Alt+click opens the brush dialog (which restores the
// default brushes), and a Save turns the style's name white and checks it in
// the style menu. The editor works on styles of the test's own, written into
// a folder of the plug-in's that is removed afterwards.
#include "bitmaps/brush/BuiltInBrushes.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"
#include "host/run/RunState.h"
#include "resources/DialogIds.h"
#include "styles/PluginPaths.h"
#include "styles/StyleFile.h"
#include "tests/support/win32/DialogScript.h"
#include "tests/win32/dialogs/DialogTestSupport.h"
#include "tests/win32/editor/EditorHarness.h"
#include "tests/win32/editor/EditorProbes.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <cstdio>
#include <memory>

using namespace editortest;
using namespace dialogscript;
using filterhost::FilterHost;
using screenshot::Image;

namespace {

// Client pixels of the brush area: the eight slots in two columns and the
// current-brush box beside the style name.
constexpr RECT kCurrentBox{82, 60, 122, 100};
// Where the brush area's drawing can reach (the seed field's caret below it
// blinks, so it stays out).
constexpr RECT kBrushPanel{0, 50, 132, 322};
// A press in the box off its centre, so that the dragged outline never lies
// on a slot's highlight.
constexpr POINT kGrip{95, 70};
// Below the box and beside the slots: in nothing.
constexpr POINT kNowhere{70, 120};
constexpr int kDialogDeadlineMs = 30000;

RECT SlotRect(int slot)
{
    const int left = slot < 4 ? 11 : 50;
    const int top = 138 + 39 * (slot % 4);
    return RECT{left, top, left + 32, top + 32};
}

POINT SlotCentre(int slot)
{
    return RectCentre(SlotRect(slot));
}

std::intptr_t Word(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

StyleRecord CurrentStyle()
{
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    SendCommand(kAppGroup, cGetStyle, Word(&style));
    return style;
}

std::int32_t SlotBrushId(int slot)
{
    SlotBrush* brush = Main()->Slots().At(slot);
    return brush ? brush->Ref().id : kNoBrushId;
}

HWND MainHandle()
{
    return Main()->GetHandle();
}

// Alt as GetKeyState sees it on this thread.
void SetAltKey(bool down)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_MENU] = keys[VK_LMENU] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

void AltClick(int slot)
{
    SetAltKey(true);
    PostClick(MainHandle(), SlotCentre(slot));
}

bool SameSlotPicture(const Image& picture, int slot, int otherSlot)
{
    const RECT a = SlotRect(slot);
    const RECT b = SlotRect(otherSlot);
    for (int y = 0; y < a.bottom - a.top; ++y)
        for (int x = 0; x < a.right - a.left; ++x)
            if (picture.Pixel(a.left + x, a.top + y) != picture.Pixel(b.left + x, b.top + y))
                return false;
    return true;
}

bool IsBrushDialog(HWND dialog) { return HasControl(dialog, IDC_BRUSH_LOAD) && HasControl(dialog, IDC_BRUSH_PICTURE); }
bool IsConfirmDialog(HWND dialog) { return HasControl(dialog, IDC_DEFAULT_BRUSHES_TEXT) && HasControl(dialog, IDOK, "Load"); }
bool IsSaveDialog(HWND dialog) { return HasControl(dialog, IDC_SAVE_STYLE_NAME) && HasControl(dialog, IDC_SAVE_NEW_FOLDER); }
bool IsNewFolderDialog(HWND dialog)
{
    return HasControl(dialog, IDC_NEW_FOLDER_NAME) && !HasControl(dialog, IDC_DELETE_FOLDER_TEXT) && !HasControl(dialog, IDC_BRUSH_LOAD);
}

// The styles the tests work on, in a folder whose name sorts after every
// factory folder (so that a test walking the menu elsewhere meets its
// folders where it expects them). "Slot Test": five built-in brushes in
// slots 0 to 4, the second current, slots 5 to 7 empty. "Lost Brush": the
// same, but slot 4 names a brush file that is not there.
constexpr const char* kSlotStyle = "Slot Test";
constexpr const char* kLostStyle = "Lost Brush";
constexpr std::int32_t kSlotBrushes[] = {280, 281, 282, 283, 284};
constexpr int kFirstEmptySlot = 5;
constexpr int kStartSlot = 1;
constexpr const char* kLostBrushPath = "C:\\Corvelle Missing\\Lost.Brush.bmp";

class EditorBrushSlots : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        char folder[64] = {};
        std::snprintf(folder, sizeof(folder), "~Brush Slots %lu %lu", GetCurrentProcessId(), GetTickCount());
        mFolder = folder;
        mSlotStyle = WriteTestStyle(kSlotStyle, BrushRef{kNoBrushId, {}});
        WriteTestStyle(kLostStyle, FileBrushRef(kLostBrushPath));
    }
    void TearDown() override
    {
        RemoveStyleFolder(mFolder);
        if (!mSavedFolder.empty())
            RemoveStyleFolder(mSavedFolder);
        SetAltKey(false);
        EditorTest::TearDown();
    }

    const std::string& Folder() const { return mFolder; }
    // A folder for a Save to create, removed with the test's own.
    const std::string& NewFolder()
    {
        mSavedFolder = mFolder + " Saved";
        return mSavedFolder;
    }

    // A host whose last run left the "Slot Test" style: the editor starts
    // with it, its slots emptied and filled from it.
    std::unique_ptr<FilterHost> MakeSlotHost()
    {
        const filterhost::RgbImage photo = LoadSample("coffee.png");
        auto host = MakeHost(photo);
        ParameterBlock block;
        InitParams(block);
        StyleToParams(mSlotStyle, block, static_cast<std::uint32_t>(photo.width * photo.height), StyleModified::No);
        host->SetParameters(&block, sizeof(block));
        return host;
    }

    // Steps that wait for the editor to show the start-up style.
    Script& WaitForSlotStyle(Script& script) const
    {
        return script.WaitForEditor().Then([] { return Main()->ShownStyle() == kSlotStyle; });
    }

    // A step after which the test answers every dialog itself. Until then
    // message boxes are dismissed: another test program sharing the plug-in
    // folder may remove a style of its own while this editor loads the
    // library, which then cannot open that file and says so.
    Script& AnswerDialogsFromHere(Script& script)
    {
        return script.Do([this] { StopWatchingMessages(); });
    }

    // Steps that choose one of the test's styles from the style menu and
    // wait until it shows, its slots filled.
    Script& ChooseStyle(Script& script, const char* style) const
    {
        const std::string folder = mFolder;
        return script
            .Do([folder, style] {
                const std::intptr_t id = SendCommand(kAppGroup, cFindStyle, Word(folder.c_str()), Word(style));
                ASSERT_NE(id, 0) << style;
                PostMessageA(MainHandle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
            })
            .Then([style] { return Main()->ShownStyle() == style && !Main()->IsModified(); });
    }

private:
    // The default style with the test's brushes; `slot4Extra` replaces slot
    // 4 when it names a brush.
    StyleRecord WriteTestStyle(const char* name, const BrushRef& slot4Extra) const
    {
        StyleRecord style;
        InitStyle(style, "Standard Styles", "Default");
        ReadStyleFile(style);
        SetStyleMember(style, kMemberFolderName, Word(mFolder.c_str()));
        SetStyleMember(style, kMemberStyleName, Word(name));
        for (int slot = 0; slot < kBrushSlotCount; ++slot)
            style.brushSlots[slot] = slot < kFirstEmptySlot ? BuiltInBrushRef(kSlotBrushes[slot]) : BrushRef{kNoBrushId, {}};
        if (slot4Extra.path[0] != '\0')
            style.brushSlots[4] = slot4Extra;
        style.currentBrush = BuiltInBrushRef(kSlotBrushes[kStartSlot]);
        EXPECT_TRUE(WriteStyleFile(style)) << name;
        return style;
    }

    std::string mFolder;
    StyleRecord mSlotStyle{};
    std::string mSavedFolder;
};

}  // namespace

TEST_F(EditorBrushSlots, ClickingAFilledSlotMakesItsBrushCurrentAndAnEmptyOneDoesNothing)
{
    auto host = MakeSlotHost();
    FieldSpy spy;
    PostedMarker marker(HostWindow());
    Image before;
    Image after;
    Image afterEmpty;
    struct Seen {
        int fields = -1;
        std::int32_t styleBrush = 0;
        std::int16_t paramsBrush = 0;
        int currentSlot = -1;
    } startSeen, filled, empty;
    const auto look = [&spy](Seen& seen) {
        seen = Seen{spy.Heard(), CurrentStyle().currentBrush.id, Painting().gParams.currentBrushId,
                    Main()->Slots().CurrentSlot()};
    };
    constexpr int kClicked = 3;
    constexpr int kEmpty = 6;
    Script script;
    WaitForSlotStyle(script)
        .Then(AwaitSteadyPicture(before))
        .Do([&] {
            spy.Attach();
            look(startSeen);
            PostClick(MainHandle(), SlotCentre(kClicked));
            marker.Post();
        })
        .Then([&] { return marker.Seen(); })
        .Do([&] {
            look(filled);
            UpdateWindow(MainHandle());
        })
        .Then(AwaitPicture(after, [&](const Image& now) {
            return SamePixels(now, before, kBrushPanel, &kCurrentBox) && !SamePixels(now, before, kCurrentBox);
        }))
        .Do([&] {
            PostClick(MainHandle(), SlotCentre(kEmpty));
            marker.Post();
        })
        .Then([&] { return marker.Seen(); })
        .Do([&] {
            look(empty);
            UpdateWindow(MainHandle());
        })
        .Then(AwaitPicture(afterEmpty, [&](const Image& now) { return SamePixels(now, after, kBrushPanel); }))
        .Do([&] {
            spy.Detach();
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    ASSERT_TRUE(script.Finished());

    EXPECT_EQ(startSeen.styleBrush, kSlotBrushes[kStartSlot]);
    EXPECT_EQ(startSeen.currentSlot, kStartSlot);
    EXPECT_EQ(filled.fields, 1) << "the click sends the current brush field once";
    EXPECT_EQ(filled.styleBrush, kSlotBrushes[kClicked]);
    EXPECT_EQ(filled.paramsBrush, kSlotBrushes[kClicked]);
    EXPECT_EQ(filled.currentSlot, kClicked);
    EXPECT_TRUE(SamePixels(after, before, kBrushPanel, &kCurrentBox)) << "the zoom leaves nothing behind";
    EXPECT_FALSE(SamePixels(after, before, kCurrentBox)) << "the box shows the new current brush";

    EXPECT_EQ(empty.fields, 1) << "an empty slot sends nothing";
    EXPECT_EQ(empty.styleBrush, kSlotBrushes[kClicked]);
    EXPECT_EQ(empty.paramsBrush, kSlotBrushes[kClicked]);
    EXPECT_EQ(empty.currentSlot, kClicked);
    EXPECT_TRUE(SamePixels(afterEmpty, after, kBrushPanel));
}

TEST_F(EditorBrushSlots, DraggingTheCurrentBrushCopiesItOntoTheSlotItIsDroppedOn)
{
    auto host = MakeSlotHost();
    FieldSpy spy;
    PostedMarker marker(HostWindow());
    constexpr int kTarget = 5;     // empty
    constexpr int kPassedOver = 4;
    Image before;
    Image midDrag;
    Image dropped;
    Image selfDropped;
    Image droppedOutside;
    int fieldsAfterDrop = -1;
    int fieldsAfterSelfDrop = -1;
    int fieldsAfterOutside = -1;
    std::int32_t styleSlot = 0;
    std::int32_t slotBrush = 0;
    std::int16_t paramsSlot = 0;
    std::int32_t slotsAfterOutside[kBrushSlotCount] = {};
    std::int32_t currentAfterOutside = 0;
    bool draggingMidway = false;

    // Where the outline and the target's highlight lie mid-drag: the box
    // moved by the mouse's movement, the slot widened left and up and grown
    // by up to 3 pixels.
    const POINT target = SlotCentre(kTarget);
    const RECT outline{kCurrentBox.left + target.x - kGrip.x, kCurrentBox.top + target.y - kGrip.y,
                       kCurrentBox.right + target.x - kGrip.x, kCurrentBox.bottom + target.y - kGrip.y};
    const RECT slot = SlotRect(kTarget);
    const RECT outerHighlight{slot.left - 4, slot.top - 4, slot.right + 3, slot.bottom + 3};
    const int outlineWidth = outline.right - outline.left;
    const int highlightWidth = outerHighlight.right - outerHighlight.left;
    const auto showsDrag = [&](const Image& now) {
        return InvertedPixels(now, before, outline.bottom - 1, outline.left, outline.right) >= outlineWidth / 2 - 1
            && InvertedPixels(now, before, outerHighlight.top, outerHighlight.left, outerHighlight.right)
                   >= highlightWidth / 2 - 1;
    };

    Script script;
    WaitForSlotStyle(script)
        .Then(AwaitSteadyPicture(before))
        .Do([&] {
            spy.Attach();
            PostMouse(MainHandle(), WM_MOUSEMOVE, kGrip, 0);
            PostMouse(MainHandle(), WM_LBUTTONDOWN, kGrip, MK_LBUTTON);
            PostMouse(MainHandle(), WM_MOUSEMOVE, SlotCentre(kPassedOver), MK_LBUTTON);
            PostMouse(MainHandle(), WM_MOUSEMOVE, target, MK_LBUTTON);
            marker.Post();
        })
        .Then([&] { return marker.Seen(); })
        .Then(AwaitPicture(midDrag, showsDrag))
        .Do([&] {
            draggingMidway = GetCapture() == MainHandle();
            screenshot::SavePng(midDrag, "editor-brush-drag");
            PostMouse(MainHandle(), WM_LBUTTONUP, target, 0);
            marker.Post();
        })
        .Then([&] { return marker.Seen(); })
        .Do([&] {
            fieldsAfterDrop = spy.Heard();
            styleSlot = CurrentStyle().brushSlots[kTarget].id;
            slotBrush = SlotBrushId(kTarget);
            paramsSlot = Painting().gParams.brushSlotIds[kTarget];
            UpdateWindow(MainHandle());
        })
        .Then(AwaitPicture(dropped, [&](const Image& now) {
            return SamePixels(now, before, kBrushPanel, &slot) && SameSlotPicture(now, kTarget, kStartSlot);
        }))
        .Do([&] {
            // Back onto the slot the current brush came from.
            PostMouse(MainHandle(), WM_LBUTTONDOWN, kGrip, MK_LBUTTON);
            PostMouse(MainHandle(), WM_MOUSEMOVE, SlotCentre(kStartSlot), MK_LBUTTON);
            PostMouse(MainHandle(), WM_LBUTTONUP, SlotCentre(kStartSlot), 0);
            marker.Post();
        })
        .Then([&] { return marker.Seen(); })
        .Do([&] {
            fieldsAfterSelfDrop = spy.Heard();
            UpdateWindow(MainHandle());
        })
        .Then(AwaitPicture(selfDropped, [&](const Image& now) { return SamePixels(now, dropped, kBrushPanel); }))
        .Do([&] {
            // Over a slot, then let go in nothing.
            PostMouse(MainHandle(), WM_LBUTTONDOWN, kGrip, MK_LBUTTON);
            PostMouse(MainHandle(), WM_MOUSEMOVE, SlotCentre(kPassedOver), MK_LBUTTON);
            PostMouse(MainHandle(), WM_MOUSEMOVE, kNowhere, MK_LBUTTON);
            PostMouse(MainHandle(), WM_LBUTTONUP, kNowhere, 0);
            marker.Post();
        })
        .Then([&] { return marker.Seen(); })
        .Do([&] {
            fieldsAfterOutside = spy.Heard();
            for (int i = 0; i < kBrushSlotCount; ++i)
                slotsAfterOutside[i] = SlotBrushId(i);
            currentAfterOutside = CurrentStyle().currentBrush.id;
            UpdateWindow(MainHandle());
        })
        .Then(AwaitPicture(droppedOutside, [&](const Image& now) { return SamePixels(now, dropped, kBrushPanel); }))
        .Do([&] {
            spy.Detach();
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    ASSERT_TRUE(script.Finished());

    EXPECT_TRUE(draggingMidway) << "the drag holds the mouse";
    EXPECT_TRUE(showsDrag(midDrag)) << "the outline and the highlight show mid-drag";
    EXPECT_EQ(fieldsAfterDrop, 1);
    EXPECT_EQ(styleSlot, kSlotBrushes[kStartSlot]);
    EXPECT_EQ(slotBrush, kSlotBrushes[kStartSlot]);
    EXPECT_EQ(paramsSlot, kSlotBrushes[kStartSlot]);
    EXPECT_TRUE(SamePixels(dropped, before, kBrushPanel, &slot)) << "no outline or highlight is left";
    EXPECT_TRUE(SameSlotPicture(dropped, kTarget, kStartSlot)) << "the slot shows the copied brush";

    EXPECT_EQ(fieldsAfterSelfDrop, 2) << "a drop on its own slot still sends the field";
    EXPECT_TRUE(SamePixels(selfDropped, dropped, kBrushPanel)) << "and changes nothing visible";

    EXPECT_EQ(fieldsAfterOutside, 2) << "a drop in no slot sends nothing";
    EXPECT_TRUE(SamePixels(droppedOutside, dropped, kBrushPanel)) << "only the outline was erased";
    const std::int32_t expectedSlots[kBrushSlotCount] = {280, 281, 282, 283, 284, 281, kNoBrushId, kNoBrushId};
    for (int i = 0; i < kBrushSlotCount; ++i)
        EXPECT_EQ(slotsAfterOutside[i], expectedSlots[i]) << "slot " << i;
    EXPECT_EQ(currentAfterOutside, kSlotBrushes[kStartSlot]);
}

TEST_F(EditorBrushSlots, AltClickOpensTheBrushDialogForTheSlotAndLoadsTheDefaults)
{
    auto host = MakeSlotHost();
    struct Case {
        const char* style;
        int slot;
        const char* name;
    };
    // The name is the style's entry for the slot: a slot whose brush did not
    // load keeps the one it held, but the dialog names the style's.
    const Case kCases[] = {
        {kSlotStyle, 0, "'Art' Smudge"},
        {kSlotStyle, 6, ""},
        {kLostStyle, 4, "Lost.Brush"},
    };
    std::vector<std::string> shown;
    std::vector<bool> editorOff;
    std::vector<Step> dialogSteps;
    for (const Case& c : kCases)
        dialogSteps.push_back({std::string("brush dialog for ") + c.name, IsBrushDialog, [&](HWND dialog) {
                                   SetAltKey(false);
                                   shown.push_back(ControlText(dialog, IDC_BRUSH_NAME));
                                   editorOff.push_back(::Run().gEditorEnabled == 0 && !IsWindowEnabled(MainHandle()));
                                   Click(dialog, IDCANCEL);
                               }});
    dialogSteps.push_back({"brush dialog: Load Default Brushes", IsBrushDialog, [](HWND dialog) {
                               SetAltKey(false);
                               Click(dialog, IDC_BRUSH_LOAD_DEFAULTS);
                           }});
    dialogSteps.push_back({"confirmation: Load", IsConfirmDialog, [](HWND dialog) { Click(dialog, IDOK); }});
    DialogScript dialogs(std::move(dialogSteps), kDialogDeadlineMs);

    FieldSpy spy;
    int fields = -1;
    std::int32_t slots[kBrushSlotCount] = {};
    std::int32_t styleSlots[kBrushSlotCount] = {};
    std::int16_t paramsSlots[kBrushSlotCount] = {};
    std::int32_t styleBrush = 0;
    std::int16_t paramsBrush = 0;
    int currentSlot = -1;
    int done = 0;
    const auto dialogDone = [&dialogs, &done] { return dialogs.StepsDone() >= done && ::Run().gEditorEnabled == 1; };

    Script script;
    AnswerDialogsFromHere(WaitForSlotStyle(script));
    // The lost brush's style after the other: its slot 4 keeps brush 284.
    for (const Case& c : kCases) {
        if (c.style == kLostStyle)
            ChooseStyle(script, kLostStyle);
        script.Do([&done, slot = c.slot] {
                  ++done;
                  AltClick(slot);
              })
            .Then(dialogDone);
    }
    script
        .Do([&] {
            spy.Attach();
            done += 2;
            AltClick(2);
        })
        .Then(dialogDone)
        .Do([&] {
            fields = spy.Heard();
            const StyleRecord style = CurrentStyle();
            for (int i = 0; i < kBrushSlotCount; ++i) {
                slots[i] = SlotBrushId(i);
                styleSlots[i] = style.brushSlots[i].id;
                paramsSlots[i] = Painting().gParams.brushSlotIds[i];
            }
            styleBrush = style.currentBrush.id;
            paramsBrush = Painting().gParams.currentBrushId;
            currentSlot = Main()->Slots().CurrentSlot();
            spy.Detach();
            SaveMainWindow("editor-brush-defaults");
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    ASSERT_TRUE(script.Finished());
    ASSERT_FALSE(dialogs.Stalled()) << "stalled at " << dialogs.Pending();

    ASSERT_EQ(shown.size(), std::size(kCases));
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].slot);
        EXPECT_EQ(shown[i], kCases[i].name);
        EXPECT_TRUE(editorOff[i]) << "the editor is switched off while the dialog is up";
    }

    EXPECT_EQ(fields, kBrushSlotCount) << "one field a slot";
    for (int i = 0; i < kBrushSlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i], 100 + i);
        EXPECT_EQ(styleSlots[i], 100 + i);
        EXPECT_EQ(paramsSlots[i], 100 + i);
    }
    EXPECT_EQ(styleBrush, kSlotBrushes[kStartSlot]) << "the current brush stays";
    EXPECT_EQ(paramsBrush, kSlotBrushes[kStartSlot]);
    EXPECT_EQ(currentSlot, kStartSlot);
}

TEST_F(EditorBrushSlots, SavingChecksTheNewStyleInTheMenuAndDrawsItsNameWhite)
{
    auto host = MakeSlotHost();
    const std::string folder = NewFolder();
    const std::string name = "Saved Slots";
    DialogScript dialogs(
        {
            {"save dialog: New Folder", IsSaveDialog, [](HWND dialog) { Click(dialog, IDC_SAVE_NEW_FOLDER); }},
            {"new folder: its name", IsNewFolderDialog,
             [folder](HWND dialog) {
                 SetControlText(dialog, IDC_NEW_FOLDER_NAME, folder);
                 Click(dialog, IDOK);
             }},
            {"save dialog: the style's name",
             [folder](HWND dialog) { return IsSaveDialog(dialog) && ControlText(dialog, IDC_SAVE_FOLDER_LIST) == folder; },
             [name](HWND dialog) {
                 SetControlText(dialog, IDC_SAVE_STYLE_NAME, name);
                 Click(dialog, IDOK);
             }},
        },
        kDialogDeadlineMs);
    Image edited;
    Image saved;
    MenuMark markBefore;
    MenuMark markAfter;
    std::string shownFolder;
    std::string shownStyle;
    Script script;
    AnswerDialogsFromHere(WaitForSlotStyle(script))
        .Do([] { PostClick(MainHandle(), SlotCentre(0)); })
        .Then([] { return Main()->IsModified(); })
        .Then(AwaitPicture(edited, [](const Image& now) { return NameLineColours(now).white == 0; }))
        .Do([&] {
            markBefore = StyleMenuMark(Folder(), kSlotStyle);
            PostClick(MainHandle(), ControlCentre(kSaveStyleButton));
        })
        .Then([&] { return dialogs.StepsDone() == 3 && ::Run().gEditorEnabled == 1 && !Main()->IsModified(); })
        .Do([&] {
            markAfter = StyleMenuMark(folder, name);
            shownFolder = Main()->ShownFolder();
            shownStyle = Main()->ShownStyle();
            UpdateWindow(MainHandle());
        })
        .Then(AwaitPicture(saved, [](const Image& now) {
            const NameColours colours = NameLineColours(now);
            return colours.white > 0 && colours.grey == 0;
        }))
        .Do([] {
            SaveMainWindow("editor-brush-saved");
            PostKey(MainHandle(), VK_ESCAPE);
        });
    EXPECT_EQ(host->Run(FilterHost::Dialog::Shown).result, 1);
    ASSERT_TRUE(script.Finished());
    ASSERT_FALSE(dialogs.Stalled()) << "stalled at " << dialogs.Pending();

    EXPECT_GT(NameLineColours(edited).grey, 0) << "an edited style's name is grey";
    EXPECT_EQ(NameLineColours(edited).white, 0);
    EXPECT_TRUE(markBefore.checked);
    EXPECT_EQ(markBefore.checkedItems, 1);

    EXPECT_EQ(shownFolder, folder);
    EXPECT_EQ(shownStyle, name);
    EXPECT_EQ(FileSize(JoinPath(JoinPath(GetPluginFolder(), folder), name)), static_cast<long long>(kStyleFileBytes));
    EXPECT_TRUE(markAfter.found) << "the menu holds the saved style";
    EXPECT_TRUE(markAfter.checked) << "with a check mark";
    EXPECT_EQ(markAfter.checkedItems, 1) << "and no other";
    EXPECT_GT(NameLineColours(saved).white, 0) << "a saved style's name is white";
    EXPECT_EQ(NameLineColours(saved).grey, 0);
}
