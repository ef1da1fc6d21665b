// Brush paths named by style files, on Windows itself: devices, the device
// namespaces and directories are refused as silently as a missing file,
// where opening them would block on a device or read one; a regular file
// loads, and so does any path the user chose.
#include "bitmaps/brush/Brush.h"
#include "bitmaps/brush/BrushPaths.h"
#include "bitmaps/dib/BmpFile.h"
#include "tests/support/MessageWatcher.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

std::string TemporaryFolder()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + "corvelle-brush-paths";
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

std::string WriteBrush(const std::string& path)
{
    DibBlock block = NewDib(16, 16, 8);
    EXPECT_TRUE(WriteBmpFile(path, block));
    platform::FreeBlock(block);
    return path;
}

TEST(BrushPaths, StylePathsOpenOnlyRegularLocalFiles)
{
    const std::string folder = TemporaryFolder();
    const std::string good = WriteBrush(folder + "\\good.bmp");
    CreateDirectoryA((folder + "\\folder.bmp").c_str(), nullptr);
    MessageWatcher watcher;
    const std::string refused[] = {
        "CON", "NUL.bmp", folder + "\\com1.bmp", folder + "\\LPT1 .bmp", "CONOUT$",
        "\\\\.\\NUL", "\\\\.\\pipe\\corvelle-brush", "\\\\?\\" + good, "//?/" + good,
        "\\\\localhost\\c$\\brush.bmp", folder + "\\folder.bmp",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(IsOpenableBrushPath(path));
        std::unique_ptr<Brush> brush = Brush::FromFile(path, 1, FullBitmapAfterLoad::Keep);
        EXPECT_FALSE(brush->HasFullBitmap());
    }
    EXPECT_TRUE(watcher.Take().empty()) << "refused without a message";

    EXPECT_TRUE(Brush::FromFile(good, 1, FullBitmapAfterLoad::Keep)->HasFullBitmap());
    std::unique_ptr<Brush> chosen = Brush::FromFile("\\\\?\\" + good, 1, FullBitmapAfterLoad::Keep);
    EXPECT_TRUE(chosen->LoadChosenFile("\\\\?\\" + good)) << "the user's own choice opens";
    DeleteFileA(good.c_str());
    RemoveDirectoryA((folder + "\\folder.bmp").c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
