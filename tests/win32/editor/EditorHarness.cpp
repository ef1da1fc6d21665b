/*
 * Runs the filter's real editor inside a test and drives it from a timer. A test makes a host,
 * queues steps on a script and starts the run; while that run's message loop dispatches messages,
 * timer ticks carry out the steps, which post input and read the editor's state. One host window,
 * its picture and its message log are shared by the tests. The fixture deletes the saved settings
 * before and after a test and then puts back the settings file it found. A script must exist
 * before the run starts, because nothing else here ends the editor.
 */
#include "tests/win32/editor/EditorHarness.h"

#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "styles/LargePreviewPlacement.h"
#include "styles/PluginPaths.h"
#include "host/run/EntryPoint.h"
#include "tests/support/win32/BuildMachinePath.h"
#include "tests/support/FreshRun.h"
#include "tests/win32/editor/WicImage.h"
#include "ui/win32/Control.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#ifndef CORVELLE_SOURCE_DIR
#define CORVELLE_SOURCE_DIR "."
#endif
#ifndef CORVELLE_GEN_DIR
#define CORVELLE_GEN_DIR "."
#endif

namespace editortest {
namespace {

constexpr const char* kHostClass = "CorvelleEditorTestHost";
constexpr RECT kHostPlacement{40, 40, 840, 640};

// The script that timer ticks go to. The constructor sets it, and the destructor clears it only if
// no later script has taken its place.
Script* gScript = nullptr;


// Messages the host window has received since TakeHostMessages last emptied the log, oldest first.
std::vector<UINT> gHostMessages;
// The picture the host window shows: the image of the last host made.
filterhost::RgbImage gHostPicture;

// The host's picture fitted into its window, as a photo editor shows it.
void PaintHostPicture(HWND window, HDC dc)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    const filterhost::RgbImage& image = gHostPicture;
    // With an empty picture only the gray background is drawn, and the divisions below never see a
    // zero size.
    if (image.width <= 0 || image.height <= 0)
        return;
    // The picture is shrunk to fit but never enlarged, since 1.0 caps the scale. A 1600 by 600
    // image in an 800 by 600 client area gives min(1, 0.5, 1) = 0.5, so it is drawn 800 by 300
    // with its top at y = 150.
    const double scale = std::min({1.0, static_cast<double>(client.right) / image.width,
                                   static_cast<double>(client.bottom) / image.height});
    const int width = static_cast<int>(image.width * scale);
    const int height = static_cast<int>(image.height * scale);
    // Rows of a DIB start on 4-byte boundaries: a width of 5 needs 15 bytes and gets (15 + 3) & ~3
    // = 16.
    const int stride = (image.width * 3 + 3) & ~3;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* rgb = image.Pixel(x, y);
            std::uint8_t* bgr = &bits[static_cast<std::size_t>(y) * stride + x * 3];
            bgr[0] = rgb[2];
            bgr[1] = rgb[1];
            bgr[2] = rgb[0];
        }
    BITMAPINFO info{};
    // The negative height marks the rows as top-down, matching the order they were copied in; a
    // positive one would show the picture upside down.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    SetStretchBltMode(dc, HALFTONE);
    StretchDIBits(dc, (client.right - width) / 2, (client.bottom - height) / 2, width, height, 0, 0, image.width,
                  image.height, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before any handling, so messages that go on to the default procedure are recorded as
    // well.
    gHostMessages.push_back(message);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        PaintHostPicture(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Copies every factory style the plug-in folder lacks (none is overwritten),
// as the install step does for a user.
void CopyMissing(const std::string& from, const std::string& to)
{
    // The result is ignored because the folder may already exist. Only the last level of the path
    // is created, so the parent must be there first.
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        // Following these two entries would recurse into the same folder or its parent without
        // end.
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyMissing(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), TRUE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void InstallFactoryStyles()
{
    static bool installed = false;
    if (installed)
        return;
    // Set before the copying, so the installation is tried once per process whatever its outcome.
    installed = true;
    CreatePathDirectories(GetPluginFolder());
    CopyMissing(buildpath::WindowsPath(std::string(CORVELLE_GEN_DIR) + "/styles"), GetPluginFolder());
}

// A missing file gives exists = false and no bytes; an empty file also gives no bytes but exists =
// true, which lets TearDown tell the two apart.
std::vector<std::uint8_t> FileBytes(const std::string& path, bool& exists)
{
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One host window for every test, as a host's main window outlives the
// filter runs it starts. (Under Wine on a bare X server, destroying the host
// window between runs and making another has been seen to end the program
// with an X error.)
HWND SharedHostWindow()
{
    // The static initializer registers the class and creates the window on the first call; later
    // calls return the same handle.
    static HWND window = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &HostProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
        windowClass.lpszClassName = kHostClass;
        RegisterClassA(&windowClass);
        return CreateWindowExA(0, kHostClass, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kHostPlacement.left,
                               kHostPlacement.top, kHostPlacement.right - kHostPlacement.left,
                               kHostPlacement.bottom - kHostPlacement.top, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }();
    return window;
}

}  // namespace

std::string ArtifactPath(const std::string& name)
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("CORVELLE_ARTIFACTS", folder, MAX_PATH);
    // The variable's value comes in the ANSI code page already.
    std::string base = length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string("artifacts");
    for (char& c : base)
        if (c == '/')
            c = '\\';
    // A path from the Unix root needs a drive letter: "/tmp/out" has become "\tmp\out" and now
    // becomes "Z:\tmp\out", Z: being the drive Wine maps to that root by default. The base is
    // never empty here, so reading its first character is valid.
    if (base[0] == '\\')
        base = "Z:" + base;
    CreateDirectoryA(base.c_str(), nullptr);
    return base + "\\" + name;
}

void SaveArtifact(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(ArtifactPath(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<UINT> TakeHostMessages()
{
    std::vector<UINT> taken;
    // The swap hands over the log and leaves it empty, so each call returns only what arrived
    // since the one before.
    taken.swap(gHostMessages);
    return taken;
}

std::string SourcePath(const std::string& relative)
{
    return buildpath::WindowsPath(std::string(CORVELLE_SOURCE_DIR) + "/" + relative);
}

// A failed read is recorded as a test failure but does not stop the test, which still receives the
// image object.
filterhost::RgbImage LoadSample(const std::string& name)
{
    filterhost::RgbImage image;
    std::string error;
    if (!wicimage::ReadImage(SourcePath("samples/" + name), image, error))
        ADD_FAILURE() << error;
    return image;
}

filterhost::RgbImage FlatImage(int width, int height, std::uint8_t value)
{
    filterhost::RgbImage image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), value);
    return image;
}

WindowManager* Manager()
{
    // Null when there is no manager or when it is of another type; Main() passes that null on.
    return dynamic_cast<WindowManager*>(::Run().gWindowManager.get());
}

MainWin* Main()
{
    WindowManager* manager = Manager();
    return manager ? manager->Main() : nullptr;
}

POINT RectCentre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Without an editor or a control of that id the result is the point (0, 0), so a click there is
// still posted, at the window's corner.
POINT ControlCentre(int controlId)
{
    MainWin* main = Main();
    Control* control = main ? main->FindControl(controlId) : nullptr;
    return control ? RectCentre(control->Bounds()) : POINT{0, 0};
}

void PostMouse(HWND window, UINT message, POINT point, WPARAM keys)
{
    // The real cursor is moved too, so code that asks for the cursor position agrees with the
    // message. The message itself carries client coordinates.
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(window, message, keys, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// The messages are only queued: their effect shows after the message loop has handled them, so a
// script should check it in a later step.
void PostClick(HWND window, POINT point)
{
    PostMouse(window, WM_MOUSEMOVE, point, 0);
    PostMouse(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
    PostMouse(window, WM_LBUTTONUP, point, 0);
}

void PostKey(HWND window, UINT virtualKey)
{
    // The low word is a repeat count of 1 and the scan code starts at bit 16. The key-up message
    // also sets bits 30 and 31, for a key that was down and is now released.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, 0)) << 16;
    PostMessageA(window, WM_KEYDOWN, virtualKey, 1 | scan);
    PostMessageA(window, WM_KEYUP, virtualKey, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

void PostCharacter(HWND window, WPARAM character, LPARAM keyData)
{
    PostMessageA(window, WM_CHAR, character, keyData);
}

// --- the script ------------------------------------------------------------

Script::Script() : mStart(GetTickCount())
{
    gScript = this;
    // A timer without a window is delivered through this thread's message loop, so steps run
    // between the editor's own messages and on its thread. No tick arrives until some loop
    // dispatches messages.
    mTimer = SetTimer(nullptr, 0, kTickMilliseconds, &Script::Tick);
}

Script::~Script()
{
    if (mTimer)
        KillTimer(nullptr, mTimer);
    if (gScript == this)
        gScript = nullptr;
}

Script& Script::Then(Step step)
{
    // A step that returns false stays current and is asked again on the next tick; true moves the
    // script on.
    mSteps.push_back(std::move(step));
    return *this;
}

Script& Script::Do(std::function<void()> action)
{
    return Then([action = std::move(action)] {
        action();
        return true;
    });
}

Script& Script::WaitForEditor()
{
    return Then([] {
        MainWin* main = Main();
        return main && main->GetHandle() && IsWindowVisible(main->GetHandle()) && ::Run().gEditorEnabled == 1;
    });
}

Script& Script::Pause(DWORD milliseconds)
{
    // The end time is set when the step is first asked, not when the script is built. It is held
    // by pointer so that copies of the step share it.
    auto until = std::make_shared<DWORD>(0);
    return Then([until, milliseconds] {
        if (*until == 0)
            *until = GetTickCount() + milliseconds;
        // The signed difference survives the tick counter's wrap: with the end at 0x0000000A and
        // the time at 0xFFFFFFF0 it is -26, so the pause goes on.
        return static_cast<LONG>(GetTickCount() - *until) >= 0;
    });
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (gScript)
        gScript->RunDue();
}

void Script::RunDue()
{
    // A step may open a menu or a dialog whose own loop ticks on: it is not
    // asked again until it returns.
    if (mRunning)
        return;
    mRunning = true;
    // The time counts from the script's construction, so work done between that and the run uses
    // up part of it.
    if (GetTickCount() - mStart > kDeadlineMilliseconds) {
        if (!mTimedOut)
            ADD_FAILURE() << "the script ran past its deadline at step " << mNext;
        mTimedOut = true;
        // Skips the remaining steps. Later ticks come through here again and repeat the cancel,
        // while mTimedOut keeps the failure to a single report.
        mNext = mSteps.size();
        EndMenu();
        ::Run().gUserAction = kActionCancel;
    }
    // At most one step runs per tick, so even two neighbouring Do steps leave the message loop a
    // turn between them.
    if (mNext < mSteps.size() && mSteps[mNext]())
        ++mNext;
    mRunning = false;
}

// --- the fixture -----------------------------------------------------------

void EditorTest::SetUp()
{
    InstallFactoryStyles();
    // Must come before the deletion below, as these bytes are what TearDown writes back.
    mSavedConfig = FileBytes(ConfigFilePath(), mHadConfig);
    DeleteFileA(ConfigFilePath().c_str());
    DeleteFileA(LargePreviewPlacementPath().c_str());
    mHostWindow = SharedHostWindow();
    ResetEntryPointRun();
    mWatcher = std::make_unique<MessageWatcher>();
}

void EditorTest::TearDown()
{
    mWatcher.reset();
    ::Run().gAutoPreview = false;
    ::Run().gImageDisplay = ImageDisplay::WholeImage;
    // The entry point leaves the record of its last call; the host is gone.
    ::Run().gFilterRecord = nullptr;
    DeleteFileA(ConfigFilePath().c_str());
    DeleteFileA(LargePreviewPlacementPath().c_str());
    if (mHadConfig) {
        std::ofstream out(ConfigFilePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(mSavedConfig.data()), static_cast<std::streamsize>(mSavedConfig.size()));
    }
}

// A selection without area is not passed to the host.
std::unique_ptr<filterhost::FilterHost> EditorTest::MakeHost(const filterhost::RgbImage& image,
                                                             host::HostRect selection)
{
    filterhost::HostOptions options;
    options.hostWindow = mHostWindow;
    // The entry point linked into this program: the editor it runs is the
    // one the test inspects.
    auto host = std::make_unique<filterhost::FilterHost>(&ENTRYPOINT, options);
    host->SetImage(image);
    // The host window keeps its own picture because it outlives the host object and may have to
    // repaint later.
    gHostPicture = image;
    InvalidateRect(mHostWindow, nullptr, TRUE);
    UpdateWindow(mHostWindow);
    if (selection.right > selection.left && selection.bottom > selection.top)
        host->SetSelection(selection);
    return host;
}

std::vector<std::uint8_t> EditorTest::ConfigBytes()
{
    bool exists = false;
    return FileBytes(ConfigFilePath(), exists);
}

void EditorTest::SaveHostWithEditor(const std::string& name)
{
    // The editor and its children are repainted before the call returns, so the capture doesn't
    // depend on paint messages still waiting in the queue.
    if (MainWin* main = Main())
        RedrawWindow(main->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawWindow(SharedHostWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GdiFlush();
    screenshot::SavePng(screenshot::CaptureWindow(SharedHostWindow()), name);
}

void EditorTest::SaveMainWindow(const std::string& name)
{
    // Without an open editor no picture is saved and no failure is reported.
    MainWin* main = Main();
    if (!main || !main->GetHandle())
        return;
    RedrawWindow(main->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    screenshot::SavePng(screenshot::CaptureWindow(main->GetHandle()), name);
}

}  // namespace editortest
