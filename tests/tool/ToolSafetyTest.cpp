// The tool never destroys what it reads: an output that is an input, by
// whatever name, is refused; outputs are written beside themselves under a
// name no other file has, and replace their file only when complete.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(ToolSafety, RefusesAnOutputThatIsAnInputByAnyName)
{
    ToolSandbox sandbox;
    const std::string photo = ReadFile(kSamplePhoto);
    WriteFile(sandbox.Path("photo.png"), photo);
    // The target is relative to the link's own folder, so it leads to the photo in the work
    // folder.
    ASSERT_EQ(symlink("photo.png", sandbox.Path("link.png").c_str()), 0);
    // A hard link has a path of its own that resolves to nothing else, so comparing resolved paths
    // cannot reveal it; only the file's identity can.
    ASSERT_EQ(link(sandbox.Path("photo.png").c_str(), sandbox.Path("hard.png").c_str()), 0);
    // Makes the block.bin that the parameter block case names as both input and output. It also
    // leaves painted.png, which is why that name is in the final list.
    ASSERT_EQ(sandbox.Run({"apply", "--save-params", "block.bin", "photo.png", "painted.png"}).status, 0);
    const std::string block = ReadFile(sandbox.Path("block.bin"));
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
        // Both inputs are compared after each case, so damage is reported under the case that
        // caused it.
        EXPECT_EQ(ReadFile(sandbox.Path("photo.png")), photo);
        EXPECT_EQ(ReadFile(sandbox.Path("block.bin")), block);
    }
    // No out.png and no temporary file may remain from the refused runs.
    const std::vector<std::string> files = {"block.bin", "hard.png", "link.png", "painted.png", "photo.png"};
    EXPECT_EQ(sandbox.Files(), files);
}

TEST(ToolSafety, TouchesNoFileButTheOutput)
{
    ToolSandbox sandbox;
    WriteFile(sandbox.Path("out.png.part"), "the user's own file");
    // The X's are literal: the user's file has the form of the tool's own temporary names, and the
    // tool must neither overwrite nor remove it.
    WriteFile(sandbox.Path(".out.png.corvelle-XXXXXX"), "another of the user's files");
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "out.png"}).status, 0);
    EXPECT_EQ(ReadFile(sandbox.Path("out.png.part")), "the user's own file");
    EXPECT_EQ(ReadFile(sandbox.Path(".out.png.corvelle-XXXXXX")), "another of the user's files");
    // In sorted order the dot comes before letters, and a name comes before longer names that
    // begin with it.
    const std::vector<std::string> files = {".out.png.corvelle-XXXXXX", "out.png", "out.png.part"};
    EXPECT_EQ(sandbox.Files(), files);
}

TEST(ToolSafety, AnOutputIsReplacedOnlyByACompletePainting)
{
    ToolSandbox sandbox;
    WriteFile(sandbox.Path("out.png"), "an earlier painting");
    // The file begins as a real PNG but ends early, so it cannot be read to the end.
    WriteFile(sandbox.Path("cut.png"), ReadFile(kSamplePhoto).substr(0, 5000));
    EXPECT_EQ(sandbox.Run({"apply", "cut.png", "out.png"}).status, 1);
    EXPECT_EQ(ReadFile(sandbox.Path("out.png")), "an earlier painting");
    // Differs from the 0644 that new files commonly get, so a match below means the mode was
    // carried over.
    ASSERT_EQ(chmod(sandbox.Path("out.png").c_str(), 0640), 0);
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "out.png"}).status, 0);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(ReadFile(sandbox.Path("out.png")).substr(1, 3), "PNG");
    struct stat info {};
    ASSERT_EQ(stat(sandbox.Path("out.png").c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file's permissions stay";
    const std::vector<std::string> files = {"cut.png", "out.png"};
    EXPECT_EQ(sandbox.Files(), files);
}
