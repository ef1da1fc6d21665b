/*
 * Gives each dialog test a fresh dispatcher and a folder name of its own, and takes both away
 * afterwards. The fixture's helpers reach the style library through SendCommand, with addresses
 * passed as integers, so they belong between SetUp and TearDown. The free functions find the
 * fixtures from this source file's own path, and measure or remove files on disk.
 */
#include "tests/win32/dialogs/DialogTestSupport.h"

#include "engine/StyleRecord.h"
#include "platform/Platform.h"
#include "styles/PluginPaths.h"
#include "tests/support/win32/BuildMachinePath.h"
#include "tests/support/win32/Screenshot.h"
#include "ui/dispatch/CommandCodes.h"

#include <windows.h>

#include <cstdio>

void DialogTest::SetUp()
{
    char folder[64] = {};
    // The process id keeps test programs running at once apart. Only the name is made here, not
    // the folder.
    std::snprintf(folder, sizeof(folder), "Dialog Test %lu %lu", GetCurrentProcessId(), GetTickCount());
    mFolder = folder;
    editor = std::make_unique<EditorDispatcher>(GetModuleHandleA(nullptr));
}

void DialogTest::TearDown()
{
    editor.reset();
    RemoveStyleFolder(mFolder);
}

std::string DialogTest::StyleFilePath(const std::string& styleName) const
{
    return JoinPath(JoinPath(GetPluginFolder(), mFolder), styleName);
}

StyleRecord DialogTest::Current() const
{
    StyleRecord style{};
    SendCommand(kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(&style));
    return style;
}

void DialogTest::SetCurrentNames(const std::string& styleName, const std::string& folderName) const
{
    SendCommand(kAppGroup, cSetStyleField, kMemberStyleName, reinterpret_cast<std::intptr_t>(styleName.c_str()));
    SendCommand(kAppGroup, cSetStyleField, kMemberFolderName, reinterpret_cast<std::intptr_t>(folderName.c_str()));
}

void DialogTest::SetCurrentSeed(std::int32_t seed) const
{
    // The seed travels as the argument itself, where the names above travel as addresses.
    SendCommand(kAppGroup, cSetStyleField, kMemberRandomSeed, seed);
}

void DialogTest::RebuildMenu()
{
    mMenus.Reset();
    // Converted to the base pointer before the integer cast, because a reinterpret_cast of the
    // derived address would not adjust it to the base.
    StyleMenuOwner* owner = &mMenus;
    StyleMenu* popup = &mMenus.Popup();
    SendCommand(kAppGroup, cBuildStyleMenu, reinterpret_cast<std::intptr_t>(owner),
                reinterpret_cast<std::intptr_t>(popup));
}

void SaveDialogPicture(HWND dialog, const std::string& name)
{
    // Paints what is still pending, so that the capture does not show a half-drawn dialog.
    UpdateWindow(dialog);
    screenshot::SavePng(screenshot::CaptureWindow(dialog), name);
}

std::string FixturePath(const std::string& name)
{
    // The compiler wrote this file's name in UTF-8.
    std::string source = buildpath::AnsiFromUtf8(__FILE__);
    // Must come before the test of the first character, which looks only for a backslash.
    for (char& c : source)
        if (c == '/')
            c = '\\';
    if (source.front() == '\\') {
        // The sources lie on the drive Wine maps to the Linux root.
        source = "Z:" + source;
    } else {
        // A compiler cache names this file relative to the build folder,
        // where the test program lies too (the current directory will not
        // do: a file dialog changes it).
        char program[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
        const std::string programPath(program, length);
        source = programPath.substr(0, programPath.find_last_of('\\') + 1) + source;
    }
    const std::string path = source.substr(0, source.find_last_of('\\') + 1) + "fixtures\\" + name;
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small;
    // either way the unresolved path is returned.
    return length > 0 && length < MAX_PATH ? std::string(full, length) : path;
}

void RemoveStyleFolder(const std::string& folder)
{
    const std::string directory = JoinPath(GetPluginFolder(), folder);
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(JoinPath(directory, "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Skips the entries "." and ".." along with real subfolders; RemoveDirectoryA removes
            // only an empty folder, so one with a subfolder stays.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA(JoinPath(directory, found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(directory.c_str());
}

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // Widened before the shift, which would overflow a 32-bit value: high 1 and low 0 give
    // 4294967296.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
