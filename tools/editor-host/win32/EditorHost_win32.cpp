// EditorHost: a small interactive host of the filter interface, so that a
// person can try Corvelle with its editor under Wine (make editor
// IMAGE=photo.jpg). It opens the picture in a window, loads the plug-in
// module next to it, runs Corvelle with its dialog as a photo editor would,
// shows the result and saves it next to the picture as
// "<name>-corvelle.png" (or where the second argument says).
//
//   EditorHost.exe PICTURE [RESULT.png]
//
// The Filter menu runs Corvelle again on the original picture, with its
// dialog or repeating the last style without it, and shows the about box.
#include "filterhost/FilterHost.h"
#include "tests/win32/editor/WicImage.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kWindowClass = "CorvelleEditorHost";
constexpr const char* kResultSuffix = "-corvelle.png";
constexpr int kMargin = 12;
constexpr int kStatusHeight = 26;
constexpr COLORREF kBackdrop = RGB(38, 40, 46);
constexpr COLORREF kStatusText = RGB(220, 222, 228);

enum MenuCommand : int {
    kRunWithDialog = 1001,
    kRepeat = 1002,
    kAbout = 1003,
    kExit = 1004,
};

// Posted once the window shows: the first run opens the editor.
constexpr UINT kMsgFirstRun = WM_APP + 1;

// `original` is set once at the start and feeds each run, while `shown` is what the window paints
// and changes when a run succeeds. `host` is created after the window, whose handle it needs.
struct HostState {
    host::EntryPointFunction entry = nullptr;
    filterhost::RgbImage original;
    filterhost::RgbImage shown;
    std::string picturePath;
    std::string resultPath;
    std::string status;
    std::unique_ptr<filterhost::FilterHost> host;
    // Set for the length of a run, during which the editor's dialog can let further messages reach
    // this window.
    bool running = false;
};

HostState gState;

// Cuts the program's path at the last slash, so "C:\tools\EditorHost.exe" gives "C:\tools". A path
// without a slash gives the current folder.
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    const std::size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

std::string DefaultResultPath(const std::string& picture)
{
    const std::size_t slash = picture.find_last_of("\\/");
    const std::size_t dot = picture.find_last_of('.');
    // A dot counts as an extension only after the last slash. "photo.jpg" becomes
    // "photo-corvelle.png", while "C:\my.pics\photo" keeps its whole path and just gains the
    // suffix.
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
        ? picture.substr(0, dot)
        : picture;
    return stem + kResultSuffix;
}

// Only marks the window for repainting; the text appears with the next WM_PAINT. The same repaint
// also brings a changed gState.shown to the screen.
void SetStatus(HWND window, const std::string& text)
{
    gState.status = text;
    InvalidateRect(window, nullptr, TRUE);
}

// Runs Corvelle on the original picture, with its dialog or repeating the
// last style; the host keeps the parameters between runs.
void RunFilter(HWND window, filterhost::FilterHost::Dialog dialog)
{
    // A menu command or key that arrives while a run is still open is dropped; otherwise a second
    // run would start inside the first on the same host.
    if (gState.running)
        return;
    gState.running = true;
    filterhost::FilterHost& host = *gState.host;
    // Each run begins from the original, so repeating a style does not paint over an earlier
    // result.
    host.SetImage(gState.original);
    SetStatus(window, dialog == filterhost::FilterHost::Dialog::Shown ? "Corvelle is open..." : "Painting...");
    // Paints the status at once, because the message loop does not get control again until Run
    // returns.
    UpdateWindow(window);
    const filterhost::RunReport report = host.Run(dialog);
    // Cleared before the result is examined, so the early returns below cannot leave the host
    // blocked.
    gState.running = false;
    // Result 1 means the user cancelled. gState.shown is left alone here, so the window keeps the
    // picture it had, which may be the result of an earlier run.
    if (report.result == 1) {
        SetStatus(window, "Cancelled: the picture is unchanged.");
        return;
    }
    if (report.result != 0) {
        SetStatus(window, "Corvelle stopped with result " + std::to_string(report.result) + ".");
        return;
    }
    // Taken over before saving, so the result is visible even if the file cannot be written.
    gState.shown = host.Image();
    std::string error;
    if (wicimage::WritePng(gState.resultPath, gState.shown, error))
        SetStatus(window, "Saved " + gState.resultPath);
    else
        SetStatus(window, "Could not save the result: " + error);
}

