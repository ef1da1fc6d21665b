/*
 * Checks how the large preview's window placement is kept as one small binary record in the
 * plug-in folder. Each test starts with an empty data directory, and the first compares the raw
 * bytes as well as the values read back, so the layout on disk is held to account along with the
 * reader. An absent file, a malformed one and a record of four -1 numbers all read as no
 * placement.
 */
#include "styles/LargePreviewPlacement.h"

#include "styles/PluginPaths.h"
#include "tests/unit/styles/PluginFolderFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kFile = "Corvelle Large Preview.cfg";

class LargePreviewPlacementTest : public PluginFolderTest {};

}  // namespace

TEST_F(LargePreviewPlacementTest, OneRecordBesideTheConfigurationFileRoundTrips)
{
    ASSERT_TRUE(WriteLargePreviewPlacement(WindowGeometry{-40, 30, 1024, 700}));
    EXPECT_EQ(ReadBytes(PluginFolder() / kFile), LittleEndianNumbers({-40, 30, 1024, 700}));
    EXPECT_FALSE(std::filesystem::exists(PluginFolder() / "Corvelle.cfg")) << "the configuration file is not touched";
    const auto read = ReadLargePreviewPlacement();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->left, -40);
    EXPECT_EQ(read->height, 700);

    // Writing no placement leaves a file of four -1 numbers instead of deleting it, and the reader
    // must take that record for nothing.
    ASSERT_TRUE(WriteLargePreviewPlacement(std::nullopt));
    EXPECT_EQ(ReadBytes(PluginFolder() / kFile), LittleEndianNumbers({-1, -1, -1, -1}));
    EXPECT_FALSE(ReadLargePreviewPlacement());
}

TEST_F(LargePreviewPlacementTest, ABadFileIsIgnored)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Four plausible numbers and one byte more, 17 bytes instead of 16, so that the length is what
    // gives the file away.
    const std::vector<std::uint8_t> longer = [] {
        auto bytes = LittleEndianNumbers({10, 10, 800, 600});
        bytes.push_back(0);
        return bytes;
    }();
    const Case cases[] = {
        {"empty", {}},
        {"short", LittleEndianNumbers({10, 10, 800})},
        {"longer than a record", longer},
        {"too narrow", LittleEndianNumbers({10, 10, 20, 600})},
        {"too tall", LittleEndianNumbers({10, 10, 800, 1 << 30})},
        {"negative size", LittleEndianNumbers({10, 10, -800, 600})},
        {"far away", LittleEndianNumbers({-2000000000, 10, 800, 600})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(kFile, c.bytes);
        EXPECT_FALSE(ReadLargePreviewPlacement());
    }
    EXPECT_TRUE(platform::TakeMessages().empty()) << "nothing is told";
}

// Reading must not create the plug-in folder as a side effect.
TEST_F(LargePreviewPlacementTest, NoFileGivesNothingAndCreatesNothing)
{
    EXPECT_FALSE(ReadLargePreviewPlacement());
    EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "Quillon Folder"));
}
