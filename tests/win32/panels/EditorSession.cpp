/*
 * Builds a complete running editor for one panel test, takes it apart again, and drives it in
 * between. The constructor resets the shared run, fills in the filter record, the thumbnail and
 * the parameters, and then gives the run a window manager and opens the main window, which relies
 * on all of them. Style helpers reach the editor through SendCommand; control helpers send a
 * window message or look a control up by id. OpenWindow, ChooseStyle, ShowStyle and ReportControl
 * pump the message queue before they return, so a test can check the effects at once. Most of the
 * state lives in Run() and Painting() rather than in the session, so two sessions must not exist
 * at the same time.
 */
#include "tests/win32/panels/EditorSession.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "editor/win32/MainWin.h"
#include "editor/win32/PanelFactory.h"
#include "editor/win32/WindowManager.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "host/memory/HostAbi.h"
#include "engine/BrushImage.h"
#include "host/run/FinalRendering.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "styles/PluginPaths.h"
#include "tests/support/ResultPrinting.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/support/win32/Screenshot.h"
#include "tests/support/FreshRun.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/CartoonWinX.h"
#include "ui/win32/Control.h"
#include "ui/win32/FrameworkMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace paneltest {
namespace {

const char* const kPhotoFile = "..\\..\\tests\\fixtures\\win32\\coffee-thumbnail.bmp";
// The image window the thumbnail is fitted into.
constexpr std::int16_t kImageWindowSide = 148;

// The run keeps only a pointer to this record, so it has to outlive the session that fills it in.
host::FilterRecord gRecord{};

// The thumbnail of the image: the photograph scaled to fit the image window
// (a gradient when the fixture is not where the program runs from).
void MakeOverview()
{
    // The rectangle takes top, left, bottom, right. The height keeps the image's proportions: 148
    // * 667 / 1000 gives 98, so the thumbnail is 148 wide and 98 high. The product is computed as
    // int and does not overflow 16 bits.
    const QDRect bounds{0, 0, static_cast<std::int16_t>(kImageWindowSide * kImageHeight / kImageWidth),
                        kImageWindowSide};
    // The thumbnail's world must exist before its dib is filled further down.
    ASSERT_EQ(ReplaceWorld(::Run().gThumbnail, bounds, 4), Result::kNoError);
    HBITMAP photo = static_cast<HBITMAP>(
        LoadImageA(nullptr, kPhotoFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    // Made for the screen and not for the memory context, which starts out with a monochrome
    // bitmap and would give a monochrome copy.
    HBITMAP scaled = CreateCompatibleBitmap(screen, bounds.right, bounds.bottom);
    HGDIOBJ previousTarget = SelectObject(target, scaled);
    if (photo) {
        BITMAP size{};
        GetObjectA(photo, sizeof(size), &size);
        HGDIOBJ previousSource = SelectObject(source, photo);
        SetStretchBltMode(target, HALFTONE);
        StretchBlt(target, 0, 0, bounds.right, bounds.bottom, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back first.
        SelectObject(source, previousSource);
        DeleteObject(photo);
    } else {
        // Red grows to the right and blue downwards over a constant green; the last column, x =
        // 147, gets a red of 253.
        for (int x = 0; x < bounds.right; ++x)
            for (int y = 0; y < bounds.bottom; ++y)
                SetPixelV(target, x, y, RGB(x * 255 / bounds.right, 120, y * 255 / bounds.bottom));
    }
    SelectObject(target, previousTarget);
    DibFromBitmap(screen, scaled, ::Run().gThumbnail->dib);
    DeleteObject(scaled);
    DeleteDC(target);
    DeleteDC(source);
    ReleaseDC(nullptr, screen);
}

void MakeFilterRecord()
{
    gRecord = host::FilterRecord{};
    // Both structures take the vertical value first, hence height before width.
    gRecord.imageSize = host::Point16{kImageHeight, kImageWidth};
    gRecord.filterRect = host::HostRect{0, 0, kImageHeight, kImageWidth};
    ::Run().gFilterRecord = &gRecord;
}

// Reads the file whole. `exists` tells a missing file from an empty one, since both give an empty
// vector.
std::vector<char> FileBytes(const std::string& path, bool& exists)
{
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

EditorSession::EditorSession() : mHost(RECT{80, 60, 1180, 760})
{
    // The bytes must be taken before the file is deleted; the destructor writes them back.
    mSavedConfig = FileBytes(ConfigFilePath(), mHadConfig);
    DeleteFileA(ConfigFilePath().c_str());
    ResetEntryPointRun();
    MakeFilterRecord();
    MakeOverview();
    InitParams(Painting().gParams);
    ::Run().gShowDialog = true;
    ShareRunWithBrushImage();  // as start does: the brushes the editor installs fit the image
    SetPanelFactory(nullptr);  // the editor's own panels
    auto manager = std::make_unique<WindowManager>(GetModuleHandleA(nullptr), mHost.Get());
    // The plain pointer is taken before the move, which leaves `manager` empty. From then on the
    // run owns the window manager.
    mManager = manager.get();
    ::Run().gWindowManager = std::move(manager);
    mManager->OpenMainWindow();
    mManager->ShowMainWindow();
    ::Run().gEditorEnabled = 1;
    scripted::Pump();
}

EditorSession::~EditorSession()
{
    ::Run().gWindowManager.reset();
    mManager = nullptr;
    ::Run().gEditorEnabled = 0;
    SetPanelFactory(nullptr);
    CartoonWinX::SetImageSources(nullptr, nullptr);
    DisposePreviewPictures();
    ::Run().gFilterRecord = nullptr;
    ::Run().gShowDialog = false;
    Painting().gBrushImageRun = BrushImageRun{};
    scripted::Pump();
    // Removes what this session stored. When there was no file before, none is left behind.
    DeleteFileA(ConfigFilePath().c_str());
    if (mHadConfig) {
        std::ofstream out(ConfigFilePath(), std::ios::binary);
        out.write(mSavedConfig.data(), static_cast<std::streamsize>(mSavedConfig.size()));
    }
}

MainWin& EditorSession::Main()
{
    return *mManager->Main();
}

// Answers whatever the manager holds for the kind after the request has been handled, which can be
// null.
CVDialogWindowInterface* EditorSession::OpenWindow(WindowKind kind)
{
    mManager->Request(kind, kRequestOpen);
    scripted::Pump();
    return mManager->Window(kind);
}

void EditorSession::ChooseStyle(const char* folder, const char* name)
{
    const std::intptr_t id = SendCommand(kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>(folder),
                                         reinterpret_cast<std::intptr_t>(name));
    // An id of 0 means that the library has no such style. The assertion leaves only this
    // function, so the calling test runs on with the style it had.
    ASSERT_NE(id, 0) << folder << "/" << name << " is in the library";
    Main().MenuCommand(static_cast<std::int32_t>(id));
    scripted::Pump();
}

void EditorSession::ShowStyle(const StyleRecord& style)
{
    // Copies the members one by one, which relies on their numbers being consecutive between the
    // two ends, both included.
    for (int member = kMemberStrokeCount; member <= kMemberJitterFrames; ++member)
        SendCommand(kAppGroup, cSetStyleField, member, GetStyleMember(style, member));
    // Read back from the editor, so that gParams and the windows get the values it now holds and
    // not the argument's.
    const StyleRecord current = CurrentStyle();
    StyleToParams(current, Painting().gParams, HostImageArea(), StyleModified::Yes);
    SendCommand(kBroadcast, cStyleChanged, reinterpret_cast<std::intptr_t>(&current));
    scripted::Pump();
}

StyleRecord EditorSession::CurrentStyle() const
{
    StyleRecord style;
    // Gives the record defined contents before the command fills it.
    InitStyle(style, nullptr, nullptr);
    SendCommand(kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(&style));
    return style;
}

std::intptr_t EditorSession::StyleField(int member) const
{
    const StyleRecord style = CurrentStyle();
    return GetStyleMember(style, member);
}

StyleChangeCounter::StyleChangeCounter()
{
    // The address travels as an integer, so it is first converted to the base class; the
    // destructor must pass the same address to be removed.
    SendCommand(kMainWindowGroup, cAddListener, reinterpret_cast<std::intptr_t>(static_cast<StyleListener*>(this)));
    mCount = 0;  // adding tells the current style once
}

StyleChangeCounter::~StyleChangeCounter()
{
    SendCommand(kMainWindowGroup, cRemoveListener, reinterpret_cast<std::intptr_t>(static_cast<StyleListener*>(this)));
}

void StyleChangeCounter::StyleModified(const StyleRecord&)
{
    ++mCount;
}

int StyleChangeCounter::Take()
{
    const int count = mCount;
    mCount = 0;
    return count;
}

void ReportControl(CVDialogWindowInterface& window, int controlId, std::intptr_t value)
{
    SendMessageA(window.GetHandle(), kMsgControlChanged, static_cast<WPARAM>(controlId), static_cast<LPARAM>(value));
    scripted::Pump();
}

// Answers -1 when the window has no control with this id, so a wrong id shows up as a failed
// comparison in most tests.
std::intptr_t ControlValue(CVDialogWindowInterface& window, int controlId)
{
    Control* control = window.FindControl(controlId);
    return control ? control->GetValue() : -1;
}

bool Photograph(HWND window, const std::string& name)
{
    // Paints the window and its children at once, so that the capture does not show an older
    // state.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    scripted::PumpFor(80);
    return !screenshot::SavePng(screenshot::CaptureWindow(window), name).empty();
}

}  // namespace paneltest