void PaintPicture(HWND window, HDC dc)
{
    RECT client{};
    GetClientRect(window, &client);
    // The brush is made for this paint and deleted right after use; without the deletion each
    // repaint would leak a GDI object.
    HBRUSH backdrop = CreateSolidBrush(kBackdrop);
    FillRect(dc, &client, backdrop);
    DeleteObject(backdrop);
    const filterhost::RgbImage& image = gState.shown;
    const int areaWidth = client.right - 2 * kMargin;
    const int areaHeight = client.bottom - kStatusHeight - 2 * kMargin;
    // A minimised window has an empty client area, which makes these sizes negative. The test also
    // keeps an empty picture out of the divisions below.
    if (image.width > 0 && image.height > 0 && areaWidth > 0 && areaHeight > 0) {
        // Fitted into the window, never enlarged.
        double scale = std::min(static_cast<double>(areaWidth) / image.width,
                                static_cast<double>(areaHeight) / image.height);
        // The smaller ratio wins so that both sides fit. A picture of 1600 by 1000 in an area of
        // 800 by 600 has ratios 0.5 and 0.6, is drawn at 800 by 500 and starts 50 pixels below the
        // area's top.
        if (scale > 1.0)
            scale = 1.0;
        const int width = static_cast<int>(image.width * scale);
        const int height = static_cast<int>(image.height * scale);
        const int left = kMargin + (areaWidth - width) / 2;
        const int top = kMargin + (areaHeight - height) / 2;
        // The host's RGB rows as a top-down 24-bit DIB (rows padded to 4).
        const int stride = (image.width * 3 + 3) & ~3;
        // For a width of 5, a row has 15 bytes of color and a stride of 16. The buffer starts as
        // zeros, so the padding bytes are defined.
        std::string bits(static_cast<std::size_t>(stride) * image.height, '\0');
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* rgb = image.Pixel(x, y);
                char* bgr = &bits[static_cast<std::size_t>(y) * stride + x * 3];
                // A 24-bit DIB stores blue first, so red and blue change places.
                bgr[0] = static_cast<char>(rgb[2]);
                bgr[1] = static_cast<char>(rgb[1]);
                bgr[2] = static_cast<char>(rgb[0]);
            }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = image.width;
        // A negative height marks the rows as top-down. With a positive one the picture would
        // appear upside down.
        info.bmiHeader.biHeight = -image.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // HALFTONE averages source pixels when shrinking; the default mode drops rows and columns
        // and leaves a photograph ragged.
        SetStretchBltMode(dc, HALFTONE);
        StretchDIBits(dc, left, top, width, height, 0, 0, image.width, image.height, bits.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }
    RECT status{kMargin, client.bottom - kStatusHeight, client.right - kMargin, client.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kStatusText);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, gState.status.c_str(), -1, &status, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The earlier font goes back into the device context before EndPaint. The GUI font is a stock
    // object and needs no deletion.
    SelectObject(dc, previous);
}

