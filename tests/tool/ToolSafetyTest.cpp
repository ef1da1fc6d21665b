// The tool never destroys what it reads: an output that is an input, by
// whatever name, is refused; outputs are written beside themselves under a
// name no other file has, and replace their file only when complete. An
// output the user cannot write is refused as cp refuses it; one that is a
// symbolic link is written through the link, which stays.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows links, so for a link it gives the mode of the file behind it. The mask drops the file
// type: a plain file's 0100444 becomes 0444. A file that cannot be examined gives 0, which matches
// none of the modes expected here.
mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Compares the text stored in the link, not the file it leads to, so it holds for a dangling link
// too, and fails if a link was replaced by a plain file or rewritten with another spelling of the
// same target.
bool IsLinkTo(const std::string& link, const std::string& target)
{
    std::error_code error;
    return std::filesystem::is_symlink(link, error) && std::filesystem::read_symlink(link, error) == target;
}

}  // namespace

// Gives photo.png several names and asks the tool to write to each, then does the same with a
// parameter block that is both read and saved. After every refusal the photo and the block must
// hold their first bytes.
TEST(ToolSafety, RefusesAnOutputThatIsAnInputByAnyName)
{
    ToolSandbox sandbox;
    const std::string photo = ReadFile(kSamplePhoto);
    WriteFile(sandbox.Path("photo.png"), photo);
    ASSERT_EQ(symlink("photo.png", sandbox.Path("link.png").c_str()), 0);
    // A hard link has a path of its own that leads nowhere else, so comparing resolved paths
    // cannot show that it is the photo; the file's identity (device and inode) does.
    ASSERT_EQ(link(sandbox.Path("photo.png").c_str(), sandbox.Path("hard.png").c_str()), 0);
    // Makes the block that a later row passes to --params, and leaves painted.png, which is why
    // that name is in the list at the end.
    ASSERT_EQ(sandbox.Run({"apply", "--save-params", "block.bin", "photo.png", "painted.png"}).status, 0);
    const std::string block = ReadFile(sandbox.Path("block.bin"));
    // In the last row the output is not named at all: --out-dir with the work folder itself puts
    // the painting of photo.png back at photo.png.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"the same name", {"apply", "photo.png", "photo.png"}},
        {"another spelling", {"apply", "photo.png", "./photo.png"}},
        {"a full path", {"apply", "photo.png", sandbox.Path("photo.png")}},
        {"a symbolic link", {"apply", "photo.png", "link.png"}},
        {"a hard link", {"apply", "photo.png", "hard.png"}},
        {"the parameter block", {"apply", "--params", "block.bin", "photo.png", "out.png", "--save-params", "block.bin"}},
        {"another input's output", {"apply", "--out-dir", ".", "photo.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find("never writes over an input"), std::string::npos) << run.errors;
        // The cases share one sandbox, so the bytes are checked inside the loop, where the trace
        // names the case that changed them.
        EXPECT_EQ(ReadFile(sandbox.Path("photo.png")), photo);
        EXPECT_EQ(ReadFile(sandbox.Path("block.bin")), block);
    }
    // In the sorted order Files returns. out.png is absent: refusing the saved block must also
    // stop the painting that goes with it.
    const std::vector<std::string> files = {"block.bin", "hard.png", "link.png", "painted.png", "photo.png"};
    EXPECT_EQ(sandbox.Files(), files);
}

TEST(ToolSafety, TouchesNoFileButTheOutput)
{
    ToolSandbox sandbox;
    WriteFile(sandbox.Path("out.png.part"), "the user's own file");
    // The X's are literal, in the shape of an unfilled mkstemp pattern, so a tool that used the
    // pattern itself as a name would overwrite this file.
    WriteFile(sandbox.Path(".out.png.corvelle-XXXXXX"), "another of the user's files");
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "out.png"}).status, 0);
    EXPECT_EQ(ReadFile(sandbox.Path("out.png.part")), "the user's own file");
    EXPECT_EQ(ReadFile(sandbox.Path(".out.png.corvelle-XXXXXX")), "another of the user's files");
    const std::vector<std::string> files = {".out.png.corvelle-XXXXXX", "out.png", "out.png.part"};
    EXPECT_EQ(sandbox.Files(), files);
}

