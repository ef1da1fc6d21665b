/*
 * Checks how window positions are saved to and read from Corvelle.cfg, and how missing directories
 * are made. The file is a fixed row of records, one per window slot, each holding left, top, width
 * and height; an empty slot is stored as four -1. Reading works on geometries the caller already
 * has: a complete record sets or empties its slot, while a missing one leaves the slot as it was.
 * The tests therefore fill slots before reading, to tell "emptied" from "untouched".
 */
#include "styles/ConfigFile.h"

#include "styles/PluginPaths.h"
#include "tests/unit/styles/FileLimits.h"
#include "tests/unit/styles/PluginFolderFixture.h"

#include <gtest/gtest.h>

namespace {

class ConfigFileTest : public PluginFolderTest {};

}  // namespace

TEST_F(ConfigFileTest, AFirstRunWritesNinetySixBytesWithAbsentRecordsAsMinusOne)
{
    WindowGeometries geometries;
    geometries[kConfigMainWindow] = WindowGeometry{10, 20, 522, 360};
    geometries[kConfigSizePanel] = WindowGeometry{-1, -1, -1, 0};
    ASSERT_TRUE(WriteConfigFile(geometries));

    const auto bytes = ReadBytes(PluginFolder() / "Corvelle.cfg");
    // Six records of four 32-bit numbers make 6 * 4 * 4 = 96 bytes. The main window is the first
    // record and the size panel the fourth, whose final 0 keeps it from counting as empty.
    std::vector<std::uint8_t> expected = LittleEndianNumbers({10, 20, 522, 360, -1, -1, -1, -1, -1, -1, -1, -1,
                                                  -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), kConfigFileBytes);

    WindowGeometries readBack;
    readBack[kConfigColorPanel] = WindowGeometry{1, 2, 3, 4};
    ReadConfigFile(readBack);
    ASSERT_TRUE(readBack[kConfigMainWindow]);
    EXPECT_EQ(readBack[kConfigMainWindow]->width, 522);
    EXPECT_FALSE(readBack[kConfigColorPanel]) << "four -1 empty a slot that held a record";
    ASSERT_TRUE(readBack[kConfigSizePanel]) << "(-1, -1, -1, 0) is a real record";
    EXPECT_EQ(readBack[kConfigSizePanel]->height, 0);
}

TEST_F(ConfigFileTest, AShortFileGivesTheRecordsBeforeTheFirstIncompleteOne)
{
    // Ten numbers are 40 bytes: two whole records of 16 bytes and half of a third. The second
    // record is four -1 and so empties the opacity panel's slot.
    std::vector<std::uint8_t> file = LittleEndianNumbers({1, 2, 3, 4, -1, -1, -1, -1, 9, 9});
    PutFile("Corvelle.cfg", file);
    WindowGeometries geometries;
    geometries[kConfigOpacityPanel] = WindowGeometry{5, 5, 5, 5};
    geometries[kConfigColorPanel] = WindowGeometry{6, 6, 6, 6};
    ReadConfigFile(geometries);
    ASSERT_TRUE(geometries[kConfigMainWindow]);
    EXPECT_EQ(geometries[kConfigMainWindow]->left, 1);
    EXPECT_FALSE(geometries[kConfigOpacityPanel]);
    ASSERT_TRUE(geometries[kConfigColorPanel]) << "the incomplete third record changes nothing";
    EXPECT_EQ(geometries[kConfigColorPanel]->left, 6);
    EXPECT_FALSE(geometries[kConfigCoveragePanel]);
}

TEST_F(ConfigFileTest, NoFileChangesNothing)
{
    WindowGeometries geometries;
    geometries[kConfigAnglePanel] = WindowGeometry{7, 8, 9, 10};
    ReadConfigFile(geometries);
    ASSERT_TRUE(geometries[kConfigAnglePanel]);
    EXPECT_EQ(geometries[kConfigAnglePanel]->top, 8);
    EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "Quillon Folder")) << "reading creates nothing";
}

TEST_F(ConfigFileTest, AFailedWriteIsSilentAndKeepsTheOldFile)
{
    WindowGeometries geometries;
    geometries[kConfigMainWindow] = WindowGeometry{1, 1, 1, 1};
    ASSERT_TRUE(WriteConfigFile(geometries));
    const auto old = ReadBytes(PluginFolder() / "Corvelle.cfg");
    geometries[kConfigMainWindow] = WindowGeometry{2, 2, 2, 2};
    bool written = true;
    {
        // 50 bytes is less than the 96 a complete file needs, so the write cannot finish.
        FileSizeLimit limit(50);
        written = WriteConfigFile(geometries);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(PluginFolder() / "Corvelle.cfg"), old);
    EXPECT_TRUE(platform::TakeMessages().empty());
    // Listing everything below the data directory also shows that the failed write left no partial
    // or temporary file.
    EXPECT_EQ(FilesBelowDataDirectory(), (std::vector<std::string>{"Quillon Folder/Corvelle/Corvelle.cfg"}));
}

TEST(CreatePathDirectories, CreatesEveryLevelAndPassesOverExistingOnes)
{
    // The process id keeps test runs going on at the same time out of each other's directories.
    const auto base = std::filesystem::temp_directory_path() / ("corvelle-paths-" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    // Backslashes separate the levels, and the doubled one must count as a single separator
    // instead of an empty directory name.
    const std::string path = base.string() + "\\Quillon Folder\\\\Corvelle\\Deep";
    EXPECT_TRUE(CreatePathDirectories(path));
    EXPECT_TRUE(std::filesystem::is_directory(base / "Quillon Folder" / "Corvelle" / "Deep"));
    EXPECT_TRUE(CreatePathDirectories(path)) << "existing directories are fine";
    std::filesystem::remove_all(base);
}