// The popup belongs to the bar once appended, and the bar to the window that receives it, so both
// go when the window is destroyed. The key names after the tab are just text; WM_KEYDOWN handles
// the keys.
HMENU MakeMenu()
{
    HMENU filter = CreatePopupMenu();
    AppendMenuA(filter, MF_STRING, kRunWithDialog, "&Corvelle...\tCtrl+F");
    AppendMenuA(filter, MF_STRING, kRepeat, "&Repeat Corvelle\tCtrl+R");
    AppendMenuA(filter, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(filter, MF_STRING, kAbout, "&About Corvelle...");
    AppendMenuA(filter, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(filter, MF_STRING, kExit, "E&xit");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(filter), "&Filter");
    return bar;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        PaintPicture(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the erasing as done, since PaintPicture fills the whole client area itself.
        // Erasing first would make the window flicker.
        return 1;
    case WM_SIZE:
        // The picture is fitted and centred anew for each size, so the whole window is redrawn,
        // not just the uncovered strip.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case kMsgFirstRun:
        RunFilter(window, filterhost::FilterHost::Dialog::Shown);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kRunWithDialog:
            RunFilter(window, filterhost::FilterHost::Dialog::Shown);
            return 0;
        case kRepeat:
            RunFilter(window, filterhost::FilterHost::Dialog::Hidden);
            return 0;
        case kAbout:
            gState.host->CallAbout();
            return 0;
        case kExit:
            DestroyWindow(window);
            return 0;
        default:
            break;
        }
        break;
    case WM_KEYDOWN:
        // A negative key state means that Ctrl is held down. The command is posted so that the
        // keys take the same path as the menu items.
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'F')
            PostMessageA(window, WM_COMMAND, kRunWithDialog, 0);
        else if (GetKeyState(VK_CONTROL) < 0 && wParam == 'R')
            PostMessageA(window, WM_COMMAND, kRepeat, 0);
        return 0;
    case WM_DESTROY:
        // Makes GetMessage return 0, which ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returns the exit code 1, so WinMain can report a problem and leave in a single statement.
int Fail(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), "EditorHost", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // The program's own name is counted too, so fewer than two arguments means that no picture was
    // given.
    if (!arguments || count < 2)
        return Fail("Usage: EditorHost PICTURE [RESULT.png]");
    // Converts to the ANSI code page, because the paths go on to functions that take narrow
    // strings. The buffer starts as zeros and its last byte is never written, so the text is
    // terminated.
    const auto narrow = [](LPCWSTR wide) {
        char buffer[MAX_PATH * 2] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, sizeof(buffer) - 1, nullptr, nullptr);
        return std::string(buffer);
    };
    gState.picturePath = narrow(arguments[1]);
    gState.resultPath = count > 2 ? narrow(arguments[2]) : DefaultResultPath(gState.picturePath);
    // Both paths have been copied into strings by now, so the argument block can go.
    LocalFree(arguments);

    // Hosts make the common controls (the editor's tooltips) available.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // A full path beside the program, so the current folder has no part in finding the module.
    const std::string module = ProgramFolder() + "\\" + CORVELLE_PLUGIN_FILE;
    // The module stays loaded until the process ends, since gState.entry points into it.
    HMODULE plugin = LoadLibraryA(module.c_str());
    if (!plugin)
        return Fail("Cannot load " + module);
    gState.entry = reinterpret_cast<host::EntryPointFunction>(
        reinterpret_cast<void*>(GetProcAddress(plugin, "ENTRYPOINT")));
    if (!gState.entry)
        return Fail(module + " exports no ENTRYPOINT");

    std::string error;
    if (!wicimage::ReadImage(gState.picturePath, gState.original, error))
        return Fail(error);
    // Until the first run succeeds, the window shows the picture as it was read.
    gState.shown = gState.original;
    gState.status = gState.picturePath;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));      // IDI_APPLICATION
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    const std::string title = "Corvelle - " + gState.picturePath;
    HWND window = CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 900, 720, nullptr, MakeMenu(), instance, nullptr);
    if (!window)
        return Fail("Cannot open the host window");

    // The host is given the window's handle, so it can be built only once the window exists. It
    // must also be ready before the loop starts, as the menu commands use it without a check.
    filterhost::HostOptions options;
    options.hostWindow = window;
    gState.host = std::make_unique<filterhost::FilterHost>(gState.entry, options);

    ShowWindow(window, show);
    UpdateWindow(window);
    // Posted instead of called, so the loop below is already running when the editor opens.
    PostMessageA(window, kMsgFirstRun, 0, 0);

    MSG message;
    // Ends on 0 for WM_QUIT and also on -1, the error value, which a plain test for nonzero would
    // take for a message.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Releases the host here, while the plug-in is still loaded, instead of leaving it to the
    // destruction of the global state at exit.
    gState.host.reset();
    return 0;
}
