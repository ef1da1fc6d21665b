/*
 * Checks saving and loading of style files, which hold a fixed slice of the StyleRecord in memory,
 * and the conversion of loaded numbers to engine parameters. A style's folder and name pick the
 * path and are not stored in the file, so most tests make a style with NewStyle, save or load it,
 * and compare FileBody with the bytes on disk. The failure tests also look at the messages queued
 * by the platform layer and at what is left in the data directory: a refused or failed save must
 * tell the user and leave the files as they were.
 */
#include "styles/StyleFile.h"

#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"
#include "platform/Platform.h"
#include "tests/unit/styles/FileLimits.h"
#include "tests/unit/styles/PluginFolderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The file image is kStyleFileBytes bytes of the record from kStyleFileOffset on. The literal
// offsets in these tests count from the start of this slice, not from the start of the record.
std::vector<std::uint8_t> FileBody(const StyleRecord& style)
{
    const auto* body = reinterpret_cast<const std::uint8_t*>(&style) + kStyleFileOffset;
    return std::vector<std::uint8_t>(body, body + kStyleFileBytes);
}

// Each byte is widened to unsigned before its shift, so a top byte of 0xFF does not run into a
// sign bit; FF FF FF FF gives -1. All four bytes must exist, as the indexing is unchecked.
std::int32_t NumberAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8
                                     | std::uint32_t{bytes[offset + 2]} << 16
                                     | std::uint32_t{bytes[offset + 3]} << 24);
}

std::unique_ptr<StyleRecord> NewStyle(const char* folder, const char* name)
{
    auto style = std::make_unique<StyleRecord>();
    InitStyle(*style, folder, name);
    return style;
}

// Nonzero bytes that differ from offset to offset.
std::vector<std::uint8_t> Pattern(std::size_t length)
{
    // Values stay between 1 and 251: offset 0 gives 1, offset 1 gives 8, offset 36 gives 252 % 251
    // + 1 = 2. With no zero in the file, a zero written as a terminator stands out.
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 % 251 + 1);
    return bytes;
}

// File offsets of the last byte of each brush path, which reading always
// terminates.
std::vector<std::size_t> PathEnds()
{
    // A path follows a 4-byte number, both at the start of the file and in each brush slot. Slots
    // start at 392 and are 264 bytes apart, so slot 1 starts at 656 and its path at 660.
    std::vector<std::size_t> ends{4 + kPathChars - 1};
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        ends.push_back(392 + 264 * static_cast<std::size_t>(slot) + 4 + kPathChars - 1);
    return ends;
}

class StyleFileTest : public PluginFolderTest {};

}  // namespace

TEST_F(StyleFileTest, DefaultStyleWritesAndReadsBackTheSameBytes)
{
    auto style = NewStyle("Standard Styles", "Default");
    ASSERT_TRUE(WriteStyleFile(*style));
    const auto path = PluginFolder() / "Standard Styles" / "Default";
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kStyleFileBytes);
    EXPECT_EQ(bytes, FileBody(*style));

    // The offsets are written out as numbers so that a moved member fails here, even though writer
    // and reader would still agree with each other. Offset 368 is strokeCount.
    struct Field {
        std::size_t offset;
        std::int32_t value;
    } fields[] = {{368, 7107}, {376, 50}, {380, 50}, {384, 1}, {336, 1}, {340, 1}, {0, -1}};
    for (const Field& field : fields) {
        SCOPED_TRACE(field.offset);
        EXPECT_EQ(NumberAt(bytes, field.offset), field.value);
    }
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        EXPECT_EQ(NumberAt(bytes, 392 + 264 * static_cast<std::size_t>(slot)), -1) << "slot " << slot;

    auto readBack = NewStyle("Standard Styles", "Default");
    // Overwrites everything the file covers, so that a byte the reader fails to set shows up as
    // 0x5A. The names lie outside this range and must survive, since they lead to the file.
    std::memset(reinterpret_cast<char*>(readBack.get()) + kStyleFileOffset, 0x5A, kStyleFileBytes);
    ASSERT_TRUE(ReadStyleFile(*readBack));
    EXPECT_EQ(FileBody(*readBack), bytes);
    EXPECT_TRUE(platform::TakeMessages().empty());
}

