// Brush objects: built-in brushes from the module's bitmaps, brush files
// with the brush-file rule, and the full picture's coming and going.
#include "bitmaps/brush/Brush.h"
#include "engine/PaintingContext.h"

#include "bitmaps/brush/BrushPaths.h"
#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The defaults describe a null block: zero size and allBlack true. A blank result therefore counts
// as a black picture only if the width is checked along with it.
struct DibFacts {
    std::int32_t width = 0, height = 0;
    int bits = 0;
    bool allBlack = true;
};

DibFacts Facts(DibBlock block)
{
    // The bytes are read straight from the packed layout, a 40-byte header, then the colour table,
    // then the rows, so the tests do not depend on the helpers that built the block. The block
    // stays locked while it is read and is unlocked before the facts are returned.
    DibFacts facts;
    if (!block)
        return facts;
    const auto* dib = static_cast<const unsigned char*>(platform::LockBlock(block));
    // Puts four little-endian bytes together. The top byte is widened to unsigned first, because
    // shifting a value of 0x80 or more into the sign bit of an int is not sound; F6 FF FF FF comes
    // out as -10.
    auto field = [dib](int at) {
        return static_cast<std::int32_t>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 |
                                         static_cast<std::uint32_t>(dib[at + 3]) << 24);
    };
    facts.width = field(4);
    // A negative height marks a top-down DIB, so only its magnitude counts as the size.
    facts.height = field(8) < 0 ? -field(8) : field(8);
    facts.bits = dib[14];
    // An 8-bit DIB is taken to have a full table of 256 four-byte entries, 1024 bytes. For other
    // depths the pixels are expected right after the header.
    std::size_t table = facts.bits == 8 ? 1024 : 0;
    // Rows are padded to a multiple of four bytes: 150 pixels at 8 bits take 150 bytes and are
    // stored in 152.
    std::size_t stride = (static_cast<std::size_t>(facts.width) * facts.bits / 8 + 3) / 4 * 4;
    // Row padding is tested too, and for 8 bits the test is on palette indices, not colours.
    // allBlack thus means that every stored byte is zero.
    for (std::size_t i = 0; i < stride * facts.height; ++i)
        facts.allBlack = facts.allBlack && dib[40 + table + i] == 0;
    platform::UnlockBlock(block);
    return facts;
}