TEST(ToolSafety, AnOutputIsReplacedOnlyByACompletePainting)
{
    ToolSandbox sandbox;
    WriteFile(sandbox.Path("out.png"), "an earlier painting");
    // The start of a real PNG with the rest missing, so the failure comes from the picture's data
    // and not from its name or type.
    WriteFile(sandbox.Path("cut.png"), ReadFile(kSamplePhoto).substr(0, 5000));
    EXPECT_EQ(sandbox.Run({"apply", "cut.png", "out.png"}).status, 1);
    EXPECT_EQ(ReadFile(sandbox.Path("out.png")), "an earlier painting");
    // 0640 is neither the 0600 mkstemp gives nor the 0644 of a new file under the common umask
    // 022, so a replacement left with either mode would be noticed.
    ASSERT_EQ(chmod(sandbox.Path("out.png").c_str(), 0640), 0);
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "out.png"}).status, 0);
    // A PNG begins with the byte 0x89 and then these three letters, hence the offset of 1.
    EXPECT_EQ(ReadFile(sandbox.Path("out.png")).substr(1, 3), "PNG");
    struct stat info {};
    ASSERT_EQ(stat(sandbox.Path("out.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file's permissions stay";
    const std::vector<std::string> files = {"cut.png", "out.png"};
    EXPECT_EQ(sandbox.Files(), files);
}

// Root may write any file, so the rule is the mode's: a file without a write
// bit is refused for everyone, as it is for the user who owns it.
TEST(ToolSafety, AnOutputThatCannotBeWrittenIsRefusedAndUntouched)
{
    ToolSandbox sandbox;
    for (const char* name : {"painting.png", "block.bin"}) {
        // Written before the chmod, since an ordinary user could not open the file for writing
        // afterwards.
        WriteFile(sandbox.Path(name), std::string("the user's ") + name);
        ASSERT_EQ(chmod(sandbox.Path(name).c_str(), 0444), 0);
    }
    ASSERT_EQ(symlink("painting.png", sandbox.Path("link.png").c_str()), 0);
    // The two links name each other, so following either ends in ELOOP. The message expected below
    // is the system's text for that error, in English because the sandbox sets LANG=C.
    ASSERT_EQ(symlink("loop-b.png", sandbox.Path("loop-a.png").c_str()), 0);
    ASSERT_EQ(symlink("loop-a.png", sandbox.Path("loop-b.png").c_str()), 0);
    // Opening a pipe for writing normally blocks until a reader comes, and there is none here: a
    // tool that opened it before looking at its type would hang this test.
    ASSERT_EQ(mkfifo(sandbox.Path("pipe.png").c_str(), 0644), 0);
    std::filesystem::create_directories(sandbox.Path("folder.png"));
    // Taken once everything is in place; each refusal must leave this same list, without a
    // temporary or the new.png of the second row.
    const std::vector<std::string> files = sandbox.Files();
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"a read-only painting", {"apply", kSmallPicture, "painting.png"}, "cannot write painting.png: it is read-only."},
        {"a read-only parameter block", {"apply", "--save-params", "block.bin", kSmallPicture, "new.png"},
         "cannot write block.bin: it is read-only."},
        {"a link to a read-only file", {"apply", kSmallPicture, "link.png"}, "cannot write link.png: it is read-only."},
        {"a loop of links", {"apply", kSmallPicture, "loop-a.png"}, "cannot write loop-a.png: Too many levels of symbolic links."},
        {"a pipe", {"apply", kSmallPicture, "pipe.png"}, "cannot write pipe.png: it is not a plain file."},
        {"a folder", {"apply", kSmallPicture, "folder.png"}, "cannot write folder.png: it is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        // Matches the whole of standard error, newline included, so an extra line or a different
        // reason fails.
        EXPECT_EQ(run.errors, std::string("corvelle: ") + c.message + "\n");
        EXPECT_EQ(sandbox.Files(), files);
    }
    for (const char* name : {"painting.png", "block.bin"}) {
        EXPECT_EQ(ReadFile(sandbox.Path(name)), std::string("the user's ") + name);
        EXPECT_EQ(ModeOf(sandbox.Path(name)), 0444u);
    }
    EXPECT_TRUE(IsLinkTo(sandbox.Path("link.png"), "painting.png"));
}

// The file at the end of the links is replaced as any output is (through a
// temporary beside it, keeping its permissions), or made when the last link
// dangles; every link stays as it was.
TEST(ToolSafety, AnOutputThatIsALinkIsWrittenThroughIt)
{
    ToolSandbox sandbox;
    // The reference: the same picture written to a plain name, with the tool's defaults, as each
    // case below is.
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "alone.png"}).status, 0);
    const std::string painting = ReadFile(sandbox.Path("alone.png"));
    std::filesystem::create_directories(sandbox.Path("pictures"));
    WriteFile(sandbox.Path("pictures/old.png"), "an earlier painting");
    ASSERT_EQ(chmod(sandbox.Path("pictures/old.png").c_str(), 0640), 0);
    const struct {
        const char* name;
        // The first link is the one handed to the tool. A relative text counts from the link's own
        // folder: first.png leads to second.png, then to pictures/third.png, whose "old.png" means
        // pictures/old.png.
        std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
        std::string target;
    } cases[] = {
        {"a link to a file", {{"one.png", "pictures/old.png"}}, "pictures/old.png"},
        {"a chain of links", {{"first.png", "second.png"}, {"second.png", "pictures/third.png"},
                              {"pictures/third.png", "old.png"}}, "pictures/old.png"},
        {"a link by its full path", {{"full.png", sandbox.Path("pictures/old.png")}}, "pictures/old.png"},
        {"a dangling link", {{"dangling.png", "pictures/new.png"}}, "pictures/new.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [link, text] : c.links)
            ASSERT_EQ(symlink(text.c_str(), sandbox.Path(link).c_str()), 0) << link;
        const std::string output = c.links.front().first;
        const ToolResult run = sandbox.Run({"apply", kSmallPicture, output});
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(ReadFile(sandbox.Path(c.target)), painting);
        for (const auto& [link, text] : c.links)
            EXPECT_TRUE(IsLinkTo(sandbox.Path(link), text)) << link;
        // Three cases end at pictures/old.png; without this reset a later one could pass on the
        // painting an earlier one left. Writing in place keeps the file's mode, so the check after
        // the loop still speaks for the tool.
        WriteFile(sandbox.Path(c.target), "an earlier painting");
    }
    EXPECT_EQ(ModeOf(sandbox.Path("pictures/old.png")), 0640u) << "the replaced file's permissions stay";
    // new.png was made through the dangling link, and third.png is the link inside the chain.
    const std::vector<std::string> pictures = {"new.png", "old.png", "third.png"};
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.Path("pictures")))
        found.push_back(entry.path().filename().string());
    // A directory iterator promises no order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, pictures) << "no temporary is left beside the target";
}