TEST_F(StyleFileTest, WritingCreatesTheMissingFoldersAndReplacesTheOldFile)
{
    auto style = NewStyle("New Folder", "First");
    ASSERT_FALSE(std::filesystem::exists(DataDirectory() / "Quillon Folder"));
    ASSERT_TRUE(WriteStyleFile(*style));
    // Changes one number so that the second save, which now meets an existing file, can be told
    // from the first.
    style->strokeCount = 1234;
    ASSERT_TRUE(WriteStyleFile(*style));
    const auto bytes = ReadBytes(PluginFolder() / "New Folder" / "First");
    ASSERT_EQ(bytes.size(), kStyleFileBytes);
    EXPECT_EQ(NumberAt(bytes, 368), 1234);
    EXPECT_EQ(FilesBelowDataDirectory(), (std::vector<std::string>{"Quillon Folder/Corvelle/New Folder/First"}))
        << "no temporary file stays behind";
}

TEST_F(StyleFileTest, ShortAndLongFilesLoadWhatTheyHold)
{
    // The lengths stop before the first number is whole, at 264 where the block of plain numbers
    // starts, inside that block, around the end of the record, and well past it.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{264}, std::size_t{300},
                               std::size_t{2503}, std::size_t{2504}, std::size_t{4000}}) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> file = Pattern(length);
        PutFile("Folder/Style", file);
        auto style = NewStyle("Folder", "Style");
        // The expected bytes are built in the order that decides them: the style's values from
        // before the read, then whatever the file holds, then the path terminators, which win even
        // over nonzero bytes from the file.
        std::vector<std::uint8_t> expected = FileBody(*style);
        for (std::size_t i = 0; i < length && i < kStyleFileBytes; ++i)
            expected[i] = file[i];
        for (std::size_t end : PathEnds())
            expected[end] = 0;
        ASSERT_TRUE(ReadStyleFile(*style));
        EXPECT_EQ(FileBody(*style), expected);
        EXPECT_STREQ(style->styleName, "Style") << "the names are not in the file";
    }
    EXPECT_TRUE(platform::TakeMessages().empty()) << "short files load without a message";
}

TEST_F(StyleFileTest, AMissingFileIsToldAndLeavesTheStyle)
{
    auto style = NewStyle("Folder", "Missing");
    // Differs from the default of 7107, so a read that resets the style before failing would be
    // noticed.
    style->strokeCount = 99;
    const std::vector<std::uint8_t> before = FileBody(*style);
    EXPECT_FALSE(ReadStyleFile(*style));
    EXPECT_EQ(FileBody(*style), before);
    const auto messages = platform::TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Could not open style file!");
    EXPECT_EQ(messages[0].caption, "Abnormal Result");
}

TEST_F(StyleFileTest, RefusedNamesAreToldAndWriteNothing)
{
    const std::string longName(200, 'n');
    // `told` is a fragment looked for in the message, so the wording around it may change. In the
    // last row each name has 200 characters, below the limit of 259 by itself; the two together
    // exceed it.
    struct Case {
        const char* why;
        std::string folder;
        std::string name;
        const char* told;
    } cases[] = {
        {"backslash", "Folder", "..\\..\\..\\escape", "may not contain \\ or /"},
        {"slash in the folder", "../../escape", "Style", "Folder name: A name may not contain \\ or /"},
        {"parent folder", "..", "Style", "may not be \"..\""},
        {"drive letter", "C:", "Style", "colon"},
        {"stream", "Folder", "Style:hidden", "colon"},
        {"device", "Folder", "CON", "reserves this name"},
        {"device with extension", "nul.txt", "Style", "reserves this name"},
        {"numbered device", "Folder", "com1", "reserves this name"},
        {"trailing full stop", "Folder", "Style.", "full stop or a blank"},
        {"trailing blank", "Folder ", "Style", "full stop or a blank"},
        {"empty style name", "Folder", "", "The name is empty"},
        {"empty folder name", "", "Style", "The name is empty"},
        {"too long", longName, longName, "longer than 259 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto style = NewStyle(c.folder.c_str(), c.name.c_str());
        EXPECT_FALSE(WriteStyleFile(*style));
        const auto messages = platform::TakeMessages();
        // Messages of other kinds are skipped, and if there are several message boxes the last one
        // decides.
        bool told = false;
        for (const auto& message : messages)
            if (message.kind == platform::MessageRecord::MessageBox)
                told = message.text.find(c.told) != std::string::npos && message.caption == "Corvelle";
        EXPECT_TRUE(told);
        // From the plug-in folder, "../../escape" leads to the data directory itself, which this
        // listing covers.
        EXPECT_TRUE(FilesBelowDataDirectory().empty());
        // Not even the folders may appear, so the names have to be checked before any folder is
        // created.
        EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "Quillon Folder"));
        EXPECT_FALSE(std::filesystem::exists(DataDirectory().parent_path() / "escape"));
    }
}