// A BMP file written byte by byte: `bits` per pixel, `colors` table entries
// (written and declared), a diagonal of bright pixels.
std::vector<unsigned char> BmpBytes(int width, int height, int bits, int colors, int compression = 0)
{
    std::vector<unsigned char> out;
    // Writes the lowest byte first whatever the byte order of the machine, and can fill
    // neighbouring zero fields in one call, as the 8-byte write below does.
    auto put = [&out](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    // Holds only for depths that give whole bytes in a row, such as the 8 and 24 used here: 16
    // pixels at 24 bits take 48 bytes.
    std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits / 8 + 3) / 4 * 4;
    std::uint32_t table = static_cast<std::uint32_t>(colors) * 4;
    put(0x4D42, 2);
    put(14 + 40 + table + stride * height, 4);
    put(0, 4);
    // The offset of the pixels from the start of the file: 14 + 40 + 1024 = 1078 with 256 colours,
    // and 54 without a table.
    put(14 + 40 + table, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(static_cast<std::uint32_t>(compression), 4);
    put(stride * height, 4);
    put(0, 8);
    put(static_cast<std::uint32_t>(colors), 4);
    put(0, 4);
    // Repeats the index in the three colour bytes and leaves the fourth zero, which makes a gray
    // ramp.
    for (int i = 0; i < colors; ++i)
        put(static_cast<std::uint32_t>(i * 0x010101), 4);
    // One byte per row is set to 200. At 8 bits row 5 has it at byte 5; at 24 bits it is byte 15,
    // so only one channel of that pixel is bright.
    for (int y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < stride; ++x)
            out.push_back(static_cast<int>(x) == y * bits / 8 ? 200 : 0);
    return out;
}

// Gives each test a folder of its own and an empty message record, so that neither files nor
// message boxes from one test can decide the outcome of another.
class BrushTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder name, so tests that run at the same time in
        // separate processes do not share files.
        mFolder = std::filesystem::temp_directory_path() / (std::string("brush-test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
        // Drains messages left from before, because Shown reports whatever has gathered since the
        // last take.
        platform::TakeMessages();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        platform::TakeMessages();
    }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        std::string path = (mFolder / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is handed to a brush.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The messages shown since the last call: only their texts.
    std::vector<std::string> Shown()
    {
        // Taking the messages also empties the record, and records of other kinds are thrown away
        // with it. A check that needs the texts twice must keep the returned vector, as the
        // brush-file test does.
        std::vector<std::string> texts;
        for (const platform::MessageRecord& message : platform::TakeMessages())
            if (message.kind == platform::MessageRecord::MessageBox)
                texts.push_back(message.caption + ": " + message.text);
        return texts;
    }

    std::filesystem::path mFolder;
};

// Has the form Shown builds, caption, colon and text. Tests compare it with the whole list, so a
// second message would fail them as well.
const std::string kRejectedMessage =
    "Corvelle: For Corvelle brushes, you can load only a standard\n8-bit Windows BMP file with a full 256-color "
    "palette.\n\nPlease try a different file.";

TEST_F(BrushTest, BuiltInBrushKeepsItsPictureOnlyWhenAsked)
{
    for (FullBitmapAfterLoad keep : {FullBitmapAfterLoad::Keep, FullBitmapAfterLoad::Drop}) {
        SCOPED_TRACE(keep == FullBitmapAfterLoad::Keep ? "keep" : "drop");
        std::unique_ptr<Brush> brush = Brush::BuiltIn(283, 3, keep);
        EXPECT_EQ(brush->Kind(), BrushKind::BuiltIn);
        EXPECT_EQ(brush->Slot(), 3);
        EXPECT_EQ(brush->Ref().id, 283);
        EXPECT_EQ(brush->Ref().path[0], 0);
        // The thumbnail must be there in both cases; the keep argument decides only whether the
        // full picture stays after loading.
        EXPECT_EQ(brush->HasFullBitmap(), keep == FullBitmapAfterLoad::Keep);
        DibFacts thumbnail = Facts(brush->Thumbnail());
        EXPECT_EQ(thumbnail.width, kThumbnailSide);
        EXPECT_EQ(thumbnail.height, kThumbnailSide);
        EXPECT_FALSE(thumbnail.allBlack);
        // Brings the picture back after Drop and must also work when Keep has left it in place, so
        // both rounds expect the same 150 by 150 picture.
        brush->LoadFullBitmap();
        DibFacts full = Facts(brush->FullBitmap());
        EXPECT_EQ(full.width, 150);
        EXPECT_EQ(full.height, 150);
        EXPECT_EQ(full.bits, 8);
        brush->DropFullBitmap();
        EXPECT_FALSE(brush->HasFullBitmap());
    }
}

TEST_F(BrushTest, BuiltInIdWithoutBitmapGivesABlackThumbnailAndNoPicture)
{
    std::unique_ptr<Brush> brush = Brush::BuiltIn(108, 0, FullBitmapAfterLoad::Keep);
    EXPECT_FALSE(brush->HasFullBitmap());
    DibFacts thumbnail = Facts(brush->Thumbnail());
    EXPECT_EQ(thumbnail.width, kThumbnailSide);
    EXPECT_TRUE(thumbnail.allBlack);
    PaintingContext painting;
    // With no picture to hand over the result is 1, where a successful call gives 0, and the user
    // is not told.
    EXPECT_EQ(brush->MakeCurrent(painting), 1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BrushTest, MakingCurrentReloadsThePictureAndHandsItOver)
{
    // The default set keeps slot 0's picture only; any slot made current
    // starts again from its resource.
    PaintingContext painting;
    std::unique_ptr<Brush> brush = Brush::BuiltIn(105, 5, FullBitmapAfterLoad::Drop);
    ASSERT_FALSE(brush->HasFullBitmap());
    EXPECT_EQ(brush->MakeCurrent(painting), 0);
    // The picture has moved to the painting context, so the brush itself holds none after a
    // successful call.
    EXPECT_FALSE(brush->HasFullBitmap());
    ASSERT_NE(painting.gBrushScreen, nullptr);
    ASSERT_NE(painting.gBrushImage, nullptr);
    EXPECT_GT(painting.gBrushImage->width, 0);
    // Dropping is allowed when the brush holds nothing, and the next MakeCurrent must load again
    // while the context still has the world from the first call.
    brush->DropFullBitmap();
    EXPECT_EQ(brush->MakeCurrent(painting), 0);
    EXPECT_NE(painting.gBrushScreen, nullptr);
}

TEST_F(BrushTest, BrushFileFollowsTheBrushFileRule)
{
    // Acceptance and message are separate columns because a file can be refused in two ways: a
    // readable BMP of the wrong format shows the message, while a file too short to be read as one
    // is refused silently.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool accepted;
        bool message;
    };
    const Case cases[] = {
        {"full-table.bmp", BmpBytes(40, 30, 8, 256), true, false},
        {"no-table-count.bmp", [] {
             // The count field starts at 14 + 32 = 46. 256 is stored there as the bytes 0, 1, 0,
             // 0, so clearing the first two makes the whole field zero while the table stays in
             // the file.
             std::vector<unsigned char> bytes = BmpBytes(40, 30, 8, 256);
             bytes[46] = bytes[47] = 0;  // biClrUsed 0: a full table by the bit count
             return bytes;
         }(), true, false},
        {"sixteen-colors.bmp", BmpBytes(16, 16, 8, 16), false, true},
        {"true-color.bmp", BmpBytes(16, 16, 24, 0), false, true},
        {"run-length.bmp", BmpBytes(16, 16, 8, 256, 1), false, true},
        {"truncated.bmp", std::vector<unsigned char>{'B', 'M', 1, 2, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.bytes);
        std::unique_ptr<Brush> brush = Brush::FromFile(path, 2, FullBitmapAfterLoad::Keep);
        EXPECT_EQ(brush->Kind(), BrushKind::File);
        // A brush file has no resource id, which is stored as -1. The id and the path are set even
        // when the picture is refused.
        EXPECT_EQ(brush->Ref().id, -1);
        EXPECT_EQ(std::string(brush->Ref().path), path);
        EXPECT_EQ(brush->HasFullBitmap(), c.accepted);
        // Taken once per case, which also leaves the record empty for the next one.
        std::vector<std::string> shown = Shown();
        if (c.message)
            EXPECT_EQ(shown, std::vector<std::string>{kRejectedMessage});
        else
            EXPECT_TRUE(shown.empty());
        if (c.accepted) {
            EXPECT_EQ(Facts(brush->FullBitmap()).width, 40);
            EXPECT_EQ(Facts(brush->Thumbnail()).width, kThumbnailSide);
        }
    }
}

TEST_F(BrushTest, MissingFileShowsNothing)
{
    std::unique_ptr<Brush> brush = Brush::FromFile((mFolder / "absent.bmp").string(), 1, FullBitmapAfterLoad::Keep);
    EXPECT_FALSE(brush->HasFullBitmap());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BrushTest, ChosenFileReplacesThePictureOnlyWhenAccepted)
{
    std::string good = Write("good.bmp", BmpBytes(20, 10, 8, 256));
    std::string wide = Write("wide.bmp", BmpBytes(60, 10, 8, 256));
    std::string bad = Write("bad.bmp", BmpBytes(16, 16, 24, 0));
    std::unique_ptr<Brush> brush = Brush::FromFile(good, 4, FullBitmapAfterLoad::Keep);
    ASSERT_TRUE(brush->HasFullBitmap());

    // A refused choice must leave the earlier picture in place, which the width of 20 shows; the
    // three files differ in width so that the loaded one can be told apart.
    EXPECT_FALSE(brush->LoadChosenFile(bad));
    EXPECT_EQ(Shown(), std::vector<std::string>{kRejectedMessage});
    EXPECT_EQ(Facts(brush->FullBitmap()).width, 20);
    EXPECT_FALSE(brush->LoadChosenFile((mFolder / "absent.bmp").string()));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Facts(brush->FullBitmap()).width, 20);

    // Only an accepted file changes both the picture and the stored path.
    EXPECT_TRUE(brush->LoadChosenFile(wide));
    EXPECT_EQ(Facts(brush->FullBitmap()).width, 60);
    EXPECT_EQ(std::string(brush->Path()), wide);
}

TEST_F(BrushTest, LongPathIsCutToFitTheField)
{
    std::string path(400, 'p');
    std::unique_ptr<Brush> brush = Brush::FromFile(path, 0, FullBitmapAfterLoad::Drop);
    // The length is given explicitly so that exactly the characters before the last place are
    // compared; the terminator in that last place is checked on its own.
    EXPECT_EQ(std::string(brush->Ref().path, kPathChars - 1), path.substr(0, kPathChars - 1));
    EXPECT_EQ(brush->Ref().path[kPathChars - 1], 0);
}

}  // namespace

// A style from elsewhere names its brush files: only regular local files are
// opened. Each refused path below would reach a real file or block natively
// if it were opened (Linux reads "//" and "//./" as "/", and opening a FIFO
// waits for a writer), so refusing it is the rule at work, not a miss.
TEST_F(BrushTest, PathsFromStylesOpenOnlyRegularLocalFiles)
{
    const std::string good = Write("good.bmp", BmpBytes(20, 10, 8, 256));
    const std::string reserved = Write("CON.bmp", BmpBytes(20, 10, 8, 256));
    const std::string port = Write("com1 .bmp", BmpBytes(20, 10, 8, 256));
    std::filesystem::create_directory(mFolder / "folder.bmp");
    const std::string fifo = (mFolder / "pipe.bmp").string();
    // Asserted, because without the pipe its case would pass as a plain missing file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Dropping the leading slash lets each prefix below supply its own: "/tmp/a.bmp" becomes
    // "tmp/a.bmp" and then "//tmp/a.bmp".
    const std::string withoutRoot = good.substr(1);
    const struct {
        const char* kind;
        std::string path;
    } refused[] = {
        {"a local device path", "\\\\.\\" + withoutRoot},
        {"a local device path with slashes", "//./" + withoutRoot},
        {"a path past the file system's rules", "\\\\?\\" + withoutRoot},
        {"an object manager path", "\\??\\" + withoutRoot},
        {"a network share", "//" + withoutRoot},
        {"a reserved device name", reserved},
        {"a reserved device name with a blank", port},
        {"a bare device name", "NUL"},
        {"a directory", (mFolder / "folder.bmp").string()},
        {"a pipe", fifo},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.kind);
        // The rule is asked directly and then through FromFile, so a loader that skipped the check
        // would be noticed.
        EXPECT_FALSE(IsOpenableBrushPath(c.path));
        std::unique_ptr<Brush> brush = Brush::FromFile(c.path, 3, FullBitmapAfterLoad::Keep);
        EXPECT_FALSE(brush->HasFullBitmap());
        EXPECT_EQ(std::string(brush->Ref().path), c.path) << "the style keeps its path";
        EXPECT_TRUE(Shown().empty()) << "refused as silently as a missing file";
    }
    // The same file opens under its plain path, so the refusals above come from the form of the
    // path and not from the contents.
    EXPECT_TRUE(IsOpenableBrushPath(good));
    EXPECT_TRUE(Brush::FromFile(good, 3, FullBitmapAfterLoad::Keep)->HasFullBitmap());
}

TEST_F(BrushTest, AFileTheUserChoseOpensAsChosen)
{
    const std::string good = Write("good.bmp", BmpBytes(20, 10, 8, 256));
    const std::string share = "//" + good.substr(1);
    // A path that arrives with a style falls under the rule, although this one leads to an
    // existing file on Linux.
    std::unique_ptr<Brush> brush = Brush::FromFile(share, 3, FullBitmapAfterLoad::Keep);
    EXPECT_FALSE(brush->HasFullBitmap());
    EXPECT_TRUE(brush->LoadChosenFile(share));
    // The brush has to remember that the user picked this path. If the reload applied the style
    // rule again, the picture would be lost after the first drop.
    brush->DropFullBitmap();
    brush->LoadFullBitmap();
    EXPECT_TRUE(brush->HasFullBitmap()) << "reloaded from the path the user chose";
}