TEST_F(StyleFileTest, NamesThatStayInsideTheFolderAreAccepted)
{
    // Each name comes close to a refused one: two dots inside a name, a leading full stop, a
    // device name that only begins a longer word or is followed by another, a port number of two
    // digits, a full stop that is not last.
    for (const char* name : {"a..b", ".Hidden Start", "CONSOLE", "Nul Points", "COM10", "Stroke 2.0"}) {
        SCOPED_TRACE(name);
        auto style = NewStyle("Folder", name);
        EXPECT_TRUE(WriteStyleFile(*style));
        EXPECT_TRUE(std::filesystem::exists(PluginFolder() / "Folder" / name));
    }
}

TEST_F(StyleFileTest, AFailedSaveIsToldAndKeepsTheOldFile)
{
    auto style = NewStyle("Folder", "Kept");
    ASSERT_TRUE(WriteStyleFile(*style));
    const auto path = PluginFolder() / "Folder" / "Kept";
    const std::vector<std::uint8_t> old = ReadBytes(path);

    struct Case {
        const char* why;
        bool applies;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    // Lives outside the lambdas because the limit must stay in force between breakIt, which
    // creates it, and mendIt, which destroys it and so restores the old limit.
    std::unique_ptr<FileSizeLimit> limit;
    // The size limit lets a file be created and fails the writing. The read-only folder blocks new
    // entries and renames but not writing into the existing file, so expecting a failure there
    // holds the writer to replacing the file instead of overwriting it in place.
    Case cases[] = {
        {"disk full", true, [&] { limit = std::make_unique<FileSizeLimit>(1000); }, [&] { limit.reset(); }},
        {"read-only folder", PermissionsBind(),
         [&] { std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_write,
                                            std::filesystem::perm_options::remove); },
         [&] { std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_write,
                                            std::filesystem::perm_options::add); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (!c.applies)
            continue;
        // Makes the new contents differ from the old file, or the comparison below could not tell
        // a kept file from a replaced one.
        style->strokeCount = 4321;
        c.breakIt();
        // The result is stored and the damage mended before anything is checked, because a failing
        // ASSERT leaves the test at once and would skip mendIt.
        const bool saved = WriteStyleFile(*style);
        c.mendIt();
        EXPECT_FALSE(saved);
        const auto messages = platform::TakeMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.back().text.find("could not save the style \"Kept\""), std::string::npos);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(FilesBelowDataDirectory(), (std::vector<std::string>{"Quillon Folder/Corvelle/Folder/Kept"}));
    }
}

TEST_F(StyleFileTest, ExtremeNumbersFromAFileConvertWithoutOverflow)
{
    // Every number of the file at the 32-bit limit, as a damaged file may be.
    std::vector<std::uint8_t> file(kStyleFileBytes, 0);
    // The 32 numbers between the first path and the brush slots, (392 - 264) / 4, each become FF
    // FF FF 7F, which is 2147483647.
    for (std::size_t offset = 264; offset < 392; offset += 4) {
        file[offset] = file[offset + 1] = file[offset + 2] = 0xFF;
        file[offset + 3] = 0x7F;
    }
    PutFile("Folder/Extreme", file);
    auto style = NewStyle("Folder", "Extreme");
    ASSERT_TRUE(ReadStyleFile(*style));
    EXPECT_EQ(style->size.mode, 2147483647);
    ParameterBlock block;
    InitParams(block);
    StyleToParams(*style, block, 640 * 480, StyleModified::No);
    // Cutting 2147483647 down to 16 bits would give -1, so a zero shows that such a mode is
    // replaced and not merely truncated.
    EXPECT_EQ(block.sizeMode, static_cast<std::int16_t>(0));
    EXPECT_EQ(block.layering, static_cast<std::int16_t>(0));
}
